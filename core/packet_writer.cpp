#include "core/packet_writer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include "core/files.h"

namespace zup {

namespace {

#ifdef _WIN32
int OpenAppend(const std::string& p) {
  return ::_open(p.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long WriteSome(int fd, const char* d, std::size_t n) {
  return ::_write(fd, d, static_cast<unsigned>(n));
}
int SyncFd(int fd) {
  return ::_commit(fd);
}
int CloseFd(int fd) {
  return ::_close(fd);
}
long long SizeOf(int fd) {
  return ::_lseeki64(fd, 0, SEEK_END);
}
int Truncate(int fd, long long n) {
  return ::_chsize_s(fd, n);
}
#else
int OpenAppend(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}
ssize_t WriteSome(int fd, const char* d, std::size_t n) {
  return ::write(fd, d, n);
}
int SyncFd(int fd) {
  return ::fsync(fd);
}
int CloseFd(int fd) {
  return ::close(fd);
}
off_t SizeOf(int fd) {
  return ::lseek(fd, 0, SEEK_END);
}
int Truncate(int fd, off_t n) {
  return ::ftruncate(fd, n);
}
#endif

Failure Fail(const std::string& path, const std::string& what, int err) {
  return Failure{MessageKind::Error, FileErrorText(path, err), what + ": " + std::strerror(err)};
}

// Opens a regular file (or a new one) for appending.
Result<int> OpenForAppend(const std::string& path) {
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
    return Fail(path, "open " + path, std::filesystem::is_directory(st) ? EISDIR : EINVAL);
  const int fd = OpenAppend(path);
  if (fd < 0) return Fail(path, "open " + path, errno);
  return fd;
}

Status WriteAllAndSync(int fd, const std::string& path, std::string_view bytes) {
  std::size_t off = 0;
  while (off < bytes.size()) {
    const auto n = WriteSome(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(path, "write " + path, errno);
    }
    off += static_cast<std::size_t>(n);
  }
  if (SyncFd(fd) != 0) return Fail(path, "sync " + path, errno);
  return Ok();
}

}  // namespace

Status AppendToPacket(const std::string& packetPath, const std::string& indexPath,
                      std::string_view packetBytes, std::string_view indexBytes,
                      std::uint64_t* oldPacketSize) {
  Result<int> packet = OpenForAppend(packetPath);
  if (!packet) return packet.failure();
  const int pfd = packet.value();
  const auto before = SizeOf(pfd);
  if (before < 0) {
    const int err = errno;
    CloseFd(pfd);
    return Fail(packetPath, "size of " + packetPath, err);
  }
  if (oldPacketSize) *oldPacketSize = static_cast<std::uint64_t>(before);
  if (Status s = WriteAllAndSync(pfd, packetPath, packetBytes); !s) {
    Truncate(pfd, before);  // the bytes no entry points at are dropped again
    CloseFd(pfd);
    return s;
  }
  Result<int> index = OpenForAppend(indexPath);
  if (!index) {
    Truncate(pfd, before);
    CloseFd(pfd);
    return index.failure();
  }
  const int ifd = index.value();
  const auto indexBefore = SizeOf(ifd);
  Status s = WriteAllAndSync(ifd, indexPath, indexBytes);
  if (!s) {
    if (indexBefore >= 0) Truncate(ifd, indexBefore);
    Truncate(pfd, before);
  }
  const int ic = CloseFd(ifd);
  const int icErr = errno;
  const int pc = CloseFd(pfd);
  const int pcErr = errno;
  if (!s) return s;
  if (ic != 0) return Fail(indexPath, "close " + indexPath, icErr);
  if (pc != 0) return Fail(packetPath, "close " + packetPath, pcErr);
  return Ok();
}

}  // namespace zup
