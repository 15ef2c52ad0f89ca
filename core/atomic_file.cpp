#include "core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/files.h"

namespace fs = std::filesystem;

namespace zup {

namespace {

#ifdef _WIN32
int OpenExclusive(const std::string& p) {
  return ::_open(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int SyncFd(int fd) {
  return ::_commit(fd);
}
#else
int OpenExclusive(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}
int SyncFd(int fd) {
  return ::fsync(fd);
}
#endif

// Eight base-36 digits give about 2.8 trillion names. The generator is per thread, so concurrent
// callers need no lock; a collision is caught by the exclusive create, not here.
std::string RandomSuffix() {
  static thread_local std::mt19937_64 gen{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s;
  for (int i = 0; i < 8; ++i) s += kDigits[gen() % 36];
  return s;
}

}  // namespace

AtomicFile::~AtomicFile() {
  Abandon();
}

void AtomicFile::Reset(const std::string& target) {
  Abandon();
  target_ = target;
  failed_.reset();
  pending_.clear();
  direct_ = existed_ = false;
  mode_ = 0644;
}

Status AtomicFile::OpenNamed(const std::string& target, const std::string& scratchPath) {
  Reset(target);
  std::error_code ec;
  const auto st = fs::status(target, ec);
  if (!ec && fs::exists(st)) {
    // Renaming over a folder, a device or a FIFO would replace the node.
    if (!fs::is_regular_file(st))
      return FileFailure(target, "replace " + target, fs::is_directory(st) ? EISDIR : EINVAL);
    existed_ = true;
    mode_ = static_cast<unsigned>(st.permissions()) & 07777;
  }
  file_.Reset(OpenExclusive(scratchPath));
  if (!file_.is_open()) return FileFailure(target, "create " + scratchPath, errno);
  scratch_ = scratchPath;
  return Ok();
}

Status AtomicFile::Open(const std::string& target, std::string_view scratchTag) {
  Reset(target);
#ifndef _WIN32
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return FileFailure(target, "open " + target, EISDIR);
    if (!S_ISREG(st.st_mode)) {
      // A device or FIFO: write into it; renaming over it would replace the node.
      file_.Reset(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
      if (!file_.is_open()) return FileFailure(target, "open " + target, errno);
      direct_ = true;
      return Ok();
    }
    existed_ = true;
    mode_ = st.st_mode & 07777;
  }
#else
  existed_ = FileExists(target);
#endif
  const std::string folder = FolderPart(target);
  std::string base = "." + (scratchTag.empty() ? FileNamePart(target) : std::string(scratchTag));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = JoinPath(folder, base + "." + RandomSuffix() + ".tmp");
    file_.Reset(OpenExclusive(candidate));
    if (file_.is_open()) {
      scratch_ = candidate;
      return Ok();
    }
    if (errno != EEXIST) return FileFailure(target, "create " + candidate, errno);
  }
  return FileFailure(target, "create a scratch file beside " + target, EEXIST);
}

Status AtomicFile::FlushPending() {
  Status s = WriteDirect(pending_);
  pending_.clear();
  return s;
}

Status AtomicFile::Write(std::string_view bytes) {
  if (failed_) return *failed_;
  if (!file_.is_open()) return FileFailure(target_, "write to a file not open", EBADF);
  // With 1,000,000 bytes pending, a piece of 100,000 passes the 1,048,576 limit: the pending bytes
  // are written first, which keeps the order, and the new piece starts the next block.
  if (pending_.size() + bytes.size() < kWriteBlock) {
    pending_.append(bytes);
    return Ok();
  }
  if (Status s = FlushPending(); !s) return s;
  if (bytes.size() >= kWriteBlock) return WriteDirect(bytes);  // no copy of a large piece
  pending_.append(bytes);
  return Ok();
}

Status AtomicFile::Write(std::span<const std::string_view> pieces) {
  if (failed_) return *failed_;
  if (!file_.is_open()) return FileFailure(target_, "write to a file not open", EBADF);
  if (Status s = FlushPending(); !s) return s;
  if (const int err = WriteFully(file_.get(), pieces); err != 0) {
    failed_ = FileFailure(target_, "write " + (direct_ ? target_ : scratch_), err);
    return *failed_;
  }
  return Ok();
}

Status AtomicFile::WriteDirect(std::string_view bytes) {
  if (const int err = WriteFully(file_.get(), bytes.data(), bytes.size()); err != 0) {
    failed_ = FileFailure(target_, "write " + (direct_ ? target_ : scratch_), err);
    return *failed_;
  }
  return Ok();
}

Status AtomicFile::CopyFrom(const FileRange& range) {
  if (failed_) return *failed_;
  if (!file_.is_open()) return FileFailure(target_, "write to a file not open", EBADF);
  // Gathered bytes come earlier in the file, so they must reach the descriptor before the copied
  // range.
  if (Status s = FlushPending(); !s) return s;
  if (Status s = CopyRangeTo(range, file_.get(), direct_ ? target_ : scratch_); !s) {
    failed_ = s.failure();
    return s;
  }
  return Ok();
}

Status AtomicFile::Finish(DiskSync sync) {
  if (finished_) return Ok();
  // After a failed Finish the file is closed but failed_ remains, so a second call reports the
  // original error instead of EBADF.
  if (!file_.is_open()) return failed_ ? Status(*failed_) : FileFailure(target_, "commit", EBADF);
  // The returned status can be dropped because FlushPending records a failure in failed_, tested
  // next.
  if (!failed_) FlushPending();
  if (failed_) {
    Failure f = *failed_;
    Abandon();
    return f;
  }
  if (direct_) {
    if (const int err = file_.Close(); err != 0)
      return FileFailure(target_, "close " + target_, err);
    finished_ = true;
    return Ok();
  }
  // Save errno at each step: a full disk often shows only at the sync or close.
  if (sync == DiskSync::Wait && SyncFd(file_.get()) != 0) {
    const int err = errno;
    Abandon();
    return FileFailure(target_, "sync " + scratch_, err);
  }
#ifndef _WIN32
  // Needs the open descriptor, so it comes before the close; the rename then brings a file that
  // already has the old mode.
  if (existed_) ::fchmod(file_.get(), static_cast<mode_t>(mode_));
#endif
  if (const int err = file_.Close(); err != 0) {
    Abandon();
    return FileFailure(target_, "close " + scratch_, err);
  }
  finished_ = true;
  return Ok();
}

Status AtomicFile::Commit(DiskSync sync) {
  if (Status s = Finish(sync); !s) return s;
  finished_ = false;
  if (direct_) return Ok();
  std::error_code ec;
  fs::rename(fs::path(scratch_), fs::path(target_), ec);
  if (ec) {
    Abandon();
    return FileFailure(target_, "rename " + scratch_ + " to " + target_, ec.value());
  }
  // The scratch name no longer exists after the rename; clearing it leaves the destructor nothing
  // to remove.
  scratch_.clear();
  return Ok();
}

void AtomicFile::Leave() {
  file_.Reset();
  scratch_.clear();
  Abandon();
}

void AtomicFile::Abandon() {
  finished_ = false;
  // Closes before removing, since Windows refuses to delete a file that is open this way.
  file_.Reset();
  if (!scratch_.empty()) std::remove(scratch_.c_str());
  scratch_.clear();
  pending_.clear();
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes, DiskSync sync) {
  AtomicFile f;
  // The early returns need no cleanup: the destructor of f removes the scratch file.
  if (Status s = f.Open(path); !s) return s;
  if (Status s = f.Write(bytes); !s) return s;
  return f.Commit(sync);
}

}  // namespace zup
