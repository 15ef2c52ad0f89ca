#include "cli/snippet_numbers.h"

#include "core/files.h"
#include "core/records.h"
#include "core/text.h"

namespace zup::cli {

std::uint64_t SnippetNumbers::Of(const std::string& packet, std::int64_t headerPos) {
  auto it = packets_.find(packet);
  if (it == packets_.end()) {
    std::unordered_map<std::int64_t, std::uint64_t> numbers;
    const Result<std::string> index = ReadWholeFile(ResolvePath(IndexPathOf(packet), folder_));
    if (index) {
      const std::string_view all = *index;
      const auto size = static_cast<std::size_t>(index_entry::kSize);
      for (std::size_t at = 0, k = 1; at + size <= all.size(); at += size, ++k) {
        const NumberConversion pos =
            ConvertNumberField(GetField(all.substr(at, size), index_entry::HeaderPos));
        if (pos.ok) numbers.emplace(pos.value, k);
      }
    }
    it = packets_.emplace(packet, std::move(numbers)).first;
  }
  const auto found = it->second.find(headerPos);
  return found == it->second.end() ? 0 : found->second;
}

}  // namespace zup::cli
