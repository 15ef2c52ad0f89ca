#include "core/text.h"

#include <algorithm>
#include <limits>

namespace zup {

std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

std::string FitToWidth(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

DigitRun ScanDigits(std::string_view field, std::int64_t limit) {
  DigitRun d;
  d.trimmed = TrimTrailingBlanks(field);
  const std::string_view t = d.trimmed;
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    const std::int64_t next = d.value * 10 + (t[i] - '0');
    if (next > limit) {
      if (d.overAt == std::string_view::npos) d.overAt = i;
      d.value = limit;
    } else {
      d.value = next;
    }
  }
  d.end = i;
  return d;
}

NumberConversion ConvertNumberField(std::string_view field) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const DigitRun d = ScanDigits(field, kMax);
  NumberConversion r;
  if (d.trimmed.empty()) {
    // An empty or all-blank field has nothing to convert.
    r.failPosition = 1;
  } else if (d.overAt != std::string_view::npos) {
    r.failPosition = static_cast<int>(d.overAt) + 1;
  } else if (d.end < d.trimmed.size()) {
    r.failPosition = static_cast<int>(d.end) + 1;
  } else {
    r.ok = true;
    r.value = d.value;
  }
  return r;
}

std::string SequenceNumberText(std::uint64_t value) {
  std::string s = std::to_string(value);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  return s.substr(0, 4);
}

std::string LeftAlignedNumber(std::uint64_t value, std::size_t width) {
  return FitToWidth(std::to_string(value), width);
}

std::string UpperAZ(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = UpperAZ(c);
  return s;
}

std::string LowerAZ(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = LowerAZ(c);
  return s;
}

int CompareIgnoreCaseAZ(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(UpperAZ(a[i]));
    const auto y = static_cast<unsigned char>(UpperAZ(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // The texts agree up to the shorter length, so the shorter sorts first: "ab" comes before "ABC".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsIgnoreCaseAZ(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoreCaseAZ(a, b) == 0;
}

std::string RecaseSubject(std::string_view subject) {
  std::string s(subject);
  for (std::size_t i = 1; i < s.size(); ++i) s[i] = LowerAZ(s[i]);
  return s;
}

}  // namespace zup
