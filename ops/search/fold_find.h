// Substring search without regard to the case of A to Z (every other byte
// compares exactly), fast enough to scan whole packets: the needle is folded
// once, and the haystack is scanned for two of its rarest bytes (by their
// usual frequency in BASIC sources and English) thirty-two or sixteen
// positions at a time before a candidate is compared in full: the first and
// last bytes of a word are often its commonest.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zup {

// A to Z lower-cased, every other byte as it is.
inline constexpr std::array<unsigned char, 256> kFoldAZ = [] {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i)
    t[static_cast<std::size_t>(i)] =
        static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + ('a' - 'A') : i);
  return t;
}();

class FoldedNeedle {
 public:
  FoldedNeedle() = default;
  explicit FoldedNeedle(std::string_view text);

  bool empty() const { return folded_.empty(); }
  std::size_t size() const { return folded_.size(); }
  const std::string& folded() const { return folded_; }

  // The first position at or after `from` where the needle occurs in `hay`,
  // or npos. An empty needle is never found.
  std::size_t FindIn(std::string_view hay, std::size_t from = 0) const;
  bool FoundIn(std::string_view hay) const { return FindIn(hay) != std::string_view::npos; }
  // FindIn over the places from `from` on that whole blocks of the fast
  // scan cover, for a text examined a stretch at a time; `from` is left at
  // the first place not examined when none is found there. The places past
  // the last block are left for a later stretch, or a last FindIn.
  std::size_t FindInBlocks(std::string_view hay, std::size_t& from) const;

 private:
  bool MatchesAt(const char* at) const;
  std::size_t ScanAvx2(const char* base, std::size_t& i, std::size_t end) const;
  std::string folded_;
  // The two bytes scanned for, at their offsets in the needle, as they are
  // compared: a letter matches both of its cases through `byte | 0x20`, any
  // other byte only itself.
  std::size_t rareAt_ = 0, otherAt_ = 0;
  unsigned char rare_ = 0, other_ = 0;
  unsigned char rareOr_ = 0, otherOr_ = 0;
};

}  // namespace zup
