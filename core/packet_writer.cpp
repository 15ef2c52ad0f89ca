#include "core/packet_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include "core/file_handle.h"
#include "core/files.h"
#include "core/text.h"

namespace zup {

namespace {

#ifdef _WIN32
int OpenWrite(const std::string& p) {
  return ::_open(p.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int OpenAppend(const std::string& p) {
  return ::_open(p.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long WriteSome(int fd, const char* d, std::size_t n) {
  return ::_write(fd, d, static_cast<unsigned>(n));
}
int SyncFd(int fd) {
  return ::_commit(fd);
}
long long SizeOf(int fd) {
  return ::_lseeki64(fd, 0, SEEK_END);
}
int Truncate(int fd, long long n) {
  return ::_chsize_s(fd, n);
}
int OpenScratch(const std::string& p) {
  return ::_open(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
void KeepMode(int, unsigned) {}
void SyncFolder(const std::string&) {}
#else
int OpenWrite(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
}
int OpenAppend(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}
ssize_t WriteSome(int fd, const char* d, std::size_t n) {
  return ::write(fd, d, n);
}
int SyncFd(int fd) {
  return ::fsync(fd);
}
off_t SizeOf(int fd) {
  return ::lseek(fd, 0, SEEK_END);
}
int Truncate(int fd, off_t n) {
  return ::ftruncate(fd, n);
}
int OpenScratch(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}
void KeepMode(int fd, unsigned mode) {
  ::fchmod(fd, static_cast<mode_t>(mode));
}
// Makes renames in the folder durable; a folder that cannot be synced is no
// reason to fail an operation whose files are already in place.
void SyncFolder(const std::string& file) {
  const std::string folder = FolderPart(file);
  const FileHandle fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) ::fsync(fd.get());
}
#endif

// Opens a regular file (or a new one) for appending.
// A file to append to is a regular file, or nothing yet. Not a folder, FIFO
// or device; nor a link that leads nowhere (or in a circle): creating its
// target would give the other file of the pair a partner it never had.
Status CheckAppendTarget(const std::string& path) {
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) {
    if (std::filesystem::is_directory(st)) return FileFailure(path, "open " + path, EISDIR);
    return Failure{MessageKind::Error, "Cannot access file \"" + path + "\". not a regular file.",
                   "open " + path + ": not a regular file"};
  }
  std::error_code lec;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, lec)) &&
      (ec || !std::filesystem::exists(st)))
    return FileFailure(path, "open " + path, ec ? ec.value() : ENOENT);
  return Ok();
}

Result<FileHandle> OpenForAppend(const std::string& path) {
  if (Status s = CheckAppendTarget(path); !s) return s.failure();
  FileHandle fd(OpenAppend(path));
  if (!fd.is_open()) return FileFailure(path, "open " + path, errno);
  return fd;
}

Status WriteAll(int fd, const std::string& path, std::string_view bytes) {
  std::size_t off = 0;
  while (off < bytes.size()) {
    const auto n = WriteSome(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileFailure(path, "write " + path, errno);
    }
    off += static_cast<std::size_t>(n);
  }
  return Ok();
}

Status WriteAllAndSync(int fd, const std::string& path, std::string_view bytes) {
  if (Status s = WriteAll(fd, path, bytes); !s) return s;
  if (SyncFd(fd) != 0) return FileFailure(path, "sync " + path, errno);
  return Ok();
}

// An entry of any kind under that exact name (a symlink counts as itself).
bool Present(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool PresentAsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

Status RenameInto(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) return FileFailure(to, "rename " + from + " to " + to, ec.value());
  return Ok();
}

#ifndef _WIN32
// A replacement holds its scratch files locked from their creation until
// they are renamed or dropped, through a second handle that outlives the
// writing one. A reader that finds scratch files it can lock knows that
// their writer has stopped; one it cannot lock belongs to a writer at work,
// whose files it must leave alone.
FileHandle LockScratch(int fd) {
  FileHandle lock(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (lock.is_open()) ::flock(lock.get(), LOCK_EX);
  return lock;
}

// Takes the lock of a scratch file found at `path`, waiting for it at most
// `waitMs` milliseconds; false when a writer holds it or the file went or
// changed meanwhile (its writer finished). A node that cannot be opened as a
// file (a link, say) has no writer: it is junk.
bool TakeAbandoned(const std::string& path, FileHandle& held, int waitMs) {
  held.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!held.is_open()) return errno != ENOENT;
  for (int waited = 0; ::flock(held.get(), LOCK_EX | LOCK_NB) != 0; ++waited) {
    if (errno != EWOULDBLOCK) break;  // no locks on this file system
    if (waited >= waitMs) return false;
    ::usleep(1000);
  }
  struct stat locked {
  }, now{};
  return ::fstat(held.get(), &locked) == 0 && ::lstat(path.c_str(), &now) == 0 &&
         locked.st_nlink > 0 && locked.st_dev == now.st_dev && locked.st_ino == now.st_ino;
}
#else
FileHandle LockScratch(int) {
  return FileHandle();
}
bool TakeAbandoned(const std::string&, FileHandle&, int) {
  return true;
}
#endif

constexpr std::size_t kWriteBlock = 1 << 20;
constexpr int kLoneIndexWaitMs = 250;

}  // namespace

namespace {

// Writes a packet's new bytes to the open packet file at its end.
using PacketStep = std::function<Status(int fd, const std::string& path)>;

Status AppendUnderJournal(const std::string& packetPath, const std::string& indexPath,
                          const PacketStep& writePacket, std::string_view indexBytes,
                          std::uint64_t* oldPacketSize, DiskSync sync);

std::string AppendJournalPath(const std::string& packetPath) {
  return packetPath + ".$tempadd";
}

#ifndef _WIN32
// The journal of an append under way: the sizes the packet and its index had
// before (or "-" for a file that did not exist) and the index's path. It is
// on the disk before the first byte is appended and gone after the last, and
// its writer holds a lock on it meanwhile; one found unlocked belongs to an
// append that was cut short, which the next opener rolls back.
class AppendJournal {
 public:
  ~AppendJournal() { Finish(); }
  Status Begin(const std::string& packetPath, const std::string& indexPath,
               DiskSync sync = DiskSync::Wait) {
    path_ = AppendJournalPath(packetPath);
    fd_.Reset(OpenScratch(path_));
    if (!fd_.is_open()) {
      const int err = errno;
      path_.clear();
      return FileFailure(packetPath, "create " + AppendJournalPath(packetPath), err);
    }
    ::flock(fd_.get(), LOCK_EX);
    const auto size = [](const std::string& p) {
      const auto n = Present(p) ? FileSize(p) : std::nullopt;
      return n ? std::to_string(*n) : std::string("-");
    };
    const std::string text = size(packetPath) + "\n" + size(indexPath) + "\n" + indexPath + "\n";
    if (Status s = sync == DiskSync::Wait ? WriteAllAndSync(fd_.get(), path_, text)
                                          : WriteAll(fd_.get(), path_, text);
        !s) {
      Finish();
      return s;
    }
    if (sync == DiskSync::Wait) SyncFolder(path_);
    return Ok();
  }
  // The append is whole (or undone): the journal goes, then the lock.
  void Finish() {
    if (!path_.empty()) std::remove(path_.c_str());
    path_.clear();
    fd_.Reset();
  }

