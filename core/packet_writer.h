// The writers of a packet and its index, each run under a PacketChange
// (core/packet_store.h): its lock held, what a change before it left
// recovered. The pair is always either as before or as after.
//
// Appending writes its journal, then the packet bytes, then the index
// entries, so that an entry never points at missing bytes; a failure cuts
// both files back to their old sizes, and a kill is rolled back by the next
// change of the packet, which finds the journal.
//
// Replacing a packet (deleting or moving a snippet, editing a header,
// creating a new packet) notes the pair in its journal, writes the complete
// new packet and index into two scratch files beside it, flushes both, notes
// their checksums, and renames the packet's scratch file first and the
// index's second: before the first rename the old pair stands, after it the
// new index follows the new packet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/file_copy.h"
#include "core/packet_store.h"

namespace zup {

// The steps of the writers, for tests that make one of them fail or stop
// the process dead there.
enum class ReplaceStep {
  BeginJournal,
  CreatePacketScratch,
  CreateIndexScratch,
  WritePacket,
  WriteIndex,
  SyncPacket,
  SyncIndex,
  ReadyJournal,
  RenamePacket,
  RenameIndex,
  DropJournal,
  // An append.
  AppendJournal,
  AppendPacket,
  AppendIndex,
  DropAppendJournal,
};
enum class FaultAction {
  None,
  Fail,   // the step fails as a full disk or an I/O error would
  Crash,  // the process stops dead here: nothing is cleaned up
};
using FaultPlan = std::function<FaultAction(ReplaceStep)>;

// Appends `packetBytes` to the packet file and then `indexBytes` to the index
// file, creating either when missing; both are flushed to the disk before it
// returns. `oldPacketSize` receives the packet's size before the append (its
// new snippets' HeaderPos values count from there).
Status AppendToPacket(const PacketChange& change, std::string_view packetBytes,
                      std::string_view indexBytes, std::uint64_t* oldPacketSize = nullptr,
                      const FaultPlan* faults = nullptr);

// The same with the packet bytes copied from a range of another file (a
// bundle) by the system, and the wait for the disk left to the caller: an
// installation of hundreds of megabytes keeps the order of its writes but
// need not hold the disk still after each packet.
Status AppendToPacket(const PacketChange& change, const FileRange& packetBytes,
                      std::string_view indexBytes, std::uint64_t* oldPacketSize, DiskSync sync);

// A replacement of a packet and its index (either may be missing before; both
// exist after). Nothing is visible until Commit; destroying an uncommitted
// replacement removes its scratch files and its journal.
class PacketReplacement {
 public:
  explicit PacketReplacement(const PacketChange& change, const FaultPlan* faults = nullptr);
  ~PacketReplacement();
  PacketReplacement(const PacketReplacement&) = delete;
  PacketReplacement& operator=(const PacketReplacement&) = delete;

  // Notes the pair in the journal and creates both scratch files.
  Status Begin();
  // Append to the new packet / the new index; the first failure is kept and
  // returned by Commit too.
  Status WritePacket(std::string_view bytes);
  Status WriteIndex(std::string_view bytes);
  // Flushes and syncs both scratch files, notes them in the journal, then
  // renames the packet's and the index's into place, in this order. A
  // failure before the first rename leaves the old pair whole and nothing
  // beside it; a failure of the second leaves the index's scratch file and
  // the journal for the next change.
  Status Commit();
  void Abandon();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Deletes a packet file and then its index; a file that is missing is passed
// over.
struct RemovedFiles {
  bool packet = false;
  bool index = false;
  std::optional<Failure> failure;  // why a file that exists could not be deleted
};
RemovedFiles RemovePacketFiles(const PacketChange& change);

// Takes the packet's lock and recovers what a change cut short left beside
// it (see core/packet_store.h); what the next change would do first.
Status RecoverPacket(const std::string& packetPath);

}  // namespace zup
