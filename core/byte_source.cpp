#include "core/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#ifdef _WIN32
#include <fcntl.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#endif

#include "core/files.h"

namespace zup {

Result<std::string_view> MemorySource::View(std::uint64_t position, std::size_t count) {
  // The test comes first because substr throws for a position past the end; a count that is too
  // large it simply clamps.
  if (position >= bytes_.size()) return std::string_view{};
  return bytes_.substr(static_cast<std::size_t>(position), count);
}

namespace {

// What a source read through a buffer fetches at a time unless told otherwise.
constexpr std::size_t kWindow = 1 << 20;

// The caller's message, or the platform's words for the failed open; the
// detail always names the file and the real cause.
Failure OpenFailure(const std::string& path, std::string_view message, const std::string& why) {
  Failure f{
      MessageKind::Error,
      message.empty() ? "Cannot access file \"" + path + "\". " + why + "." : std::string(message),
      path + ": " + why};
  f.reason = why;
  return f;
}

// A file's size and the time of its last write, as its descriptor sees them.
// Windows readers compare the size only so far: the time stays as opened.
struct Seen {
  std::uint64_t size = 0;
  std::int64_t sec = 0, nsec = 0;
};
#ifndef _WIN32
Seen SeenOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}
#endif

// Whether the first `size` bytes of a file seen as `opened` may have
// changed: it is shorter now, or it was written with its size as it was (a
// rewrite in place, which only the time of the write tells). A file grown
// meanwhile is taken as appended to: bytes past the size at opening are
// never read.
std::optional<Failure> ChangedSince(const std::string& path, int fd, const Seen& opened,
                                    std::uint64_t size) {
#ifndef _WIN32
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  const Seen now = SeenOf(st);
#else
  const long long n = SizeNow(fd);
  if (n < 0) return std::nullopt;
  Seen now = opened;
  now.size = static_cast<std::uint64_t>(n);
#endif
  if (now.size < std::min(size, opened.size))
    return ChangedWhileRead(path, std::to_string(opened.size) + " bytes when opened, " +
                                      std::to_string(now.size) + " now");
  if (now.size == opened.size && (now.sec != opened.sec || now.nsec != opened.nsec))
    return ChangedWhileRead(path, "rewritten in place");
  return std::nullopt;
}

// The message gives the file and the reason; the byte position goes into the detail only.
Failure ReadFailure(const std::string& path, std::uint64_t position, int err) {
  return Failure{MessageKind::Error, ReadErrorText(path, err),
                 path + ": read at byte " + std::to_string(position) + ": " + std::strerror(err)};
}

#ifndef _WIN32

// A mapped file's pages past a cut that another program made vanish, and
// touching one raises SIGBUS, which would kill the program. Each mapping is
// noted here; the handler puts zero pages in place of the rest of a noted
// mapping, marks it changed and lets the reader go on, and the reader then
// fails with "changed while it was being read". A fault elsewhere goes to
// the handler that was there before. The handler reads the table without a
// lock: a slot's end is set before its start and cleared after it.
struct GuardSlot {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> changed{false};
};
constexpr std::size_t kGuardSlots = 256;
GuardSlot guardSlots[kGuardSlots];
std::mutex guardClaim;  // taken by the claiming and freeing of slots, never by the handler
struct sigaction previousBusHandler {};
std::uintptr_t pageSize = 4096;

void OnBusError(int sig, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (GuardSlot& slot : guardSlots) {
    const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    if (begin == 0 || at < begin) continue;
    const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
    if (at >= end) continue;
    const std::uintptr_t page = at & ~(pageSize - 1);
    if (::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
      break;
    slot.changed.store(true, std::memory_order_relaxed);
    return;
  }
  if (previousBusHandler.sa_flags & SA_SIGINFO) {
    previousBusHandler.sa_sigaction(sig, info, context);
  } else if (previousBusHandler.sa_handler != SIG_DFL && previousBusHandler.sa_handler != SIG_IGN) {
    previousBusHandler.sa_handler(sig);
  } else {
    // The fault happens again on return, and the default action ends the
    // program as it would have without this handler.
    ::signal(sig, SIG_DFL);
  }
}

// A slot for the mapping [data, data + size), or nullptr when all are taken
// (the file is then read through the buffer instead).
GuardSlot* GuardMapping(const char* data, std::size_t size) {
  static std::once_flag installed;
  std::call_once(installed, [] {
    pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction sa {};
    sa.sa_sigaction = OnBusError;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGBUS, &sa, &previousBusHandler);
  });
  const std::lock_guard<std::mutex> lock(guardClaim);
  for (GuardSlot& slot : guardSlots) {
    if (slot.begin.load(std::memory_order_relaxed) != 0) continue;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t end = (begin + size + pageSize - 1) & ~(pageSize - 1);
    slot.changed.store(false, std::memory_order_relaxed);
    slot.end.store(end, std::memory_order_release);
    slot.begin.store(begin, std::memory_order_release);
    return &slot;
  }
  return nullptr;
}

void ReleaseGuard(GuardSlot* slot) {
  const std::lock_guard<std::mutex> lock(guardClaim);
  slot->begin.store(0, std::memory_order_release);
  slot->end.store(0, std::memory_order_release);
}

// A mapped file: every view points into the mapping, nothing is copied.
class MappedFileSource final : public ByteSource {
 public:
  MappedFileSource(std::string path, FileHandle fd, const char* data, std::size_t size,
                   GuardSlot* guard, Seen seen)
      : path_(std::move(path)),
        fd_(std::move(fd)),
        seen_(seen),
        data_(data),
        size_(size),
        whole_(data, size),
        guard_(guard) {
    if (guard_) changed_ = &guard_->changed;
  }
  ~MappedFileSource() override {
    if (guard_) ReleaseGuard(guard_);
    if (size_ > 0) ::munmap(const_cast<char*>(data_), size_);
  }
  const std::string& Name() const override { return path_; }
  std::uint64_t Size() const override { return size_; }
  Result<std::string_view> View(std::uint64_t position, std::size_t count) override {
    if (Changed()) return ChangedWhileRead(path_, "a mapped page was gone");
    if (position >= size_) return std::string_view{};
    return whole_.substr(static_cast<std::size_t>(position), count);
  }
  const std::string_view* Whole() const override { return &whole_; }
  Status UnchangedUpTo(std::uint64_t size) const override {
    if (Changed()) return ChangedWhileRead(path_, "a mapped page was gone");
    // A cut inside the last page read leaves zeros there without a fault.
    if (fd_.is_open())
      if (std::optional<Failure> f = ChangedSince(path_, fd_.get(), seen_, size)) return *f;
    return Ok();
  }

