// The snippet number (index record) of a header position, for readable and
// JSON rows whose record does not carry it: search hits, and lists longer
// than the four digits of a list entry's record number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"

namespace zup::cli {

// ConvertNumberField, with the common field (one to nine digits, then
// blanks) read here without the call: a table of many hits reads two a row.
inline NumberConversion ConvertPosition(std::string_view field) {
  std::size_t n = field.size();
  while (n > 0 && field[n - 1] == ' ') --n;
  if (n > 0 && n <= 9) {
    std::int64_t v = 0;
    std::size_t i = 0;
    for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) v = v * 10 + (field[i] - '0');
    if (i == n) return {true, v, 0};
  }
  return ConvertNumberField(field);
}

class SnippetNumbers {
 public:
  // One packet's index.
  class Index {
   public:
    // The first record whose header position is `headerPos` (as stored,
    // 1-based); 0 when none is, or the index cannot be read.
    std::uint64_t Of(std::int64_t headerPos);

   private:
    friend class SnippetNumbers;
    // (position, first record holding it), by position.
    std::vector<std::pair<std::int64_t, std::uint64_t>> byPos_;
    // Where the next look-up starts: hits and lists come mostly in index
    // order.
    std::size_t next_ = 0;
  };

  explicit SnippetNumbers(std::string folder) : folder_(std::move(folder)) {}
  // The index of `packet`, read at the first call.
  Index& In(std::string_view packet);
  std::uint64_t Of(std::string_view packet, std::int64_t headerPos) {
    return In(packet).Of(headerPos);
  }

 private:
  std::string folder_;
  std::map<std::string, Index, std::less<>> packets_;
  Index* last_ = nullptr;
  std::string lastName_;
};

}  // namespace zup::cli
