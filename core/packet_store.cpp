#include "core/packet_store.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/file_handle.h"
#include "core/files.h"
#include "core/packet_journal.h"
#include "core/records.h"
#include "core/text.h"

namespace fs = std::filesystem;

namespace zup {

std::string AppendJournalPath(const std::string& packetPath) {
  return packetPath + ".$tempadd";
}
std::string ChangeJournalPath(const std::string& packetPath) {
  return packetPath + ".$tempjnl";
}
std::string PacketScratchPath(const std::string& packetPath) {
  return packetPath + ".$tempzup";
}
std::string IndexScratchPath(const std::string& packetPath) {
  return packetPath + ".$tempidx";
}
// One lock whatever the case the packet's name is written in.
std::string PacketLockPath(const std::string& packetPath) {
  return JoinPath(FolderPart(packetPath), UpperAZ(FileNamePart(packetPath)) + ".$templck");
}

namespace {

std::mutex& NoticeMutex() {
  static std::mutex m;
  return m;
}
PacketWaitNotice& Notice() {
  static PacketWaitNotice n;
  return n;
}
std::atomic<long long> waitLimitMs{10000};

void NotifyWaiting(const std::string& packetPath) {
  PacketWaitNotice n;
  {
    const std::lock_guard<std::mutex> g(NoticeMutex());
    n = Notice();
  }
  if (n) n(FileNamePart(packetPath));
}

Failure InUse(const std::string& packetPath) {
  Failure f{
      MessageKind::Warning, PacketInUseText(FileNamePart(packetPath)),
      "waited " + std::to_string(waitLimitMs.load()) + " ms for " + PacketLockPath(packetPath)};
  f.cause = FailureCause::InUse;
  f.file = packetPath;
  return f;
}

// A file beside the packet under one of its changes' names that no change
// of it made.
Failure NotWrittenByAChange(const std::string& packetPath, const std::string& file) {
  Failure f{MessageKind::Warning,
            FileNamePart(packetPath) + " cannot be changed while " + FileNamePart(file) +
                " lies beside it: no change of this packet wrote it.\nMove it elsewhere or "
                "delete it, then try again; nothing was changed.",
            "not written by a change of this packet: " + file};
  f.cause = FailureCause::Leftover;
  f.file = file;
  return f;
}

// An entry of any kind under that exact name (a link counts as itself).
bool Present(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool IsPlainFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

void SyncFolderOf(const std::string& file) {
#ifndef _WIN32
  const std::string folder = FolderPart(file);
  const FileHandle fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) ::fsync(fd.get());
#else
  static_cast<void>(file);
#endif
}

}  // namespace

void SetPacketWaitNotice(PacketWaitNotice notice) {
  const std::lock_guard<std::mutex> g(NoticeMutex());
  Notice() = std::move(notice);
}

void SetPacketWaitLimit(std::chrono::milliseconds limit) {
  waitLimitMs = limit.count();
}

std::string PacketInUseText(std::string_view packetFileName) {
  return std::string(packetFileName) +
         " is in use by another program, which is changing it.\nNothing was changed; try again "
         "when it is done.";
}

// The lock

struct PacketLock::Held {
  std::string path;
#ifdef _WIN32
  HANDLE handle = INVALID_HANDLE_VALUE;
#else
  FileHandle fd;
#endif
};

PacketLock::PacketLock() = default;
PacketLock::~PacketLock() {
  Release();
}
PacketLock::PacketLock(PacketLock&&) noexcept = default;
PacketLock& PacketLock::operator=(PacketLock&& other) noexcept {
  if (this != &other) {
    Release();
    held_ = std::move(other.held_);
  }
  return *this;
}

bool PacketLock::held() const {
  return held_ != nullptr;
}

#ifndef _WIN32

Result<PacketLock> PacketLock::Acquire(const std::string& packetPath) {
  auto h = std::make_unique<Held>();
  h->path = PacketLockPath(packetPath);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimitMs.load());
  bool noticed = false;
  int pause = 1;
  for (;;) {
    if (!h->fd.is_open()) {
      // Not blocking: a FIFO planted under the name would hold the open
      // forever.
      h->fd.Reset(
          ::open(h->path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
      if (!h->fd.is_open()) {
        const int error = errno;
        // A folder or a link under the name is no lock of ours either.
        if (Present(h->path) && !IsPlainFile(h->path))
          return NotWrittenByAChange(packetPath, h->path);
        return FileFailure(packetPath, "create " + h->path, error);
      }
      struct stat st {};
      if (::fstat(h->fd.get(), &st) == 0 && !S_ISREG(st.st_mode)) {
        h->fd.Reset();
        return NotWrittenByAChange(packetPath, h->path);
      }
    }
    if (::flock(h->fd.get(), LOCK_EX | LOCK_NB) == 0) {
      // The holder before removes the file as it lets go: a lock of a file
      // no longer under that name locks nothing, and the name is opened
      // again.
      struct stat locked {
      }, now{};
      if (::fstat(h->fd.get(), &locked) == 0 && ::lstat(h->path.c_str(), &now) == 0 &&
          locked.st_nlink > 0 && locked.st_dev == now.st_dev && locked.st_ino == now.st_ino) {
        PacketLock lock;
        lock.held_ = std::move(h);
        return lock;
      }
      // Each such round is another writer's whole turn, or a program
      // swapping the name: the wait limit holds for these rounds too.
      h->fd.Reset();
      if (std::chrono::steady_clock::now() >= deadline) return InUse(packetPath);
      continue;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      // A file system without locks: writers cannot take turns there.
      PacketLock lock;
      lock.held_ = std::move(h);
      return lock;
    }
    if (std::chrono::steady_clock::now() >= deadline) return InUse(packetPath);
    if (!noticed) {
      noticed = true;
      NotifyWaiting(packetPath);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    pause = std::min(pause * 2, 8);
  }
}

void PacketLock::Release() {
  if (!held_) return;
  // Removed while still locked: whoever waits on it then takes a fresh one.
  ::unlink(held_->path.c_str());
  held_.reset();
}

bool PacketLockedElsewhere(const std::string& packetPath) {
  const std::string path = PacketLockPath(packetPath);
  const FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.is_open()) return false;
  if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  ::flock(fd.get(), LOCK_UN);
  return false;
}

#else

// Untested: every holder opens the lock file to be deleted when the last
// handle closes; while a deletion is pending the name cannot be opened, and
// the opener tries again until the file is gone.
Result<PacketLock> PacketLock::Acquire(const std::string& packetPath) {
  auto h = std::make_unique<Held>();
  h->path = PacketLockPath(packetPath);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimitMs.load());
  bool noticed = false;
  for (;;) {
    if (h->handle == INVALID_HANDLE_VALUE) {
      h->handle =
          ::CreateFileA(h->path.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
      if (h->handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_ACCESS_DENIED)
        return FileFailure(packetPath, "create " + h->path, EACCES);
      // Refused as a folder is, not as a lock file waiting for its deletion.
      std::error_code ec;
      if (h->handle == INVALID_HANDLE_VALUE && fs::is_directory(fs::symlink_status(h->path, ec)))
        return NotWrittenByAChange(packetPath, h->path);
    }
    if (h->handle != INVALID_HANDLE_VALUE) {
      OVERLAPPED at{};
      if (::LockFileEx(h->handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &at)) {
        PacketLock lock;
        lock.held_ = std::move(h);
        return lock;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      if (h->handle != INVALID_HANDLE_VALUE) ::CloseHandle(h->handle);
      return InUse(packetPath);
    }
    if (!noticed) {
      noticed = true;
      NotifyWaiting(packetPath);
    }
    ::Sleep(4);
  }
}

void PacketLock::Release() {
  if (!held_) return;
  OVERLAPPED at{};
  ::UnlockFileEx(held_->handle, 0, 1, 0, &at);
  ::CloseHandle(held_->handle);
  held_.reset();
}

bool PacketLockedElsewhere(const std::string& packetPath) {
  const std::string path = PacketLockPath(packetPath);
  HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_ACCESS_DENIED;
  OVERLAPPED at{};
  const bool free = ::LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
  if (free) ::UnlockFileEx(h, 0, 1, 0, &at);
  ::CloseHandle(h);
  return !free;
}

#endif

// Leftovers

namespace {

struct FileNow {
  bool exists = false;
  std::uint64_t size = 0;
};

FileNow Now(const std::string& path) {
  FileNow n;
  if (const auto size = FileExists(path) ? FileSize(path) : std::nullopt) {
    n.exists = true;
    n.size = *size;
  }
  return n;
}

std::optional<journal::Parsed> ReadJournal(const std::string& path) {
  if (!IsPlainFile(path)) return std::nullopt;
  const auto size = FileSize(path);
  if (!size || *size > journal::kMaxJournalBytes) return std::nullopt;
  Result<std::string> text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  return journal::Parse(*text);
}

// Whether a file now is what an append of `r` left of it: its bytes before
// the append as the journal saw them, and no more than the append adds.
bool FitsAppend(const std::string& path, const journal::FileMark& before, std::uint64_t after,
                const FileNow& now) {
  if (!now.exists) return false;  // an append removes no file
  if (now.size < before.size || now.size > after) return false;
  if (!before.exists) return before.size == 0;
  const auto mark = journal::MarkOf(path, before.size);
  return mark && *mark == before;
}

// A journal killed before it held a byte claims nothing; dropping it loses
// nothing.
bool EmptyFile(const std::string& path) {
  return IsPlainFile(path) && FileSize(path) == 0u;
}

void JudgeAppend(const std::string& packetPath, const std::string& indexPath, PairLeftovers& out) {
  const std::string path = AppendJournalPath(packetPath);
  if (EmptyFile(path)) {
    out.proven.push_back(path);
    out.dropAppendJournal = true;
    return;
  }
  const auto parsed = ReadJournal(path);
  const journal::Record* r =
      parsed && parsed->whole && parsed->records.size() == 1 ? &parsed->records[0] : nullptr;
  if (r &&
      (r->kind != journal::Kind::Append || r->packetName != journal::PacketNameOf(packetPath) ||
       r->afterSize[1] != r->before[1].size + r->entries.size()))
    r = nullptr;
  if (r) {
    const FileNow packet = Now(packetPath), index = Now(indexPath);
    // Not yet begun: the files are as before, or one that did not exist is
    // still missing.
    const bool packetFits = FitsAppend(packetPath, r->before[0], r->afterSize[0], packet) ||
                            (!r->before[0].exists && !packet.exists);
    const bool indexFits = FitsAppend(indexPath, r->before[1], r->afterSize[1], index) ||
                           (!r->before[1].exists && !index.exists);
    bool entriesFit = indexFits;
    if (entriesFit && index.exists && index.size > r->before[1].size) {
      // The entries past the old end are the ones the journal adds.
      const std::uint64_t added = index.size - r->before[1].size;
      const auto bytes = journal::BytesOf(indexPath, r->before[1].size, added);
      entriesFit = bytes && std::string_view(r->entries).substr(0, bytes->size()) == *bytes;
    }
    if (packetFits && entriesFit) {
      out.proven.push_back(path);
      if (packet.exists && index.exists && packet.size == r->afterSize[0] &&
          index.size == r->afterSize[1]) {
        out.dropAppendJournal = true;
      } else {
        out.rollBackAppend = true;
        out.packetLimit = r->before[0].size;
        out.indexLimit = r->before[1].size;
        out.packetGone = !r->before[0].exists;
        out.indexGone = !r->before[1].exists;
      }
      return;
    }
  }
  out.unproven.push_back(path);
}

void JudgeChange(const std::string& packetPath, const std::string& indexPath, bool journalThere,
                 bool packetScratch, bool indexScratch, PairLeftovers& out) {
  const std::string path = ChangeJournalPath(packetPath);
  const std::string zs = PacketScratchPath(packetPath), is = IndexScratchPath(packetPath);
  auto refuse = [&] {
    for (const auto& [there, p] : {std::pair{journalThere, &path}, std::pair{packetScratch, &zs},
                                   std::pair{indexScratch, &is}})
      if (there) out.unproven.push_back(*p);
  };
  if (!journalThere) return refuse();
  if (EmptyFile(path) && !packetScratch && !indexScratch) {
    out.proven.push_back(path);
    out.dropChangeJournal = true;
    return;
  }
  const auto parsed = ReadJournal(path);
  if (!parsed || parsed->records.empty() || parsed->records.size() > 2 ||
      (!parsed->whole && parsed->records.size() != 1))
    return refuse();
  const journal::Record& begun = parsed->records[0];
  const std::string name = journal::PacketNameOf(packetPath);
  if (begun.kind != journal::Kind::Begun || begun.packetName != name) return refuse();
  const journal::Record* ready = parsed->records.size() == 2 ? &parsed->records[1] : nullptr;
  if (ready && (ready->kind != journal::Kind::Ready || ready->packetName != name ||
                !(ready->before[0] == begun.before[0]) || !(ready->before[1] == begun.before[1])))
    return refuse();

  const auto packetMark = journal::MarkOf(packetPath);
  const auto indexMark = journal::MarkOf(indexPath);
  const bool asBefore =
      packetMark && indexMark && *packetMark == begun.before[0] && *indexMark == begun.before[1];
  auto proven = [&] {
    for (const auto& [there, p] : {std::pair{journalThere, &path}, std::pair{packetScratch, &zs},
                                   std::pair{indexScratch, &is}})
      if (there) out.proven.push_back(*p);
  };
  if (packetScratch) {
    // The packet was not renamed yet: the old pair stands.
    if (!asBefore) return refuse();
    out.dropChange = true;
    return proven();
  }
  auto isNew = [&](const std::string& file, int which) {
    const FileNow n = Now(file);
    if (!n.exists || n.size != ready->afterSize[which]) return false;
    const auto sum = journal::SumOf(file);
    return sum && *sum == ready->afterSum[which];
  };
  if (ready && isNew(packetPath, 0)) {
    if (indexScratch) {
      if (!isNew(is, 1)) return refuse();
      out.finishChange = true;
      out.indexPath = is;
      return proven();
    }
    if (!isNew(indexPath, 1)) return refuse();
    out.dropChangeJournal = true;
    return proven();
  }
  if (!asBefore) return refuse();
  if (indexScratch)
    out.dropChange = true;
  else
    out.dropChangeJournal = true;
  proven();
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}

Failure RecoveryFailure(const std::string& packetPath, const std::string& what, int err) {
  Failure f = FileFailure(packetPath, what, err);
  return f;
}

// Carries out what AssessLeftovers found; the caller holds the lock.
Status Recover(const std::string& packetPath, const std::string& indexPath,
               const PairLeftovers& l) {
  if (!l.unproven.empty()) {
    return NotWrittenByAChange(packetPath, l.unproven.front());
  }
  if (l.rollBackAppend) {
    // The index first: no entry may point at bytes that are cut off.
    const std::pair<const std::string*, std::pair<std::uint64_t, bool>> files[] = {
        {&indexPath, {*l.indexLimit, l.indexGone}}, {&packetPath, {*l.packetLimit, l.packetGone}}};
    for (const auto& [path, cut] : files) {
      std::error_code ec;
      if (!Present(*path)) continue;
      if (cut.second)
        fs::remove(*path, ec);
      else if (FileSize(*path).value_or(0) > cut.first)
        fs::resize_file(*path, cut.first, ec);
      if (ec) return RecoveryFailure(packetPath, "cut back " + *path, ec.value());
    }
  }
  if (l.rollBackAppend || l.dropAppendJournal) {
    if (!RemoveFile(AppendJournalPath(packetPath)))
      return RecoveryFailure(packetPath, "remove " + AppendJournalPath(packetPath), errno);
  }
  if (l.dropChange) {
    // The index's scratch file first: a lone one then always means that
    // the packet was renamed.
    for (const std::string& p : {IndexScratchPath(packetPath), PacketScratchPath(packetPath)})
      if (!RemoveFile(p)) return RecoveryFailure(packetPath, "remove " + p, errno);
  }
  if (l.finishChange) {
    std::error_code ec;
    fs::rename(IndexScratchPath(packetPath), indexPath, ec);
    if (ec)
      return RecoveryFailure(
          indexPath, "rename " + IndexScratchPath(packetPath) + " to " + indexPath, ec.value());
    SyncFolderOf(indexPath);
  }
  if (l.dropChange || l.finishChange || l.dropChangeJournal) {
    if (!RemoveFile(ChangeJournalPath(packetPath)))
      return RecoveryFailure(packetPath, "remove " + ChangeJournalPath(packetPath), errno);
  }
  if (l.any()) SyncFolderOf(packetPath);
  return Ok();
}

}  // namespace

PairLeftovers AssessLeftovers(const std::string& packetPath, const std::string& indexPath) {
  PairLeftovers out;
  out.indexPath = indexPath;
  const bool append = Present(AppendJournalPath(packetPath));
  const bool change = Present(ChangeJournalPath(packetPath));
  const bool zs = Present(PacketScratchPath(packetPath));
  const bool is = Present(IndexScratchPath(packetPath));
  if (append) JudgeAppend(packetPath, indexPath, out);
  if (change || zs || is) JudgeChange(packetPath, indexPath, change, zs, is, out);
  return out;
}

std::vector<LeftoverNote> DescribeLeftovers(const std::string& packetPath) {
  std::vector<LeftoverNote> out;
  const std::string lock = PacketLockPath(packetPath);
  if (Present(lock) && !IsPlainFile(lock))
    out.push_back({FileNamePart(lock), "not written by a change of this packet; not used", false});
  const std::string indexPath = IndexPathForWriting(packetPath);
  const std::string files[] = {AppendJournalPath(packetPath), ChangeJournalPath(packetPath),
                               PacketScratchPath(packetPath), IndexScratchPath(packetPath)};
  if (std::none_of(std::begin(files), std::end(files), Present)) return out;
  if (PacketLockedElsewhere(packetPath)) {
    for (const std::string& f : files)
      if (Present(f))
        out.push_back({FileNamePart(f), f == files[0]
                                            ? "an append of another program is under way"
                                            : "a change of another program is under way"});
    return out;
  }
  const PairLeftovers l = AssessLeftovers(packetPath, indexPath);
  for (const std::string& f : l.proven)
    out.push_back({FileNamePart(f),
                   "a change cut short, which the next change of this packet "
                   "completes"});
  for (const std::string& f : l.unproven)
    out.push_back({FileNamePart(f), "not written by a change of this packet; not used", false});
  return out;
}

namespace {

PairForReading ReadablePairAt(const std::string& packetPath, const std::string& indexPath) {
  PairForReading p;
  p.packetPath = packetPath;
  p.indexPath = indexPath;
  const PairLeftovers l = AssessLeftovers(packetPath, p.indexPath);
  if (!l.any()) return p;
  p.indexPath = l.indexPath;
  p.packetLimit = l.packetLimit;
  p.indexLimit = l.indexLimit;
  return p;
}

// Which file each name of the pair holds. A replacement's every step that
// changes what a reader sees renames a file over one of them (its journal
// and scratch files come and go before or after); an append only adds bytes
// past what the files held when opened, index entries after the bytes they
// point at.
struct NameState {
  struct One {
    bool exists = false;
    std::uint64_t dev = 0, ino = 0;
    bool operator==(const One&) const = default;
  };
  One packet, index;
  bool operator==(const NameState&) const = default;
};

NameState StateOf(const std::string& packetPath, const std::string& indexPath) {
  NameState n;
  for (const auto& [path, one] :
       {std::pair{&packetPath, &n.packet}, std::pair{&indexPath, &n.index}}) {
#ifndef _WIN32
    struct stat st {};
    if (::lstat(path->c_str(), &st) != 0) continue;
    one->exists = true;
    one->dev = static_cast<std::uint64_t>(st.st_dev);
    one->ino = static_cast<std::uint64_t>(st.st_ino);
#else
    // Without file numbers a rename shows as the size and time of the file.
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    one->exists = !ec;
    one->dev = ec ? 0 : size;
    one->ino =
        ec ? 0
           : static_cast<std::uint64_t>(fs::last_write_time(*path, ec).time_since_epoch().count());
#endif
  }
  return n;
}

}  // namespace

PairForReading ReadablePair(const std::string& packetPath) {
  return ReadablePairAt(packetPath, ResolvePath(IndexPathOf(packetPath), ""));
}

namespace {
std::function<void(const std::string&)>& BeforePairOpens() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
}  // namespace

void SetBeforePairOpens(std::function<void(const std::string& packetPath)> hook) {
  BeforePairOpens() = std::move(hook);
}

Status OpenReadablePair(const std::string& packetPath,
                        const std::function<Status(const PairForReading&)>& open) {
  const std::string indexPath = ResolvePath(IndexPathOf(packetPath), "");
  int pause = 1;
  for (int attempt = 1;; ++attempt) {
    const NameState before = StateOf(packetPath, indexPath);
    const PairForReading pair = ReadablePairAt(packetPath, indexPath);
    if (BeforePairOpens()) BeforePairOpens()(packetPath);
    Status s = open(pair);
    if (StateOf(packetPath, indexPath) == before) return s;
    if (attempt == 20) return ChangedWhileRead(packetPath, "its pair kept changing");
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    pause = std::min(pause * 2, 8);
  }
}

// Reading a file up to a limit

namespace {

class LimitedSource final : public ByteSource {
 public:
  LimitedSource(std::unique_ptr<ByteSource> in, std::uint64_t limit)
      : in_(std::move(in)), size_(std::min(limit, in_->Size())) {
    FollowChanges(*in_);
    if (const std::string_view* w = in_->Whole()) {
      whole_ = w->substr(0, static_cast<std::size_t>(size_));
      hasWhole_ = true;
    }
  }
  const std::string& Name() const override { return in_->Name(); }
  std::uint64_t Size() const override { return size_; }
  Result<std::string_view> View(std::uint64_t position, std::size_t count) override {
    if (position >= size_) return std::string_view();
    if (count > size_ - position) count = static_cast<std::size_t>(size_ - position);
    return in_->View(position, count);
  }
  const std::string_view* Whole() const override { return hasWhole_ ? &whole_ : nullptr; }
  Status UnchangedUpTo(std::uint64_t size) const override {
    return in_->UnchangedUpTo(std::min(size, size_));
  }

 private:
  std::unique_ptr<ByteSource> in_;
  std::uint64_t size_;
  std::string_view whole_;
  bool hasWhole_ = false;
};

}  // namespace

Result<std::unique_ptr<ByteSource>> OpenForReading(const std::string& path,
                                                   std::optional<std::uint64_t> limit,
                                                   std::string_view message, bool mapped) {
  Result<std::unique_ptr<ByteSource>> f = OpenFileSource(path, message, mapped);
  if (!f || !limit || *limit >= (*f)->Size()) return f;
  return std::unique_ptr<ByteSource>(std::make_unique<LimitedSource>(std::move(f.value()), *limit));
}

std::optional<std::uint64_t> ReadableEntryCount(const std::string& packetPath) {
  std::optional<std::uint64_t> count;
  const Status s = OpenReadablePair(packetPath, [&](const PairForReading& p) -> Status {
    Result<std::unique_ptr<ByteSource>> idx = OpenIndexForReading(p);
    if (!idx) return idx.failure();
    count = IndexEntryCount((*idx)->Size());
    return Ok();
  });
  if (!s) return std::nullopt;
  return count;
}

// Changes

bool PacketChange::packetExists() const {
  return FileExists(packetPath_);
}
bool PacketChange::indexExists() const {
  return FileExists(indexPath_);
}

Result<PacketChange> PacketChange::Recovered(PacketLock lock, const std::string& packetPath) {
  PacketChange c;
  c.lock_ = std::move(lock);
  // Another writer may have made the packet, or its index, meanwhile.
  c.packetPath_ = ResolvePath(packetPath, "");
  c.indexPath_ = IndexPathForWriting(c.packetPath_);
  c.fileName_ = FileNamePart(c.packetPath_);
  const PairLeftovers l = AssessLeftovers(c.packetPath_, c.indexPath_);
  if (l.any()) {
    if (Status s = Recover(c.packetPath_, c.indexPath_, l); !s) return s.failure();
    c.indexPath_ = IndexPathForWriting(c.packetPath_);
  }
  return c;
}

Result<PacketChange> PacketChange::Begin(const std::string& packetPath) {
  Result<PacketLock> lock = PacketLock::Acquire(packetPath);
  if (!lock) return lock.failure();
  return Recovered(std::move(lock.value()), packetPath);
}

namespace {

// A packet's lock path as one spelling of its folder: the order in which
// several are locked must be the same for every writer.
std::string PacketKey(const std::string& packetPath) {
  const std::string folder = FolderPart(packetPath);
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(folder.empty() ? "." : folder, ec);
  return JoinPath(ec ? folder : canonical.string(), UpperAZ(FileNamePart(packetPath)));
}

}  // namespace

bool SamePacket(const std::string& a, const std::string& b) {
  return PacketKey(a) == PacketKey(b);
}

Result<std::vector<PacketChange>> BeginChanges(const std::vector<std::string>& packetPaths) {
  std::vector<std::string> distinct;
  for (const std::string& p : packetPaths)
    if (std::none_of(distinct.begin(), distinct.end(),
                     [&](const std::string& d) { return SamePacket(d, p); }))
      distinct.push_back(p);
  std::vector<std::size_t> order(distinct.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::string> keys;
  for (const std::string& d : distinct) keys.push_back(PacketKey(d));
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<PacketLock> locks(distinct.size());
  for (const std::size_t i : order) {
    Result<PacketLock> lock = PacketLock::Acquire(distinct[i]);
    if (!lock) return lock.failure();
    locks[i] = std::move(lock.value());
  }
  std::vector<PacketChange> out;
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    Result<PacketChange> c = PacketChange::Recovered(std::move(locks[i]), distinct[i]);
    if (!c) return c.failure();
    out.push_back(std::move(c.value()));
  }
  return out;
}

Failure ChangedElsewhere(std::string_view packetFileName, std::string detail) {
  Failure f{
      MessageKind::Warning,
      std::string(packetFileName) + " was changed by another program; the list is shown again",
      std::move(detail)};
  f.cause = FailureCause::ChangedElsewhere;
  f.file = std::string(packetFileName);
  return f;
}

}  // namespace zup
