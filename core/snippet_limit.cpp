#include "core/snippet_limit.h"

#include "core/files.h"
#include "core/records.h"

namespace zup {

std::uint64_t SnippetsHeld(const std::string& packetPath) {
  const std::optional<std::uint64_t> size = FileSize(IndexPathForWriting(packetPath));
  return size ? *size / static_cast<std::uint64_t>(index_entry::kSize) : 0;
}

std::optional<Failure> RefuseOverLimit(std::string_view packetFileName, std::uint64_t held,
                                       std::uint64_t adding, std::string_view nothingDone) {
  if (held + adding <= kMaxSnippets) return std::nullopt;
  std::string text = std::string(packetFileName) + " would hold " + std::to_string(held + adding) +
                     " snippets; a packet holds at most " + std::to_string(kMaxSnippets) + ".";
  if (!nothingDone.empty()) text += "\n" + std::string(nothingDone);
  return Failure{MessageKind::Plain, std::move(text),
                 std::string(packetFileName) + ": " + std::to_string(held) + " snippets, " +
                     std::to_string(adding) + " more"};
}

}  // namespace zup
