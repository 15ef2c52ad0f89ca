// The one owner of a packet and its index on the disk.
//
// Writers take turns: every change of a packet holds its lock for the whole
// of its read, decide and write (PacketChange). The lock is a small file
// beside the pair ("NAME.ZUP.$templck"), which no rename of a replacement
// touches; it goes again when its holder is done.
//
// Readers never write (PairForReading): they see the pair as the next
// change of the packet will leave it once it has recovered what a change
// before it left behind, which only a writer does, under the lock.
//
// What a change leaves beside the pair while it runs proves itself or is
// left alone. An append notes in "NAME.ZUP.$tempadd" the sizes before and
// after, checksums of the ends of both files before, and the index entries
// it adds; a replacement notes in "NAME.ZUP.$tempjnl" the pair before it
// begins and the checksums of its scratch files ("NAME.ZUP.$tempzup",
// "NAME.ZUP.$tempidx") before it renames them. A journal names no path (the
// files it governs follow from the packet's name) and carries a checksum of
// itself. Recovery acts on a journal only when it proves itself against the
// files it finds; anything else is reported, and no writer changes the
// packet while it is there.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/failure.h"

namespace zup {

// The files beside a packet that belong to its changes.
std::string AppendJournalPath(const std::string& packetPath);
std::string ChangeJournalPath(const std::string& packetPath);
std::string PacketScratchPath(const std::string& packetPath);
std::string IndexScratchPath(const std::string& packetPath);
std::string PacketLockPath(const std::string& packetPath);

// Called once when a writer has to wait for another program's change of a
// packet (`zup` says so on a terminal, the window shows the busy cursor).
// Process-wide; set it once at start-up.
using PacketWaitNotice = std::function<void(const std::string& packetFileName)>;
void SetPacketWaitNotice(PacketWaitNotice notice);
// How long a writer waits for its turn before it gives up (10 s).
void SetPacketWaitLimit(std::chrono::milliseconds limit);

// The message of a writer that waited in vain.
std::string PacketInUseText(std::string_view packetFileName);

// An exclusive lock of one packet, held until it is destroyed.
class PacketLock {
 public:
  PacketLock();
  ~PacketLock();
  PacketLock(PacketLock&&) noexcept;
  PacketLock& operator=(PacketLock&&) noexcept;
  PacketLock(const PacketLock&) = delete;
  PacketLock& operator=(const PacketLock&) = delete;

  // Waits for the lock of the packet at `packetPath` (whether the packet
  // exists or not). Fails with FailureCause::InUse after the wait limit.
  static Result<PacketLock> Acquire(const std::string& packetPath);
  void Release();
  bool held() const;

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

// Whether another program holds the lock of the packet now; never creates
// the lock file.
bool PacketLockedElsewhere(const std::string& packetPath);

// What a change of the packet left beside it, as the next change will deal
// with it. Reads only.
struct PairLeftovers {
  // The pair as the recovery will leave it: the index to read (the index,
  // or the new index of a replacement between its two renames), and the
  // sizes past which an append cut short or under way wrote.
  std::string indexPath;
  std::optional<std::uint64_t> packetLimit, indexLimit;
  bool packetGone = false, indexGone = false;  // an append cut short created the file

  // What the recovery will do.
  bool rollBackAppend = false;        // cut both files back, drop the journal
  bool dropAppendJournal = false;     // the append is whole; only its journal is left
  bool dropChange = false;            // the replacement never began its renames
  bool finishChange = false;          // the packet is new; its index follows
  bool dropChangeJournal = false;     // the replacement is whole; only its journal is left
  std::vector<std::string> proven;    // the files of those, for reports
  std::vector<std::string> unproven;  // never acted on
  bool any() const { return !proven.empty() || !unproven.empty(); }
};
PairLeftovers AssessLeftovers(const std::string& packetPath, const std::string& indexPath);

// A leftover as `zup check` reports it: the file and what it is.
struct LeftoverNote {
  std::string file;  // its file name
  std::string text;
  bool used = true;  // false: no change of the packet wrote it; writers refuse while it is there
};
std::vector<LeftoverNote> DescribeLeftovers(const std::string& packetPath);

// The pair for a reader; `packetPath` as resolved, its index found beside it.
struct PairForReading {
  std::string packetPath;
  std::string indexPath;
  std::optional<std::uint64_t> packetLimit, indexLimit;
};
PairForReading ReadablePair(const std::string& packetPath);

// Opens what a reader needs of the pair through `open` as one state of it: a
// change that renames a file of the pair, or begins or ends meanwhile, has
// the pair found and opened again (a few times; then the read fails as
// changed while it was read). `open` keeps what it opened; it may be called
// more than once.
Status OpenReadablePair(const std::string& packetPath,
                        const std::function<Status(const PairForReading&)>& open);
// Tests: called between a reader's look at the pair and its opens, where a
// change renaming a file of the pair finds the reader. Set it with no reader
// running.
void SetBeforePairOpens(std::function<void(const std::string& packetPath)> hook);

// Opens a file for reading as OpenFileSource does, seeing at most `limit`
// of its bytes.
Result<std::unique_ptr<ByteSource>> OpenForReading(const std::string& path,
                                                   std::optional<std::uint64_t> limit,
                                                   std::string_view message = {},
                                                   bool mapped = true);
inline Result<std::unique_ptr<ByteSource>> OpenIndexForReading(const PairForReading& p,
                                                               std::string_view message = {}) {
  return OpenForReading(p.indexPath, p.indexLimit, message);
}
inline Result<std::unique_ptr<ByteSource>> OpenPacketForReading(const PairForReading& p,
                                                                std::string_view message = {}) {
  return OpenForReading(p.packetPath, p.packetLimit, message);
}
// The number of entries a reader sees in the index; none when it cannot be
// opened.
std::optional<std::uint64_t> ReadableEntryCount(const std::string& packetPath);

// A change of one packet: its lock, taken first, and the recovery of what a
// change cut short left. The writers of packet_writer.h take one as proof
// that they run under the lock.
class PacketChange {
 public:
  // Waits for the lock of the packet at `packetPath` (InUse after the wait
  // limit), resolves its name again under the lock, and recovers proven
  // leftovers. An unproven leftover refuses the change (FailureCause::
  // Leftover, naming the file); nothing is written then.
  static Result<PacketChange> Begin(const std::string& packetPath);

  const std::string& packetPath() const { return packetPath_; }
  const std::string& indexPath() const { return indexPath_; }
  const std::string& packetFileName() const { return fileName_; }
  bool packetExists() const;
  bool indexExists() const;

 private:
  friend Result<std::vector<PacketChange>> BeginChanges(const std::vector<std::string>&);
  static Result<PacketChange> Recovered(PacketLock lock, const std::string& packetPath);
  PacketLock lock_;
  std::string packetPath_, indexPath_, fileName_;
};

// Changes of several packets of one folder at once (a move), their locks
// taken in the order of their names, so that two such changes never wait
// for each other. Paths naming one packet share a change: the result holds
// one change per distinct packet, in the order of their first mention.
Result<std::vector<PacketChange>> BeginChanges(const std::vector<std::string>& packetPaths);

// Whether two paths name the same packet (the same folder and the same file
// name without regard to the case of A to Z).
bool SamePacket(const std::string& a, const std::string& b);

// A failure that says the packet no longer holds what the caller showed.
Failure ChangedElsewhere(std::string_view packetFileName, std::string detail);

}  // namespace zup
