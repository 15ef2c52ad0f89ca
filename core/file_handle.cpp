#include "core/file_handle.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zup {

namespace {
int CloseDescriptor(int fd) {
#ifdef _WIN32
  return ::_close(fd);
#else
  return ::close(fd);
#endif
}
long long WriteSome(int fd, const char* bytes, std::size_t count) {
#ifdef _WIN32
  constexpr std::size_t kMost = 1u << 30;  // _write takes an unsigned count
  return ::_write(fd, bytes, static_cast<unsigned>(count < kMost ? count : kMost));
#else
  return ::write(fd, bytes, count);
#endif
}
}  // namespace

int WriteFully(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const long long n = WriteSome(fd, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

int FileHandle::Close() {
  if (fd_ < 0) return 0;
  const int rc = CloseDescriptor(std::exchange(fd_, -1));
  return rc == 0 ? 0 : errno;
}

void FileHandle::Reset(int fd) {
  if (fd_ >= 0) CloseDescriptor(fd_);
  fd_ = fd;
}

}  // namespace zup
