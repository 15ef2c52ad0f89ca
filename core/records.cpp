#include "core/records.h"

#include <algorithm>

#include "core/text.h"

namespace zup {

void PutField(std::string& record, Field f, std::string_view text) {
  const auto off = static_cast<std::size_t>(f.offset());
  const auto width = static_cast<std::size_t>(f.width);
  if (record.size() < off + width) record.resize(off + width, ' ');
  const std::size_t n = std::min(text.size(), width);
  char* at = record.data() + off;
  std::copy_n(text.data(), n, at);
  std::fill(at + n, at + width, ' ');
}

Status PutNumberField(std::string& record, Field f, std::uint64_t value) {
  const std::string digits = std::to_string(value);
  if (digits.size() > static_cast<std::size_t>(f.width)) {
    return Failure{MessageKind::Error,
                   "The value " + digits + " does not fit the field " + std::string(f.name) + ".",
                   std::string(f.name) + " holds " + std::to_string(f.width) + " digits, " +
                       digits + " has " + std::to_string(digits.size())};
  }
  PutField(record, f, digits);
  return Ok();
}

std::string BlankRecord(int size) {
  return std::string(static_cast<std::size_t>(size), ' ');
}

DialectFlags DialectFlagsOf(std::string_view codeOf) {
  // One pass for the three substring tests: each token starts with Q or P
  // followed by B.
  constexpr std::string_view kQBasic = "QBasic";
  DialectFlags d;
  for (std::size_t i = 0; i + 1 < codeOf.size(); ++i) {
    if (codeOf[i + 1] != 'B') continue;
    if (codeOf[i] == 'Q') {
      d.qb = true;
      if (codeOf.substr(i, kQBasic.size()) == kQBasic) d.qbasic = true;
    } else if (codeOf[i] == 'P') {
      d.pb = true;
    }
  }
  return d;
}

}  // namespace zup