 private:
  std::string path_;
  FileHandle fd_;
  Seen seen_;
  const char* data_;
  std::size_t size_;
  std::string_view whole_;
  GuardSlot* guard_;
};

#else

// Opens a regular file as the POSIX branch does: a folder, a device or a
// pipe is refused with the same words.
Result<std::uint64_t> OpenRegular(const std::string& path, std::string_view message,
                                  FileHandle& fd) {
  fd.Reset(OpenShared(path, _O_RDONLY));
  if (!fd.is_open()) return OpenFailure(path, message, std::strerror(errno));
  if (!IsDiskFile(fd.get())) return OpenFailure(path, message, "not a regular file");
  const long long n = SizeNow(fd.get());
  if (n < 0) return OpenFailure(path, message, std::strerror(errno));
  return static_cast<std::uint64_t>(n);
}

#endif

// A file read through a large buffer with positioned reads, for files that
// cannot be mapped (too large for the address space, or a file system that
// refuses) and for every file on Windows, where a mapping would keep a writer
// from replacing it. A view inside the buffered window costs no system call.
class BufferedFileSource final : public ByteSource {
 public:
  BufferedFileSource(std::string path, FileHandle fd, Seen seen)
      : path_(std::move(path)), fd_(std::move(fd)), size_(seen.size), seen_(seen) {
    changed_ = &changed_flag_;
  }
  const std::string& Name() const override { return path_; }
  std::uint64_t Size() const override { return size_; }
  void SetWindow(std::size_t bytes) override { window_ = std::max<std::size_t>(bytes, 1); }
  Result<std::string_view> View(std::uint64_t position, std::size_t count) override {
    if (position >= size_) return std::string_view{};
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - position));
    if (position < start_ || position + count > start_ + len_) {
      // The window starts on a page boundary of the file and of the buffer,
      // where the system's copy runs at full speed.
      const std::uint64_t from = position & ~std::uint64_t{PageBuffer::kAlign - 1};
      const auto lead = static_cast<std::size_t>(position - from);
      const std::size_t want = std::max(lead + count, window_);
      buf_.Reserve(want);
      std::size_t got = 0;
      while (got < want) {
        const long long n = ReadAt(fd_.get(), buf_.data() + got, want - got, from + got);
        if (n < 0) return ReadFailure(path_, from + got, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
      }
      start_ = from;
      len_ = got;
      if (got < lead + count) {
        changed_flag_.store(true, std::memory_order_relaxed);
        return ChangedWhileRead(path_, std::to_string(size_) + " bytes when opened, " +
                                           std::to_string(from + got) + " read");
      }
    }
    return std::string_view(buf_.data() + (position - start_), count);
  }
  Status UnchangedUpTo(std::uint64_t size) const override {
    if (Changed()) return ChangedWhileRead(path_, "a read came up short");
    if (std::optional<Failure> f = ChangedSince(path_, fd_.get(), seen_, size)) return *f;
    return Ok();
  }

 private:
  std::atomic<bool> changed_flag_{false};
  std::string path_;
  FileHandle fd_;
  std::uint64_t size_;
  Seen seen_;
  std::size_t window_ = kWindow;
  PageBuffer buf_;
  std::uint64_t start_ = 0;
  std::size_t len_ = 0;
};

}  // namespace

