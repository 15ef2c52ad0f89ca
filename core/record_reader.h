// Reads back-to-back fixed-width records (index entries, search hits) by the
// format's text rules: a record is the next bytes up to its width, cut short
// by a carriage return (which is consumed), and a byte 26 ends the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/files.h"

namespace zup {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record into `record`; false at the end of the file.
  virtual bool Next(std::string& record) = 0;
};

// Records from bytes in memory.
class MemoryRecordReader : public RecordSource {
 public:
  MemoryRecordReader(std::string_view bytes, std::size_t width);
  bool Next(std::string& record) override;

 private:
  std::string_view bytes_;
  std::size_t width_;
  std::size_t pos_ = 0;
};

// Records from a file, read through a large buffer.
class FileRecordReader : public RecordSource {
 public:
  explicit FileRecordReader(std::size_t width);
  bool Open(const std::string& path);
  bool Next(std::string& record) override;
  void Close() { in_.Close(); }

 private:
  BufferedReader in_;
  std::size_t width_;
  bool ended_ = false;
};

}  // namespace zup
