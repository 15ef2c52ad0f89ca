#include "core/record_reader.h"

#include <cstring>

namespace zup {

namespace {
constexpr char kCarriageReturn = 13;
constexpr char kEndOfFile = 26;
constexpr std::size_t kScanBlock = 1 << 20;
constexpr std::size_t kNextScanBlock = 64 << 10;

// The first byte 13 or 26 of `bytes`, or npos.
std::size_t FindStop(std::string_view bytes) {
  const void* cr = std::memchr(bytes.data(), kCarriageReturn, bytes.size());
  const std::size_t n =
      cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()) : bytes.size();
  const void* eof = std::memchr(bytes.data(), kEndOfFile, n);
  if (eof) return static_cast<std::size_t>(static_cast<const char*>(eof) - bytes.data());
  return cr ? n : std::string_view::npos;
}

}  // namespace

bool RecordReader::Next(std::string_view& record) {
  record = {};
  if (ended_) return false;
  Result<std::string_view> got = source_.View(pos_, width_);
  if (!got) {
    failure_ = got.failure();
    ended_ = true;
    return false;
  }
  const std::string_view rest = *got;
  if (rest.empty()) {
    ended_ = true;
    return false;
  }
  if (pos_ + rest.size() > clearTo_) {
    if (const std::string_view* whole = source_.Whole()) {
      // Bytes in memory are scanned a block ahead for the stop bytes, so that
      // the records before the next one cost no search each.
      const std::uint64_t from = pos_ > clearTo_ ? pos_ : clearTo_;
      const std::string_view block =
          from < whole->size() ? whole->substr(static_cast<std::size_t>(from), kNextScanBlock)
                               : std::string_view{};
      const std::size_t stop = FindStop(block);
      clearTo_ = from + (stop == std::string_view::npos ? block.size() : stop);
    }
  }
  if (pos_ + rest.size() <= clearTo_) {
    record = rest;
    pos_ += rest.size();
    return true;
  }
  const std::size_t stop = FindStop(rest);
  if (stop == std::string_view::npos) {
    record = rest;
    pos_ += rest.size();
    return true;
  }
  record = rest.substr(0, stop);
  if (rest[stop] == kEndOfFile) {
    ended_ = true;
    pos_ += stop;
    // A byte 26 right at a record boundary yields no record.
    return stop > 0;
  }
  // A carriage return cuts the record short; it is consumed so that the
  // next record starts after it rather than at it again.
  pos_ += stop + 1;
  return true;
}

std::optional<std::uint64_t> RecordReader::NextStop(std::uint64_t from) {
  if (stopKnown_ && stopAt_ >= from) return stopAt_;
  const std::uint64_t size = source_.Size();
  for (std::uint64_t at = from; at < size; at += kScanBlock) {
    Result<std::string_view> got = source_.View(at, kScanBlock);
    if (!got) {
      failure_ = got.failure();
      ended_ = true;
      return std::nullopt;
    }
    if (got->empty()) break;
    const std::size_t stop = FindStop(*got);
    if (stop != std::string_view::npos) {
      stopKnown_ = true;
      stopAt_ = at + stop;
      return stopAt_;
    }
  }
  stopKnown_ = true;
  stopAt_ = size;
  return size;
}

bool RecordReader::Skip(std::uint64_t count) {
  std::string_view record;
  while (count > 0) {
    if (ended_) return false;
    const std::optional<std::uint64_t> stop = NextStop(pos_);
    if (!stop) return false;
    // Whole records before the next stop byte are skipped by arithmetic.
    const std::uint64_t whole = (*stop - pos_) / width_;
    const std::uint64_t n = whole < count ? whole : count;
    pos_ += n * width_;
    count -= n;
    if (count == 0) break;
    if (!Next(record)) return false;
    --count;
  }
  return true;
}

Result<std::uint64_t> RecordReader::CountRest() {
  std::uint64_t n = 0;
  std::string_view record;
  const std::uint64_t size = source_.Size();
  while (!ended_) {
    const std::optional<std::uint64_t> stop = NextStop(pos_);
    if (!stop) break;
    if (*stop >= size) {
      // No stop byte is left: the rest is whole records and perhaps a last
      // short one.
      const std::uint64_t left = size - pos_;
      n += (left + width_ - 1) / width_;
      pos_ = size;
      ended_ = true;
      break;
    }
    const std::uint64_t whole = (*stop - pos_) / width_;
    n += whole;
    pos_ += whole * width_;
    if (Next(record)) ++n;
  }
  if (failure_) return *failure_;
  return n;
}

}  // namespace zup
