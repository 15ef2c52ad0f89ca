// A checksum of a stream of bytes that does not depend on how the stream is
// cut into pieces: a file summed while it is written in blocks sums the same
// when it is read back whole. It tells a file this program wrote from one it
// did not; it is no guard against bytes made to collide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zup {

class StreamChecksum {
 public:
  void Add(std::string_view bytes) {
    total_ += bytes.size();
    if (held_ > 0) {
      const std::size_t take = bytes.size() < kBlock - held_ ? bytes.size() : kBlock - held_;
      std::memcpy(block_ + held_, bytes.data(), take);
      held_ += take;
      bytes.remove_prefix(take);
      if (held_ < kBlock) return;
      Block(block_);
      held_ = 0;
    }
    // Four independent lanes, eight bytes each: megabytes cost little.
    for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock)) Block(bytes.data());
    std::memcpy(block_, bytes.data(), bytes.size());
    held_ = bytes.size();
  }
  std::uint64_t Value() const {
    std::uint64_t h = lane_[0];
    for (int lane = 1; lane < 4; ++lane) Mix(h, lane_[lane]);
    for (std::size_t i = 0; i < held_; ++i) Mix(h, static_cast<unsigned char>(block_[i]));
    Mix(h, total_);
    return h;
  }

 private:
  static constexpr std::size_t kBlock = 32;
  static std::uint64_t Word(const char* at) {
    std::uint64_t w = 0;
    for (int b = 0; b < 8; ++b)  // the same on every byte order
      w |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[b])) << (8 * b);
    return w;
  }
  static void Mix(std::uint64_t& h, std::uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  void Block(const char* at) {
    for (int lane = 0; lane < 4; ++lane) Mix(lane_[lane], Word(at + 8 * lane));
  }
  std::uint64_t lane_[4] = {1, 2, 3, 4};
  char block_[kBlock] = {};
  std::size_t held_ = 0;
  std::uint64_t total_ = 0;
};

inline std::uint64_t ChecksumOf(std::string_view bytes) {
  StreamChecksum s;
  s.Add(bytes);
  return s.Value();
}

}  // namespace zup