 private:
  std::string path_;
  FileHandle fd_;
};

// Cuts a file back to `sizeText` bytes, or removes it when it did not exist.
void RollBack(const std::string& path, const std::string& sizeText) {
  if (sizeText == "-") {
    std::remove(path.c_str());
    return;
  }
  const auto want = std::stoull(sizeText);
  const auto now = FileSize(path);
  if (now && *now > want) {
    std::error_code ec;
    std::filesystem::resize_file(path, want, ec);
  }
}

void RecoverAppend(const std::string& packetPath) {
  const std::string journal = AppendJournalPath(packetPath);
  if (!Present(journal)) return;
  const FileHandle journalFile(::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!journalFile.is_open()) return;
  const int fd = journalFile.get();
  struct stat st {};
  // Locked: its append is under way. Unlinked meanwhile: it has finished.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) return;
  std::string text(512, '\0');
  const auto n = ::read(fd, text.data(), text.size());
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  std::vector<std::string> lines;
  for (std::size_t from = 0, nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
    lines.push_back(text.substr(from, nl - from));
  const auto isSize = [](const std::string& t) {
    return t == "-" ||
           (!t.empty() && t.size() < 20 && t.find_first_not_of("0123456789") == std::string::npos);
  };
  // A journal cut short before its text was whole was written before any
  // append began: there is nothing to undo.
  if (lines.size() == 3 && isSize(lines[0]) && isSize(lines[1])) {
    RollBack(packetPath, lines[0]);
    RollBack(lines[2], lines[1]);
  }
  std::remove(journal.c_str());
}
#else
class AppendJournal {
 public:
  Status Begin(const std::string&, const std::string&, DiskSync = DiskSync::Wait) { return Ok(); }
  void Finish() {}
};
void RecoverAppend(const std::string&) {}
#endif

}  // namespace

Status AppendToPacket(const std::string& packetPath, const std::string& indexPath,
                      std::string_view packetBytes, std::string_view indexBytes,
                      std::uint64_t* oldPacketSize) {
  return AppendUnderJournal(
      packetPath, indexPath,
      [packetBytes](int fd, const std::string& path) { return WriteAll(fd, path, packetBytes); },
      indexBytes, oldPacketSize, DiskSync::Wait);
}

namespace {

// The packet bytes first, then the index entries; a failure cuts both files
// back to their sizes before, so that no entry points at missing bytes.
Status AppendBoth(const std::string& packetPath, const std::string& indexPath,
                  const PacketStep& writePacket, std::string_view indexBytes,
                  std::uint64_t* oldPacketSize, DiskSync sync) {
  if (Status s = CheckAppendTarget(packetPath); !s) return s;
  // Not opened for appending: the system's copy of a range writes at the
  // file position, which the size query below places at the end.
  std::optional<FileHandle> packet(std::in_place, OpenWrite(packetPath));
  const int pfd = packet->get();
  if (pfd < 0) return FileFailure(packetPath, "open " + packetPath, errno);
  const auto before = SizeOf(pfd);
  if (before < 0) return FileFailure(packetPath, "size of " + packetPath, errno);
  if (oldPacketSize) *oldPacketSize = static_cast<std::uint64_t>(before);
  Status written = writePacket(pfd, packetPath);
  if (written && sync == DiskSync::Wait && SyncFd(pfd) != 0)
    written = FileFailure(packetPath, "sync " + packetPath, errno);
  if (!written) {
    Truncate(pfd, before);  // the bytes no entry points at are dropped again
    return written;
  }
  Result<FileHandle> index = OpenForAppend(indexPath);
  if (!index) {
    Truncate(pfd, before);
    return index.failure();
  }
  const int ifd = index->get();
  const auto indexBefore = SizeOf(ifd);
  Status s = WriteAll(ifd, indexPath, indexBytes);
  if (s && sync == DiskSync::Wait && SyncFd(ifd) != 0)
    s = FileFailure(indexPath, "sync " + indexPath, errno);
  if (!s) {
    if (indexBefore >= 0) Truncate(ifd, indexBefore);
    Truncate(pfd, before);
  }
  const int icErr = index->Close();
  const int pcErr = packet->Close();
  if (!s) return s;
  if (icErr != 0) return FileFailure(indexPath, "close " + indexPath, icErr);
  if (pcErr != 0) return FileFailure(packetPath, "close " + packetPath, pcErr);
  return Ok();
}

Status AppendUnderJournal(const std::string& packetPath, const std::string& indexPath,
                          const PacketStep& writePacket, std::string_view indexBytes,
                          std::uint64_t* oldPacketSize, DiskSync sync) {
  if (Status s = RecoverPacketReplacement(packetPath); !s) return s;
  const bool packetExisted = Present(packetPath);
  const bool indexExisted = Present(indexPath);
  AppendJournal journal;
  if (Status s = journal.Begin(packetPath, indexPath, sync); !s) return s;
  Status s = AppendBoth(packetPath, indexPath, writePacket, indexBytes, oldPacketSize, sync);
  if (!s) {
    // What the append created goes again.
    if (!packetExisted) std::remove(packetPath.c_str());
    if (!indexExisted) std::remove(indexPath.c_str());
  }
  journal.Finish();
  return s;
}

}  // namespace

std::string PacketScratchPath(const std::string& packetPath) {
  return packetPath + ".$tempzup";
}

std::string IndexScratchPath(const std::string& packetPath) {
  return packetPath + ".$tempidx";
}

Status RecoverPacketReplacement(const std::string& packetPath) {
  RecoverAppend(packetPath);
  const std::string zs = PacketScratchPath(packetPath);
  const std::string is = IndexScratchPath(packetPath);
  const bool z = Present(zs);
  const bool i = Present(is);
  if (!z && !i) return Ok();
  // Scratch files still locked belong to a writer at work. With both there
  // it is still writing them, which may take long: the old pair stands. A
  // lone index scratch file is locked only for the moment the writer needs
  // to rename it or, after a failure, to drop it: wait for that.
  FileHandle packetLock, indexLock;
  if (z && !TakeAbandoned(zs, packetLock, 0)) return Ok();
  if (i && !TakeAbandoned(is, indexLock, z ? 0 : kLoneIndexWaitMs)) return Ok();
  if (z) {
    // The packet was never replaced: the old pair is whole.
    std::remove(zs.c_str());
    if (i) std::remove(is.c_str());
    return Ok();
  }
  // The packet is new already; its index follows it.
  if (!PresentAsRegularFile(is)) {
    std::remove(is.c_str());
    return Ok();
  }
  const std::string indexPath = IndexPathForWriting(packetPath);
  if (Status s = RenameInto(is, indexPath); !s) return s;
  SyncFolder(indexPath);
  return Ok();
}

// PacketReplacement

struct PacketReplacement::Scratch {
  std::string path;    // the scratch file
  std::string target;  // what it replaces
  FileHandle fd;
  FileHandle lock;  // held until the file is renamed or dropped
  bool existed = false;
  unsigned mode = 0644;
  std::string pending;
  std::optional<Failure> failed;

