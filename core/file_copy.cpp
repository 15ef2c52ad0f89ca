#include "core/file_copy.h"

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "core/file_handle.h"
#include "core/files.h"

namespace zup {

namespace {

Failure ShortSource(const FileRange& r, std::uint64_t copied) {
  return Failure{MessageKind::Error, "Could not read " + r.path + ".",
                 r.path + ": " + std::to_string(copied) + " of " + std::to_string(r.length) +
                     " bytes from " + std::to_string(r.offset) + ", the file is shorter"};
}

#ifdef _WIN32
int OpenRead(const std::string& p) {
  return OpenShared(p, _O_RDONLY);
}
#else
int OpenRead(const std::string& p) {
  return ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
}
#endif

// Blocks through memory: the way where the system offers no copy or copies
// slowly. A block stays within a core's own cache; one of 2 MB or more made
// the copy twice as slow as one of 512 KB.
Status CopyThroughBuffer(int in, const FileRange& r, std::uint64_t done, int out,
                         const std::string& outPath) {
  constexpr std::size_t kBlock = 1 << 19;
  // One buffer per thread for its whole life: a fresh one per copy would
  // fault in its pages again for every packet.
  static thread_local std::vector<char> buf(kBlock);
  while (done < r.length) {
    const std::size_t want =
        static_cast<std::size_t>(r.length - done < kBlock ? r.length - done : kBlock);
    const auto n = ReadAt(in, buf.data(), want, r.offset + done);
    if (n < 0) return FileFailure(r.path, "read " + r.path, errno);
    if (n == 0) return ShortSource(r, done);
    if (const int err = WriteFully(out, buf.data(), static_cast<std::size_t>(n)); err != 0)
      return FileFailure(outPath, "write " + outPath, err);
    done += static_cast<std::uint64_t>(n);
  }
  return Ok();
}

}  // namespace

int OpenForCopy(const std::string& path) {
  return OpenRead(path);
}

Status CopyRangeTo(const FileRange& range, int outFd, const std::string& outPath) {
  if (range.length == 0) return Ok();
  FileHandle opened;
  if (range.fd < 0) {
    opened.Reset(OpenRead(range.path));
    if (!opened.is_open()) return FileFailure(range.path, "open " + range.path, errno);
  }
  const int in = range.fd >= 0 ? range.fd : opened.get();
  std::uint64_t done = 0;
#if defined(__linux__)
  // In the kernel, page cache to page cache: one copy of each byte, where a
  // buffer costs two. Falls back to the buffer where the file systems cannot
  // (different kinds, old kernels). A range that starts inside a page (a
  // packet inside a bundle starts anywhere) reaches the kernel's copy in
  // pieces of pages, and there the buffer is faster (about 1.4 x on ext4);
  // no file system could share the blocks of such a range anyway.
  constexpr std::uint64_t kPage = 4096;
  const bool fromPageStart = range.offset % kPage == 0;
  while (fromPageStart && done < range.length) {
    loff_t inOff = static_cast<loff_t>(range.offset + done);
    const std::uint64_t left = range.length - done;
    const ssize_t n =
        ::copy_file_range(in, &inOff, outFd, nullptr,
                          static_cast<std::size_t>(left < (1u << 30) ? left : (1u << 30)), 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
          errno == EBADF)
        break;
      return FileFailure(outPath, "copy " + range.path + " into " + outPath, errno);
    }
    if (n == 0) return ShortSource(range, done);
    done += static_cast<std::uint64_t>(n);
  }
#endif
  return done < range.length ? CopyThroughBuffer(in, range, done, outFd, outPath) : Ok();
}

}  // namespace zup
