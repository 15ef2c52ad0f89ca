// The one owner of an open file in the packet library: a descriptor closed
// when its owner goes, on every path, and closed on purpose where the close
// can report a failure (a full disk often shows only there).
#pragma once

#include <cstddef>
#include <utility>

namespace zup {

class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() { Reset(); }
  FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }

  // Closes the file; 0, or the error number of a close that failed.
  int Close();
  // Closes the file, if any, without a word, and takes `fd` instead.
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// Writes all of `bytes` to `fd`, going on after an interrupted or partial
// write; 0, or the error number of the write that failed.
int WriteFully(int fd, const char* bytes, std::size_t count);

}  // namespace zup
