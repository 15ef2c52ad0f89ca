#include "core/file_handle.h"

#include <cerrno>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <vector>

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

int WriteFully(int fd, std::span<const std::string_view> pieces) {
#ifdef _WIN32
  for (const std::string_view p : pieces)
    if (const int err = WriteFully(fd, p.data(), p.size()); err != 0) return err;
  return 0;
#else
  std::vector<iovec> iov;
  iov.reserve(std::min<std::size_t>(pieces.size(), IOV_MAX));
  std::size_t next = 0;  // the first piece not yet in iov
  while (next < pieces.size() || !iov.empty()) {
    while (next < pieces.size() && iov.size() < IOV_MAX) {
      const std::string_view p = pieces[next++];
      if (!p.empty()) iov.push_back({const_cast<char*>(p.data()), p.size()});
    }
    if (iov.empty()) break;
    const ssize_t n = ::writev(fd, iov.data(), static_cast<int>(iov.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    // Drops what was written; a piece written in part keeps its rest.
    auto left = static_cast<std::size_t>(n);
    std::size_t done = 0;
    while (done < iov.size() && left >= iov[done].iov_len) left -= iov[done++].iov_len;
    if (done < iov.size()) {
      iov[done].iov_base = static_cast<char*>(iov[done].iov_base) + left;
      iov[done].iov_len -= left;
    }
    iov.erase(iov.begin(), iov.begin() + static_cast<std::ptrdiff_t>(done));
  }
  return 0;
#endif
}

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

#ifdef _WIN32

int ErrnoOfWindowsError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_HANDLE_EOF:
      return 0;
    default:
      return EIO;
  }
}

int OpenShared(const std::string& path, int flags) {
  DWORD access = GENERIC_READ;
  if ((flags & _O_WRONLY) != 0) access = GENERIC_WRITE;
  if ((flags & _O_RDWR) != 0) access = GENERIC_READ | GENERIC_WRITE;
  DWORD disposition = OPEN_EXISTING;
  if ((flags & _O_CREAT) != 0)
    disposition = (flags & _O_EXCL) != 0    ? CREATE_NEW
                  : (flags & _O_TRUNC) != 0 ? CREATE_ALWAYS
                                            : OPEN_ALWAYS;
  else if ((flags & _O_TRUNC) != 0)
    disposition = TRUNCATE_EXISTING;
  const HANDLE h =
      ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    errno = err == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
                    (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                ? EISDIR
                : ErrnoOfWindowsError(err);
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h),
                                   (flags & (_O_WRONLY | _O_RDWR | _O_APPEND)) | _O_BINARY);
  if (fd < 0) {
    const int err = errno;
    ::CloseHandle(h);
    errno = err;
  }
  return fd;
}

long long ReadAt(int fd, char* out, std::size_t count, std::uint64_t at) {
  const auto h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(at);
  where.OffsetHigh = static_cast<DWORD>(at >> 32);
  constexpr std::size_t kMost = 1u << 30;
  DWORD got = 0;
  if (!::ReadFile(h, out, static_cast<DWORD>(count < kMost ? count : kMost), &got, &where)) {
    const DWORD err = ::GetLastError();
    if (err == ERROR_HANDLE_EOF) return 0;
    errno = ErrnoOfWindowsError(err);
    return -1;
  }
  return got;
}

bool IsDiskFile(int fd) {
  return ::GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))) == FILE_TYPE_DISK;
}

long long SizeNow(int fd) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &size)) {
    errno = ErrnoOfWindowsError(::GetLastError());
    return -1;
  }
  return size.QuadPart;
}

#else

long long ReadAt(int fd, char* out, std::size_t count, std::uint64_t at) {
  for (;;) {
    const ssize_t n = ::pread(fd, out, count, static_cast<off_t>(at));
    if (n >= 0 || errno != EINTR) return n;
  }
}

#endif

}  // namespace zup
