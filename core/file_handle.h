// The one owner of an open file in the packet library: a descriptor closed
// when its owner goes, on every path, and closed on purpose where the close
// can report a failure (a full disk often shows only there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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
// The same for pieces written one after another, in as few writes as the
// system allows (it gathers them itself, so they need no copy into one).
int WriteFully(int fd, std::span<const std::string_view> pieces);

// Room for bytes read from or written to files, starting on a page boundary.
// The system copies between its page cache and a buffer at full speed when
// both lie at the same offset within their pages; a buffer a few bytes off
// made a copy of a large file take half as long again.
class PageBuffer {
 public:
  static constexpr std::size_t kAlign = 4096;
  PageBuffer() = default;
  explicit PageBuffer(std::size_t size) { Reserve(size); }
  // At least `size` bytes of room; what it held is not kept. The room is
  // written once here: in a process of several threads, pages first touched
  // by the system's copy inside a read made zup check of many packets half
  // as slow again.
  void Reserve(std::size_t size) {
    if (size <= size_) return;
    room_.reset(new char[size + kAlign]);
    const auto at = reinterpret_cast<std::uintptr_t>(room_.get());
    data_ = room_.get() + (kAlign - at % kAlign) % kAlign;
    size_ = size;
    std::memset(data_, 0, size_);
  }
  char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::unique_ptr<char[]> room_;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Up to `count` bytes at `at`, as pread reads them (again when a signal
// cuts it short), leaving the file's position alone; -1 with errno set.
long long ReadAt(int fd, char* out, std::size_t count, std::uint64_t at);

#ifdef _WIN32
// Opens `path` as POSIX systems open a file: other programs may read, write,
// rename and delete it meanwhile. The C library's own open keeps them from
// renaming it, and a writer could then not replace a packet that a reader
// has open. `flags` are _open's (_O_RDONLY, _O_WRONLY, _O_RDWR, _O_CREAT,
// _O_EXCL, _O_TRUNC, _O_APPEND); the file is always binary. A folder is
// refused with EISDIR. -1 with errno set when it fails.
int OpenShared(const std::string& path, int flags);
// The errno that stands for a Windows error code.
int ErrnoOfWindowsError(unsigned long code);
// Whether `fd` is a file on a disk (not a device, console or pipe).
bool IsDiskFile(int fd);
// The size of the file now; -1 with errno set.
long long SizeNow(int fd);
#endif

}  // namespace zup
