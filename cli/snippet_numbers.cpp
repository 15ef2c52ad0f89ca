#include "cli/snippet_numbers.h"

#include <algorithm>

#include "core/files.h"
#include "core/records.h"
#include "core/text.h"

namespace zup::cli {

SnippetNumbers::Packet& SnippetNumbers::In(std::string_view packet) {
  if (last_ && packet == lastName_) return *last_;
  auto it = packets_.find(packet);
  if (it == packets_.end()) {
    Packet p;
    const Result<std::string> index = ReadWholeFile(ResolvePath(IndexPathOf(packet), folder_));
    if (index) {
      const std::string_view all = *index;
      const auto size = static_cast<std::size_t>(index_entry::kSize);
      p.byPos.reserve(all.size() / size);
      for (std::size_t at = 0, k = 1; at + size <= all.size(); at += size, ++k) {
        const NumberConversion pos =
            ConvertNumberField(GetField(all.substr(at, size), index_entry::HeaderPos));
        if (pos.ok) p.byPos.emplace_back(pos.value, k);
      }
      // An index in the order of its packet is sorted already; otherwise the
      // stable sort keeps the first record of a position ahead of the others.
      const auto byPosition = [](const auto& a, const auto& b) { return a.first < b.first; };
      if (!std::is_sorted(p.byPos.begin(), p.byPos.end(), byPosition))
        std::stable_sort(p.byPos.begin(), p.byPos.end(), byPosition);
      p.byPos.erase(std::unique(p.byPos.begin(), p.byPos.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    p.byPos.end());
    }
    it = packets_.emplace(std::string(packet), std::move(p)).first;
  }
  last_ = &it->second;
  lastName_.assign(packet);
  return *last_;
}

std::uint64_t SnippetNumbers::Of(std::string_view packet, std::int64_t headerPos) {
  Packet& p = In(packet);
  const auto& v = p.byPos;
  std::size_t at = p.next;
  if (at >= v.size() || v[at].first != headerPos) {
    at = static_cast<std::size_t>(
        std::lower_bound(v.begin(), v.end(), headerPos,
                         [](const auto& e, std::int64_t pos) { return e.first < pos; }) -
        v.begin());
    if (at == v.size() || v[at].first != headerPos) return 0;
  }
  p.next = at + 1;
  return v[at].second;
}

}  // namespace zup::cli
