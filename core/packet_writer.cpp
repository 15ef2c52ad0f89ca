#include "core/packet_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include "core/atomic_file.h"
#include "core/checksum.h"
#include "core/file_handle.h"
#include "core/files.h"
#include "core/packet_journal.h"

namespace fs = std::filesystem;

namespace zup {

namespace {

#ifdef _WIN32
int OpenWrite(const std::string& p) {
  return ::_open(p.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int OpenAppend(const std::string& p) {
  return ::_open(p.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int OpenNew(const std::string& p) {
  return ::_open(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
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
void SyncFolder(const std::string&) {}
#else
int OpenWrite(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
}
int OpenAppend(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}
int OpenNew(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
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
// Makes renames in the folder durable; a folder that cannot be synced is no
// reason to fail an operation whose files are already in place.
void SyncFolder(const std::string& file) {
  const std::string folder = FolderPart(file);
  const FileHandle fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) ::fsync(fd.get());
}
#endif

FaultAction FaultAt(const FaultPlan* faults, ReplaceStep step) {
  return faults && *faults ? (*faults)(step) : FaultAction::None;
}

// A file to append to is a regular file, or nothing yet. Not a folder, FIFO
// or device; nor a link that leads nowhere (or in a circle): creating its
// target would give the other file of the pair a partner it never had.
Status CheckAppendTarget(const std::string& path) {
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (!ec && fs::exists(st) && !fs::is_regular_file(st)) {
    Failure f = fs::is_directory(st)
                    ? FileFailure(path, "open " + path, EISDIR)
                    : Failure{MessageKind::Error,
                              "Cannot access file \"" + path + "\". not a regular file.",
                              "open " + path + ": not a regular file"};
    f.cause = FailureCause::NotOpened;
    f.file = path;
    return f;
  }
  std::error_code lec;
  if (fs::is_symlink(fs::symlink_status(path, lec)) && (ec || !fs::exists(st))) {
    Failure f = FileFailure(path, "open " + path, ec ? ec.value() : ENOENT);
    f.cause = FailureCause::NotOpened;
    return f;
  }
  return Ok();
}

Failure NotOpened(const std::string& path, int err) {
  Failure f = FileFailure(path, "open " + path, err);
  f.cause = FailureCause::NotOpened;
  return f;
}

Status WriteAll(int fd, const std::string& path, std::string_view bytes) {
  if (const int err = WriteFully(fd, bytes.data(), bytes.size()); err != 0)
    return FileFailure(path, "write " + path, err);
  return Ok();
}

bool Present(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// A journal file: created where none is (the change's recovery made room),
// written, and synced unless the caller leaves that to the system.
class JournalFile {
 public:
  JournalFile(std::string packetPath, std::string path)
      : packetPath_(std::move(packetPath)), path_(std::move(path)) {}
  ~JournalFile() { Drop(); }
  // A crash writes `kept` bytes of it and stops there, as a kill would.
  Status Write(std::string_view record, DiskSync sync, FaultAction fault,
               std::size_t kept = std::string_view::npos) {
    if (!fd_.is_open()) {
      fd_.Reset(fault == FaultAction::Fail ? -1 : OpenNew(path_));
      if (!fd_.is_open()) {
        const int err = fault == FaultAction::Fail ? EIO : errno;
        const std::string name = journalName();
        path_.clear();
        return FileFailure(packetPath_, "create " + name, err);
      }
      created_ = true;
    }
    if (fault == FaultAction::Crash) {
      WriteFully(fd_.get(), record.data(), std::min(kept, record.size()));
      Leave();
      return FileFailure(packetPath_, "journal " + journalName() + " stopped", EIO);
    }
    if (fault == FaultAction::Fail) return FileFailure(packetPath_, "write " + path_, ENOSPC);
    if (Status s = WriteAll(fd_.get(), path_, record); !s) return s;
    if (sync == DiskSync::Wait) {
      if (SyncFd(fd_.get()) != 0) return FileFailure(packetPath_, "sync " + path_, errno);
      SyncFolder(path_);
    }
    return Ok();
  }
  // The change is whole, or undone: the journal goes.
  Status Drop() {
    fd_.Reset();
    if (!created_ || path_.empty()) return Ok();
    created_ = false;
    std::error_code ec;
    fs::remove(path_, ec);
    if (ec) return FileFailure(packetPath_, "remove " + path_, ec.value());
    return Ok();
  }
  void Leave() {
    fd_.Reset();
    created_ = false;
  }

 private:
  std::string journalName() const { return FileNamePart(path_); }
  std::string packetPath_, path_;
  FileHandle fd_;
  bool created_ = false;
};

using PacketStep = std::function<Status(int fd, const std::string& path)>;

// The packet bytes first, then the index entries; a failure cuts both files
// back to their sizes before, so that no entry points at missing bytes.
Status AppendBoth(const std::string& packetPath, const std::string& indexPath,
                  std::uint64_t packetBefore, const PacketStep& writePacket,
                  std::string_view indexBytes, DiskSync sync, const FaultPlan* faults,
                  bool& crashed) {
  // Not opened for appending: the system's copy of a range writes at the
  // file position, which the size query below places at the end.
  std::optional<FileHandle> packet(std::in_place, OpenWrite(packetPath));
  const int pfd = packet->get();
  if (pfd < 0) return NotOpened(packetPath, errno);
  const auto before = SizeOf(pfd);
  if (before < 0) return FileFailure(packetPath, "size of " + packetPath, errno);
  if (static_cast<std::uint64_t>(before) != packetBefore)
    return FileFailure(packetPath, "size of " + packetPath + " changed under the lock", EAGAIN);
  Status written = Ok();
  if (const FaultAction fa = FaultAt(faults, ReplaceStep::AppendPacket); fa != FaultAction::None) {
    if (fa == FaultAction::Crash) {
      crashed = true;
      WriteAll(pfd, packetPath, "half a snippet");
      return FileFailure(packetPath, "append stopped", EIO);
    }
    written = FileFailure(packetPath, "write " + packetPath, ENOSPC);
  } else {
    written = writePacket(pfd, packetPath);
  }
  if (written && sync == DiskSync::Wait && SyncFd(pfd) != 0)
    written = FileFailure(packetPath, "sync " + packetPath, errno);
  if (!written) {
    Truncate(pfd, before);  // the bytes no entry points at are dropped again
    return written;
  }
  if (Status s = CheckAppendTarget(indexPath); !s) {
    Truncate(pfd, before);
    return s;
  }
  FileHandle index(OpenAppend(indexPath));
  if (!index.is_open()) {
    const int err = errno;
    Truncate(pfd, before);
    return NotOpened(indexPath, err);
  }
  const int ifd = index.get();
  const auto indexBefore = SizeOf(ifd);
  Status s = Ok();
  if (const FaultAction fa = FaultAt(faults, ReplaceStep::AppendIndex); fa != FaultAction::None) {
    if (fa == FaultAction::Crash) {
      crashed = true;
      WriteAll(ifd, indexPath, indexBytes.substr(0, indexBytes.size() / 2));
      return FileFailure(indexPath, "append stopped", EIO);
    }
    s = FileFailure(indexPath, "write " + indexPath, ENOSPC);
  } else {
    s = WriteAll(ifd, indexPath, indexBytes);
  }
  if (s && sync == DiskSync::Wait && SyncFd(ifd) != 0)
    s = FileFailure(indexPath, "sync " + indexPath, errno);
  if (!s) {
    if (indexBefore >= 0) Truncate(ifd, indexBefore);
    Truncate(pfd, before);
  }
  const int icErr = index.Close();
  const int pcErr = packet->Close();
  if (!s) return s;
  if (icErr != 0) return FileFailure(indexPath, "close " + indexPath, icErr);
  if (pcErr != 0) return FileFailure(packetPath, "close " + packetPath, pcErr);
  return Ok();
}

Status AppendUnderJournal(const PacketChange& change, std::uint64_t addedBytes,
                          const PacketStep& writePacket, std::string_view indexBytes,
                          std::uint64_t* oldPacketSize, DiskSync sync, const FaultPlan* faults) {
  const std::string& packetPath = change.packetPath();
  const std::string& indexPath = change.indexPath();
  if (Status s = CheckAppendTarget(packetPath); !s) return s;
  const auto packetMark = journal::MarkOf(packetPath);
  if (!packetMark) return NotOpened(packetPath, EIO);
  const auto indexMark = journal::MarkOf(indexPath);
  if (!indexMark) return NotOpened(indexPath, EIO);
  if (oldPacketSize) *oldPacketSize = packetMark->size;

  journal::Record r;
  r.kind = journal::Kind::Append;
  r.packetName = journal::PacketNameOf(packetPath);
  r.before[0] = *packetMark;
  r.before[1] = *indexMark;
  r.afterSize[0] = packetMark->size + addedBytes;
  r.afterSize[1] = indexMark->size + indexBytes.size();
  r.entries.assign(indexBytes);
  JournalFile journal(packetPath, AppendJournalPath(packetPath));
  // A kill there leaves the journal whole, the files as before.
  if (Status s =
          journal.Write(journal::Compose(r), sync, FaultAt(faults, ReplaceStep::AppendJournal));
      !s)
    return s;
  bool crashed = false;
  Status s = AppendBoth(packetPath, indexPath, packetMark->size, writePacket, indexBytes, sync,
                        faults, crashed);
  if (crashed) {
    journal.Leave();
    return s;
  }
  if (!s) {
    // What the append created goes again.
    if (!packetMark->exists) std::remove(packetPath.c_str());
    if (!indexMark->exists) std::remove(indexPath.c_str());
  }
  if (const FaultAction fa = FaultAt(faults, ReplaceStep::DropAppendJournal);
      s && fa != FaultAction::None) {
    if (fa == FaultAction::Crash) journal.Leave();
    return FileFailure(packetPath, "remove " + AppendJournalPath(packetPath), EIO);
  }
  if (Status dropped = journal.Drop(); s && !dropped) return dropped;
  return s;
}

}  // namespace

Status AppendToPacket(const PacketChange& change, std::string_view packetBytes,
                      std::string_view indexBytes, std::uint64_t* oldPacketSize,
                      const FaultPlan* faults) {
  return AppendUnderJournal(
      change, packetBytes.size(),
      [packetBytes](int fd, const std::string& path) { return WriteAll(fd, path, packetBytes); },
      indexBytes, oldPacketSize, DiskSync::Wait, faults);
}

Status AppendToPacket(const PacketChange& change, const FileRange& packetBytes,
                      std::string_view indexBytes, std::uint64_t* oldPacketSize, DiskSync sync) {
  return AppendUnderJournal(
      change, packetBytes.length,
      [&packetBytes](int fd, const std::string& path) {
        return CopyRangeTo(packetBytes, fd, path);
      },
      indexBytes, oldPacketSize, sync, nullptr);
}

// PacketReplacement

struct PacketReplacement::State {
  const PacketChange* change;
  const FaultPlan* faults;
  AtomicFile packet, index;
  StreamChecksum packetSum, indexSum;
  std::optional<JournalFile> journal;
  journal::Record record;
  std::optional<Failure> failed;
  bool begun = false;
  bool crashed = false;

  FaultAction Fault(ReplaceStep step) const { return FaultAt(faults, step); }
  // A simulated kill leaves everything as it stands, open files aside.
  void Crash() {
    crashed = true;
    index.Leave();
    packet.Leave();
    if (journal) journal->Leave();
  }
  void Drop() {
    if (crashed) return;
    index.Abandon();  // first: a lone index scratch file means a renamed packet
    packet.Abandon();
    if (journal) journal->Drop();
    journal.reset();
    begun = false;
  }
};

PacketReplacement::PacketReplacement(const PacketChange& change, const FaultPlan* faults)
    : s_(std::make_unique<State>()) {
  s_->change = &change;
  s_->faults = faults;
}

PacketReplacement::~PacketReplacement() {
  Abandon();
}

void PacketReplacement::Abandon() {
  s_->Drop();
}

Status PacketReplacement::Begin() {
  State& s = *s_;
  s.Drop();
  s.crashed = false;
  s.failed.reset();
  s.packetSum = {};
  s.indexSum = {};
  const std::string& packetPath = s.change->packetPath();
  const std::string& indexPath = s.change->indexPath();
  const auto packetMark = journal::MarkOf(packetPath);
  const auto indexMark = journal::MarkOf(indexPath);
  if (!packetMark) return NotOpened(packetPath, EIO);
  if (!indexMark) return NotOpened(indexPath, EIO);
  s.record = {};
  s.record.kind = journal::Kind::Begun;
  s.record.packetName = journal::PacketNameOf(packetPath);
  s.record.before[0] = *packetMark;
  s.record.before[1] = *indexMark;
  // Refused before the journal: a folder or device in the place of either.
  for (const std::string* target : {&packetPath, &indexPath}) {
    std::error_code ec;
    const auto st = fs::status(*target, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st))
      return FileFailure(*target, "replace " + *target, fs::is_directory(st) ? EISDIR : EINVAL);
  }
  s.journal.emplace(packetPath, ChangeJournalPath(packetPath));
  if (const FaultAction fa = s.Fault(ReplaceStep::BeginJournal); fa == FaultAction::Crash) {
    // Killed between creating the journal and writing it: an empty file.
    s.journal->Write(journal::Compose(s.record), DiskSync::Leave, fa, 0);
    s.Crash();
    return FileFailure(packetPath, "journal stopped", EIO);
  } else if (Status w = s.journal->Write(journal::Compose(s.record), DiskSync::Wait, fa); !w) {
    s.journal.reset();
    return w;
  }
  s.begun = true;
  // The packet's scratch file is made first: a lone index scratch file then
  // always means that the packet has been renamed.
  const struct {
    AtomicFile* file;
    const std::string* target;
    std::string path;
    ReplaceStep step;
  } files[] = {
      {&s.packet, &packetPath, PacketScratchPath(packetPath), ReplaceStep::CreatePacketScratch},
      {&s.index, &indexPath, IndexScratchPath(packetPath), ReplaceStep::CreateIndexScratch},
  };
  for (const auto& f : files) {
    const FaultAction fa = s.Fault(f.step);
    Status opened = fa == FaultAction::None ? f.file->OpenNamed(*f.target, f.path)
                                            : FileFailure(*f.target, "create " + f.path, EIO);
    if (!opened) {
      if (fa == FaultAction::Crash)
        s.Crash();
      else
        s.Drop();
      return opened;
    }
  }
  return Ok();
}

Status PacketReplacement::WritePacket(std::string_view bytes) {
  State& s = *s_;
  const std::string& packetPath = s.change->packetPath();
  if (!s.begun) return FileFailure(packetPath, "write to a replacement not begun", EBADF);
  if (s.failed) return *s.failed;
  if (const FaultAction fa = s.Fault(ReplaceStep::WritePacket); fa != FaultAction::None) {
    s.failed = FileFailure(packetPath, "write " + PacketScratchPath(packetPath), ENOSPC);
    if (fa == FaultAction::Crash) s.Crash();
    return *s.failed;
  }
  s.packetSum.Add(bytes);
  if (Status w = s.packet.Write(bytes); !w) s.failed = w.failure();
  return s.failed ? Status(*s.failed) : Ok();
}

Status PacketReplacement::WriteIndex(std::string_view bytes) {
  State& s = *s_;
  const std::string& indexPath = s.change->indexPath();
  if (!s.begun) return FileFailure(indexPath, "write to a replacement not begun", EBADF);
  if (s.failed) return *s.failed;
  if (const FaultAction fa = s.Fault(ReplaceStep::WriteIndex); fa != FaultAction::None) {
    s.failed = FileFailure(indexPath, "write " + IndexScratchPath(s.change->packetPath()), ENOSPC);
    if (fa == FaultAction::Crash) s.Crash();
    return *s.failed;
  }
  s.indexSum.Add(bytes);
  if (Status w = s.index.Write(bytes); !w) s.failed = w.failure();
  return s.failed ? Status(*s.failed) : Ok();
}

Status PacketReplacement::Commit() {
  State& s = *s_;
  const std::string& packetPath = s.change->packetPath();
  const std::string& indexPath = s.change->indexPath();
  if (!s.begun) return FileFailure(packetPath, "commit of a replacement not begun", EBADF);
  auto stop = [&s](Failure f) -> Status {
    s.Drop();
    return f;
  };
  if (s.crashed) return FileFailure(packetPath, "replacement stopped", EIO);
  if (s.failed) return stop(*s.failed);
  const std::pair<AtomicFile*, ReplaceStep> syncs[] = {{&s.packet, ReplaceStep::SyncPacket},
                                                       {&s.index, ReplaceStep::SyncIndex}};
  for (const auto& [file, step] : syncs) {
    if (const FaultAction fa = s.Fault(step); fa != FaultAction::None) {
      Failure f = FileFailure(file->target(), "sync " + file->scratch_path(), ENOSPC);
      if (fa == FaultAction::Crash) {
        s.Crash();
        return f;
      }
      return stop(f);
    }
    // A full disk often shows only at the sync or close.
    if (Status fin = file->Finish(DiskSync::Wait); !fin) return stop(fin.failure());
  }

  journal::Record ready = s.record;
  ready.kind = journal::Kind::Ready;
  ready.afterSize[0] = FileSize(PacketScratchPath(packetPath)).value_or(0);
  ready.afterSize[1] = FileSize(IndexScratchPath(packetPath)).value_or(0);
  ready.afterSum[0] = s.packetSum.Value();
  ready.afterSum[1] = s.indexSum.Value();
  if (const FaultAction fa = s.Fault(ReplaceStep::ReadyJournal); fa == FaultAction::Crash) {
    const std::string text = journal::Compose(ready);
    s.journal->Write(text, DiskSync::Leave, fa, text.size() / 2);  // the second record torn
    s.Crash();
    return FileFailure(packetPath, "journal stopped", EIO);
  } else if (Status w = s.journal->Write(journal::Compose(ready), DiskSync::Wait, fa); !w) {
    return stop(w.failure());
  }

  if (const FaultAction fa = s.Fault(ReplaceStep::RenamePacket); fa != FaultAction::None) {
    Failure f = FileFailure(packetPath, "rename " + PacketScratchPath(packetPath), EIO);
    if (fa == FaultAction::Crash) {
      s.Crash();
      return f;
    }
    return stop(f);
  }
  if (Status r = s.packet.Commit(); !r) return stop(r.failure());

  // From here on the packet is new: the index must follow it, now or at the
  // next change.
  if (const FaultAction fa = s.Fault(ReplaceStep::RenameIndex); fa != FaultAction::None) {
    s.Crash();  // a failure leaves the same as a kill: the journal says what to do
    s.crashed = fa == FaultAction::Crash;
    s.begun = false;
    return FileFailure(indexPath, "rename " + IndexScratchPath(packetPath), EIO);
  }
  std::error_code ec;
  fs::rename(s.index.scratch_path(), indexPath, ec);
  if (ec) {
    // Left for the next change, which the journal tells to finish it.
    s.Crash();
    s.crashed = false;
    s.begun = false;
    return FileFailure(indexPath, "rename " + IndexScratchPath(packetPath) + " to " + indexPath,
                       ec.value());
  }
  s.index.Leave();
  SyncFolder(packetPath);
  if (const FaultAction fa = s.Fault(ReplaceStep::DropJournal); fa != FaultAction::None) {
    s.Crash();
    s.crashed = fa == FaultAction::Crash;
    s.begun = false;
    return FileFailure(packetPath, "remove " + ChangeJournalPath(packetPath), EIO);
  }
  Status dropped = s.journal->Drop();
  s.journal.reset();
  s.begun = false;
  return dropped;
}

RemovedFiles RemovePacketFiles(const PacketChange& change) {
  RemovedFiles out;
  const std::string& packetPath = change.packetPath();
  const std::string indexPath = FileExists(change.indexPath())
                                    ? change.indexPath()
                                    : ResolvePath(IndexPathOf(packetPath), "");
  const std::pair<const std::string*, bool*> files[] = {{&packetPath, &out.packet},
                                                        {&indexPath, &out.index}};
  // A folder, FIFO or device under either name is no packet file: nothing is
  // deleted then. A link is deleted itself, never what it points at.
  for (const auto& [path, removed] : files) {
    std::error_code ec;
    const auto type = fs::symlink_status(*path, ec).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular &&
        type != fs::file_type::symlink) {
      out.failure =
          type == fs::file_type::directory
              ? FileFailure(*path, "delete " + *path, EISDIR)
              : Failure{MessageKind::Error,
                        "Cannot access file \"" + *path + "\". not a regular file.",
                        "delete " + *path + ": not a regular file", FailureCause::Other, *path};
      return out;
    }
  }
  for (const auto& [path, removed] : files) {
    std::error_code ec;
    if (!Present(*path)) continue;
    if (fs::remove(*path, ec)) {
      *removed = true;
    } else if (!out.failure) {
      out.failure = FileFailure(*path, "delete " + *path, ec ? ec.value() : EIO);
    }
  }
  return out;
}

Status RecoverPacket(const std::string& packetPath) {
  Result<PacketChange> change = PacketChange::Begin(packetPath);
  if (!change) return change.failure();
  return Ok();
}

}  // namespace zup
