// Byte sources for tests: bytes in memory that offer no whole view, so that
// readers take their block-by-block path, and that fail like a disk does at
// a chosen byte.
#pragma once

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/byte_source.h"

namespace fixture {

class TestSource final : public zup::ByteSource {
 public:
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

  // A read that touches byte `failAt` or any later one fails with an I/O
  // error naming `name`.
  explicit TestSource(std::string bytes, std::string name = "test.src",
                      std::uint64_t failAt = kNever)
      : bytes_(std::move(bytes)), name_(std::move(name)), failAt_(failAt) {}

  const std::string& Name() const override { return name_; }
  std::uint64_t Size() const override { return bytes_.size(); }
  zup::Result<std::string_view> View(std::uint64_t position, std::size_t count) override {
    ++reads_;
    if (position >= bytes_.size()) return std::string_view{};
    const std::string_view v =
        std::string_view(bytes_).substr(static_cast<std::size_t>(position), count);
    if (failAt_ != kNever && position + v.size() > failAt_)
      return zup::Failure{
          zup::MessageKind::Error, zup::ReadErrorText(name_, EIO),
          name_ + ": read at byte " + std::to_string(position) + ": Input/output error"};
    return v;
  }
  int reads() const { return reads_; }

 private:
  std::string bytes_;
  std::string name_;
  std::uint64_t failAt_;
  int reads_ = 0;
};

}  // namespace fixture
