// The snippet number (index record) of a header position, for readable and
// JSON rows whose record does not carry it: search hits, and lists longer
// than the four digits of a list entry's record number.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace zup::cli {

class SnippetNumbers {
 public:
  explicit SnippetNumbers(std::string folder) : folder_(std::move(folder)) {}
  // The first record of `packet`'s index whose header position is `headerPos`
  // (as stored, 1-based); 0 when none is, or the index cannot be read.
  std::uint64_t Of(const std::string& packet, std::int64_t headerPos);

 private:
  std::string folder_;
  std::map<std::string, std::unordered_map<std::int64_t, std::uint64_t>> packets_;
};

}  // namespace zup::cli
