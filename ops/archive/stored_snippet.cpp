#include "ops/archive/stored_snippet.h"

#include <cstring>

#include "core/records.h"
#include "core/text.h"

namespace zup::archive {

namespace {

Failure Damaged(const ByteSource& packet, std::uint64_t pos, const std::string& what) {
  return Failure{MessageKind::Warning,
                 "The snippet at byte " + std::to_string(pos + 1) + " of " + packet.Name() +
                     " cannot be read: " + what + ".",
                 packet.Name() + ": " + what + " (header at byte " + std::to_string(pos + 1) + ")"};
}

}  // namespace

Result<StoredSnippet> ReadStoredSnippet(ByteSource& packet, std::uint64_t headerPos) {
  StoredSnippet s;
  Result<std::string_view> head = packet.View(headerPos, header::kSize);
  if (!head) return head.failure();
  if (head->size() < static_cast<std::size_t>(header::kSize))
    return Damaged(packet, headerPos, "the packet ends within its header");
  s.header.assign(*head);
  const NumberConversion count = ConvertNumberField(GetField(s.header, header::LineCount));
  if (!count.ok || count.value < 0)
    return Damaged(packet, headerPos, "its line count does not convert");
  const auto n = static_cast<std::uint64_t>(count.value);
  s.lines.reserve(static_cast<std::size_t>(n));

  constexpr std::size_t kBlock = 1 << 20;
  std::uint64_t at = headerPos + static_cast<std::uint64_t>(header::kSize);
  std::string carry;
  while (s.lines.size() < n) {
    Result<std::string_view> block = packet.View(at, kBlock);
    if (!block) return block.failure();
    if (block->empty())
      return Damaged(packet, headerPos,
                     "its body ends after " + std::to_string(s.lines.size()) + " of " +
                         std::to_string(n) + " lines");
    std::string_view rest = *block;
    while (s.lines.size() < n) {
      const void* sep = std::memchr(rest.data(), kLineSeparator, rest.size());
      if (!sep) break;
      const auto len = static_cast<std::size_t>(static_cast<const char*>(sep) - rest.data());
      if (carry.empty()) {
        s.lines.emplace_back(rest.substr(0, len));
      } else {
        carry.append(rest.substr(0, len));
        s.lines.push_back(std::move(carry));
        carry.clear();
      }
      rest.remove_prefix(len + 1);
    }
    if (s.lines.size() < n) carry.append(rest);
    at += block->size();
  }
  return s;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::size_t size = 0;
  for (const std::string& l : lines) size += l.size() + lineEnd.size();
  std::string out;
  out.reserve(size);
  for (const std::string& l : lines) {
    out.append(l);
    out.append(lineEnd);
  }
  return out;
}

std::vector<std::string> SplitAtLineEnds(std::string_view text, std::string_view lineEnd) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(lineEnd, at);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(at));
      break;
    }
    lines.emplace_back(text.substr(at, end - at));
    at = end + lineEnd.size();
  }
  return lines;
}

}  // namespace zup::archive