  ~Scratch() { Drop(); }
  void Close() { fd.Reset(); }
  void Drop() {
    Close();
    if (!path.empty()) std::remove(path.c_str());
    path.clear();
    lock.Reset();
  }
  Status Flush() {
    std::size_t off = 0;
    while (off < pending.size()) {
      const auto n = WriteSome(fd.get(), pending.data() + off, pending.size() - off);
      if (n < 0) {
        if (errno == EINTR) continue;
        failed = FileFailure(target, "write " + path, errno);
        break;
      }
      off += static_cast<std::size_t>(n);
    }
    pending.clear();
    if (failed) return *failed;
    return Ok();
  }
  Status Write(std::string_view bytes) {
    if (failed) return *failed;
    if (!fd.is_open()) return FileFailure(target, "write " + path, EBADF);
    pending.append(bytes);
    if (pending.size() >= kWriteBlock) return Flush();
    return Ok();
  }
};

PacketReplacement::PacketReplacement(std::string packetPath, std::string indexPath,
                                     const FaultPlan* faults)
    : packetPath_(std::move(packetPath)), indexPath_(std::move(indexPath)), faults_(faults) {}

PacketReplacement::~PacketReplacement() {
  Abandon();
}

FaultAction PacketReplacement::Fault(ReplaceStep step) const {
  return faults_ && *faults_ ? (*faults_)(step) : FaultAction::None;
}

void PacketReplacement::Abandon() {
  if (crashed_) {
    // A simulated kill leaves everything as it stands, open files aside.
    if (packet_) packet_->Close(), packet_->path.clear();
    if (index_) index_->Close(), index_->path.clear();
  }
  packet_.reset();
  index_.reset();
}

Status PacketReplacement::Begin() {
  Abandon();
  crashed_ = false;
  if (Status s = RecoverPacketReplacement(packetPath_); !s) return s;
  // The packet's scratch file is made first: a lone index scratch file then
  // always means that the packet has been renamed.
  const struct {
    std::unique_ptr<Scratch>* slot;
    const std::string* target;
    std::string path;
    ReplaceStep step;
  } files[] = {
      {&packet_, &packetPath_, PacketScratchPath(packetPath_), ReplaceStep::CreatePacketScratch},
      {&index_, &indexPath_, IndexScratchPath(packetPath_), ReplaceStep::CreateIndexScratch},
  };
  for (const auto& f : files) {
    auto sc = std::make_unique<Scratch>();
    sc->target = *f.target;
    std::error_code ec;
    const auto st = std::filesystem::status(*f.target, ec);
    if (!ec && std::filesystem::exists(st)) {
      // Renaming over a folder, a device or a FIFO would replace the node.
      if (!std::filesystem::is_regular_file(st)) {
        Abandon();
        return FileFailure(*f.target, "replace " + *f.target,
                           std::filesystem::is_directory(st) ? EISDIR : EINVAL);
      }
      sc->existed = true;
      sc->mode = static_cast<unsigned>(st.permissions()) & 07777;
    }
    const FaultAction fa = Fault(f.step);
    sc->fd.Reset(fa == FaultAction::None ? OpenScratch(f.path) : -1);
    if (!sc->fd.is_open()) {
      const int err = fa == FaultAction::None ? errno : EIO;
      crashed_ = fa == FaultAction::Crash;
      Abandon();
      return FileFailure(*f.target, "create " + f.path, err);
    }
    sc->lock = LockScratch(sc->fd.get());
    sc->path = f.path;
    *f.slot = std::move(sc);
  }
  return Ok();
}

Status PacketReplacement::WritePacket(std::string_view bytes) {
  if (!packet_) return FileFailure(packetPath_, "write to a replacement not begun", EBADF);
  if (const FaultAction fa = Fault(ReplaceStep::WritePacket); fa != FaultAction::None) {
    crashed_ = fa == FaultAction::Crash;
    packet_->failed = FileFailure(packetPath_, "write " + packet_->path, ENOSPC);
    return *packet_->failed;
  }
  return packet_->Write(bytes);
}

Status PacketReplacement::WriteIndex(std::string_view bytes) {
  if (!index_) return FileFailure(indexPath_, "write to a replacement not begun", EBADF);
  if (const FaultAction fa = Fault(ReplaceStep::WriteIndex); fa != FaultAction::None) {
    crashed_ = fa == FaultAction::Crash;
    index_->failed = FileFailure(indexPath_, "write " + index_->path, ENOSPC);
    return *index_->failed;
  }
  return index_->Write(bytes);
}

Status PacketReplacement::Commit() {
  if (!packet_ || !index_)
    return FileFailure(packetPath_, "commit of a replacement not begun", EBADF);
  auto stop = [this](Failure f) -> Status {
    Abandon();
    return f;
  };
  if (crashed_) return stop(FileFailure(packetPath_, "replacement stopped", EIO));
  const std::pair<Scratch*, ReplaceStep> syncs[] = {{packet_.get(), ReplaceStep::SyncPacket},
                                                    {index_.get(), ReplaceStep::SyncIndex}};
  for (const auto& [sc, step] : syncs) {
    if (!sc->failed) sc->Flush();
    if (sc->failed) return stop(*sc->failed);
    const FaultAction fa = Fault(step);
    crashed_ = fa == FaultAction::Crash;
    // Save errno at each step: a full disk often shows only at the sync or close.
    if (fa != FaultAction::None || SyncFd(sc->fd.get()) != 0)
      return stop(
          FileFailure(sc->target, "sync " + sc->path, fa != FaultAction::None ? ENOSPC : errno));
    if (sc->existed) KeepMode(sc->fd.get(), sc->mode);
    if (const int err = sc->fd.Close(); err != 0)
      return stop(FileFailure(sc->target, "close " + sc->path, err));
  }

  if (const FaultAction fa = Fault(ReplaceStep::RenamePacket); fa != FaultAction::None) {
    crashed_ = fa == FaultAction::Crash;
    return stop(FileFailure(packetPath_, "rename " + packet_->path, EIO));
  }
  if (Status s = RenameInto(packet_->path, packetPath_); !s) return stop(s.failure());
  packet_->path.clear();

  // From here on the packet is new: the index must follow it, now or at the
  // next open.
  const FaultAction fa = Fault(ReplaceStep::RenameIndex);
  if (fa != FaultAction::None) {
    crashed_ = fa == FaultAction::Crash;
    if (!crashed_) index_->path.clear();  // kept for RecoverPacketReplacement
    Abandon();
    return FileFailure(indexPath_, "rename " + IndexScratchPath(packetPath_), EIO);
  }
  Status s = RenameInto(index_->path, indexPath_);
  if (!s && !Present(index_->path) && Present(indexPath_)) s = Ok();  // completed by a reader
  index_->path.clear();
  Abandon();
  SyncFolder(packetPath_);
  return s;
}

RemovedFiles RemovePacketFiles(const std::string& packetPath, const std::string& indexPath) {
  RemovedFiles out;
  RecoverPacketReplacement(packetPath);
  const std::pair<const std::string*, bool*> files[] = {{&packetPath, &out.packet},
                                                        {&indexPath, &out.index}};
  // A folder, FIFO or device under either name is no packet file: nothing is
  // deleted then. A link is deleted itself, never what it points at.
  for (const auto& [path, removed] : files) {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(*path, ec).type();
    if (type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular &&
        type != std::filesystem::file_type::symlink) {
      out.failure = type == std::filesystem::file_type::directory
                        ? FileErrorText(*path, EISDIR)
                        : "Cannot access file \"" + *path + "\". not a regular file.";
      return out;
    }
  }
  for (const auto& [path, removed] : files) {
    std::error_code ec;
    if (!Present(*path)) continue;
    if (std::filesystem::remove(*path, ec)) {
      *removed = true;
    } else if (out.failure.empty()) {
      out.failure = FileErrorText(*path, ec ? ec.value() : EIO);
    }
  }
  return out;
}

Status AppendToPacket(const std::string& packetPath, const std::string& indexPath,
                      const FileRange& packetBytes, std::string_view indexBytes,
                      std::uint64_t* oldPacketSize, DiskSync sync) {
  return AppendUnderJournal(
      packetPath, indexPath,
      [&packetBytes](int fd, const std::string& path) {
        return CopyRangeTo(packetBytes, fd, path);
      },
      indexBytes, oldPacketSize, sync);
}

}  // namespace zup
