// Reads back-to-back fixed-width records (index entries, search hits) from a
// byte source by the format's text rules: a record is the next bytes up to
// its width, cut short by a carriage return (which is consumed), and a byte
// 26 ends the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/byte_source.h"
#include "core/failure.h"

namespace zup {

class RecordReader {
 public:
  RecordReader(ByteSource& source, std::size_t width) : source_(source), width_(width) {}

  // The next record; false at the end of the file or when a read failed
  // (then failure() says why). The view is valid until the next call.
  bool Next(std::string_view& record);

  // Skips `count` records without looking at their fields; false when the
  // file ends or a read fails first. Where no carriage return or byte 26
  // lies in the bytes skipped, this costs no reading of them.
  bool Skip(std::uint64_t count);

  // The number of records that Next would still give (reads nothing where
  // the rest holds neither stop byte, beyond one scan for them).
  Result<std::uint64_t> CountRest();

  const std::optional<Failure>& failure() const { return failure_; }
  // The 0-based position of the next record in the file.
  std::uint64_t position() const { return pos_; }

 private:
  // The position of the first byte 13 or 26 at or after `from`, or the
  // source's size when there is none.
  std::optional<std::uint64_t> NextStop(std::uint64_t from);

  ByteSource& source_;
  std::size_t width_;
  std::uint64_t pos_ = 0;
  std::uint64_t stopAt_ = 0;  // the stop byte found last (valid when stopKnown_)
  bool stopKnown_ = false;
  // No stop byte lies between the position where the current scan of Next
  // began (at or before pos_) and this one.
  std::uint64_t clearTo_ = 0;
  bool ended_ = false;
  std::optional<Failure> failure_;
};

}  // namespace zup
