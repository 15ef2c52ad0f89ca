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

namespace zup::cli {

class SnippetNumbers {
 public:
  explicit SnippetNumbers(std::string folder) : folder_(std::move(folder)) {}
  // The first record of `packet`'s index whose header position is `headerPos`
  // (as stored, 1-based); 0 when none is, or the index cannot be read.
  std::uint64_t Of(std::string_view packet, std::int64_t headerPos);

 private:
  struct Packet {
    // (position, first record holding it), by position.
    std::vector<std::pair<std::int64_t, std::uint64_t>> byPos;
    // Where the next look-up starts: hits and lists come mostly in index order.
    std::size_t next = 0;
  };
  Packet& In(std::string_view packet);

  std::string folder_;
  std::map<std::string, Packet, std::less<>> packets_;
  Packet* last_ = nullptr;
  std::string lastName_;
};

}  // namespace zup::cli
