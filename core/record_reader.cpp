#include "core/record_reader.h"

namespace zup {

namespace {
constexpr char kCarriageReturn = 13;
constexpr char kEndOfFile = 26;
}  // namespace

MemoryRecordReader::MemoryRecordReader(std::string_view bytes, std::size_t width)
    : bytes_(bytes), width_(width) {
  const std::size_t eof = bytes_.find(kEndOfFile);
  if (eof != std::string_view::npos) bytes_ = bytes_.substr(0, eof);
}

bool MemoryRecordReader::Next(std::string& record) {
  record.clear();
  if (pos_ >= bytes_.size()) return false;
  const std::string_view rest = bytes_.substr(pos_, width_);
  const std::size_t cr = rest.find(kCarriageReturn);
  if (cr == std::string_view::npos) {
    record.assign(rest);
    pos_ += rest.size();
  } else {
    // A carriage return cuts the record short; it is consumed so that the
    // next record starts after it rather than at it again.
    record.assign(rest.substr(0, cr));
    pos_ += cr + 1;
  }
  return true;
}

FileRecordReader::FileRecordReader(std::size_t width) : in_(1 << 16), width_(width) {}

bool FileRecordReader::Open(const std::string& path) {
  ended_ = false;
  return in_.Open(path);
}

bool FileRecordReader::Next(std::string& record) {
  record.clear();
  if (ended_) return false;
  bool any = false;
  while (record.size() < width_) {
    std::string_view avail = in_.Available();
    if (avail.empty()) {
      ended_ = true;
      break;
    }
    avail = avail.substr(0, width_ - record.size());
    std::size_t stop = 0;
    while (stop < avail.size() && avail[stop] != kCarriageReturn && avail[stop] != kEndOfFile)
      ++stop;
    record.append(avail.data(), stop);
    in_.Consume(stop);
    any = true;
    if (stop < avail.size()) {
      if (avail[stop] == kEndOfFile) {
        ended_ = true;
      } else {
        in_.Consume(1);  // the carriage return ends this record only
      }
      break;
    }
  }
  // A byte 26 or the end right at a record boundary yields no record.
  return any && !(record.empty() && ended_);
}

}  // namespace zup