Result<bool> ZerosFrom(ByteSource& source, std::uint64_t from, std::uint64_t& nonZero) {
  constexpr std::size_t kBlock = 1 << 20;
  for (std::uint64_t at = from; at < source.Size();) {
    Result<std::string_view> got = source.View(at, kBlock);
    if (!got) return got.failure();
    if (got->empty()) break;
    const std::string_view v = *got;
    std::size_t i = 0;
    // Eight bytes at a time: a sparse index of gigabytes is mostly this.
    for (; i + 8 <= v.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, v.data() + i, 8);
      if (w != 0) break;
    }
    for (; i < v.size(); ++i)
      if (v[i] != 0) {
        nonZero = at + i;
        return false;
      }
    at += v.size();
  }
  return true;
}

Failure ChangedWhileRead(const std::string& path, std::string_view why) {
  return Failure{MessageKind::Error, FileNamePart(path) + " changed while it was being read.",
                 path + ": changed while it was read (" + std::string(why) + ")",
                 FailureCause::ChangedElsewhere, path};
}

std::string ReadErrorText(const std::string& path, int err) {
  return "Cannot read file \"" + path + "\". " + std::strerror(err) + ".";
}

std::string OpenErrorReason(const std::string& path) {
#ifndef _WIN32
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  const FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.is_open()) return std::strerror(errno);
  return "no error";
#else
  FileHandle fd;
  const Result<std::uint64_t> opened = OpenRegular(path, {}, fd);
  return opened ? "no error" : opened.failure().reason;
#endif
}

Result<std::unique_ptr<ByteSource>> OpenFileSource(const std::string& path,
                                                   std::string_view message, bool mapped) {
#ifndef _WIN32
  // O_NONBLOCK keeps the open itself from waiting on a FIFO with no writer;
  // the type check below then refuses it.
  FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.is_open()) return OpenFailure(path, message, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return OpenFailure(path, message, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) {
    return OpenFailure(path, message,
                       S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size == 0)
    return std::unique_ptr<ByteSource>(
        new MappedFileSource(path, std::move(fd), nullptr, 0, nullptr, SeenOf(st)));
  // A file beyond any sound packet's size (a damaged index of gigabytes, a
  // sparse file) is read through the buffer, so that reading it through
  // holds one buffer's worth, not the whole file, in the process's memory.
  constexpr std::uint64_t kMapLimit = std::uint64_t{256} << 20;
  if (mapped && size <= kMapLimit && size <= static_cast<std::uint64_t>(SIZE_MAX / 2)) {
    void* p = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (p != MAP_FAILED) {
      const auto* data = static_cast<const char*>(p);
      if (GuardSlot* guard = GuardMapping(data, static_cast<std::size_t>(size))) {
        ::madvise(p, static_cast<std::size_t>(size), MADV_SEQUENTIAL);
        return std::unique_ptr<ByteSource>(new MappedFileSource(
            path, std::move(fd), data, static_cast<std::size_t>(size), guard, SeenOf(st)));
      }
      ::munmap(p, static_cast<std::size_t>(size));
    }
  }
  return std::unique_ptr<ByteSource>(new BufferedFileSource(path, std::move(fd), SeenOf(st)));
#else
  (void)mapped;
  FileHandle fd;
  const Result<std::uint64_t> size = OpenRegular(path, message, fd);
  if (!size) return size.failure();
  Seen seen;
  seen.size = *size;
  return std::unique_ptr<ByteSource>(new BufferedFileSource(path, std::move(fd), seen));
#endif
}

BlockReader::~BlockReader() = default;

Status BlockReader::Open(const std::string& path, std::string_view message) {
  path_ = path;
  pos_ = 0;
#ifndef _WIN32
  fd_.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd_.is_open()) return OpenFailure(path, message, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) return OpenFailure(path, message, std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    return OpenFailure(path, message,
                       S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  size_ = static_cast<std::uint64_t>(st.st_size);
#else
  const Result<std::uint64_t> size = OpenRegular(path, message, fd_);
  if (!size) return size.failure();
  size_ = *size;
#endif
  return Ok();
}

Result<std::size_t> BlockReader::Read(char* out, std::size_t count) {
  const long long n = ReadAt(fd_.get(), out, count, pos_);
  if (n < 0) return ReadFailure(path_, pos_, errno);
  if (n == 0 && count > 0 && pos_ < size_)
    return ChangedWhileRead(
        path_, std::to_string(size_) + " bytes when opened, " + std::to_string(pos_) + " read");
  // Bytes added since the opening are not read.
  const auto got = static_cast<std::size_t>(
      std::min<std::uint64_t>(static_cast<std::uint64_t>(n), size_ - std::min(size_, pos_)));
  pos_ += got;
  return got;
}

Result<std::string_view> BlockReader::ReadRest(PageBuffer& room) {
  const auto rest = static_cast<std::size_t>(size_ - std::min(size_, pos_));
  room.Reserve(rest);
  std::size_t got = 0;
  while (got < rest) {
    const Result<std::size_t> n = Read(room.data() + got, rest - got);
    if (!n) return n.failure();
    if (*n == 0) break;  // Read fails an end before the size at opening
    got += *n;
  }
  return std::string_view(room.data(), got);
}

}  // namespace zup
