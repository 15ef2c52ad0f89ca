#include "cli/snippet_numbers.h"

#include <algorithm>

#include "core/files.h"
#include "core/records.h"

namespace zup::cli {

SnippetNumbers::Index& SnippetNumbers::In(std::string_view packet) {
  if (last_ && packet == lastName_) return *last_;
  auto it = packets_.find(packet);
  if (it == packets_.end()) {
    Index p;
    const Result<std::string> index = ReadWholeFile(ResolvePath(IndexPathOf(packet), folder_));
    if (index) {
      const std::string_view all = *index;
      const auto size = static_cast<std::size_t>(index_entry::kSize);
      p.byPos_.reserve(all.size() / size);
      for (std::size_t at = 0, k = 1; at + size <= all.size(); at += size, ++k) {
        const NumberConversion pos =
            ConvertPosition(GetField(all.substr(at, size), index_entry::HeaderPos));
        if (pos.ok) p.byPos_.emplace_back(pos.value, k);
      }
      // An index in the order of its packet is sorted already; otherwise the
      // stable sort keeps the first record of a position ahead of the others.
      const auto byPosition = [](const auto& a, const auto& b) { return a.first < b.first; };
      if (!std::is_sorted(p.byPos_.begin(), p.byPos_.end(), byPosition))
        std::stable_sort(p.byPos_.begin(), p.byPos_.end(), byPosition);
      p.byPos_.erase(std::unique(p.byPos_.begin(), p.byPos_.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     p.byPos_.end());
    }
    it = packets_.emplace(std::string(packet), std::move(p)).first;
  }
  last_ = &it->second;
  lastName_.assign(packet);
  return *last_;
}

std::uint64_t SnippetNumbers::Index::Of(std::int64_t headerPos) {
  const auto& v = byPos_;
  std::size_t at = next_;
  if (at >= v.size() || v[at].first != headerPos) {
    at = static_cast<std::size_t>(
        std::lower_bound(v.begin(), v.end(), headerPos,
                         [](const auto& e, std::int64_t pos) { return e.first < pos; }) -
        v.begin());
    if (at == v.size() || v[at].first != headerPos) return 0;
  }
  next_ = at + 1;
  return v[at].second;
}

}  // namespace zup::cli
