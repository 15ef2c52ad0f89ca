/*
 * Closes descriptors for FileHandle, reporting a failed close from Close and dropping it in Reset.
 */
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
}  // namespace

int FileHandle::Close() {
  if (fd_ < 0) return 0;
  // Cleared first, so the destructor can't close this number again.
  const int rc = CloseDescriptor(std::exchange(fd_, -1));
  return rc == 0 ? 0 : errno;
}

void FileHandle::Reset(int fd) {
  if (fd_ >= 0) CloseDescriptor(fd_);
  fd_ = fd;
}

}  // namespace zup
