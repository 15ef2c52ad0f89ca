// Writing packets and their indexes so that the pair is always either as
// before or as after an operation. Appending writes the packet bytes first and
// the index entries last, so an entry never points at missing bytes; a failure
// cuts both files back to their old sizes, and an append cut short by a kill
// is rolled back by the next opener from a small journal ("NAME.ZUP.$tempadd",
// the old sizes) that lives, locked, exactly as long as the append.
//
// Replacing a packet (deleting or moving a snippet, creating a new packet)
// writes the complete new packet and index into two scratch files beside the
// packet, flushes both, and renames the packet's scratch file first and the
// index's second. Whoever opens the packet next calls
// RecoverPacketReplacement, which reads the state from the scratch files that
// are left: both present means the first rename never happened (the old pair
// is whole, the scratch files are dropped); the index's alone means the packet
// is already new (its index is renamed into place too).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/file_copy.h"

namespace zup {

// Appends `packetBytes` to the packet file and then `indexBytes` to the index
// file, creating either when missing; both are flushed to the disk before it
// returns. `oldPacketSize` receives the packet's size before the append (its
// new snippets' HeaderPos values count from there).
Status AppendToPacket(const std::string& packetPath, const std::string& indexPath,
                      std::string_view packetBytes, std::string_view indexBytes,
                      std::uint64_t* oldPacketSize = nullptr);

// The scratch files of a replacement of `packetPath`; both are named after the
// packet file so that a leftover says whose it is.
std::string PacketScratchPath(const std::string& packetPath);
std::string IndexScratchPath(const std::string& packetPath);

// Completes or drops a replacement of `packetPath` that was cut short, and
// rolls back an append cut short (see above). The scratch files of a
// replacement under way, which its writer holds locked, are left to it.
// Cheap when there is nothing to do: three lookups of fixed names.
Status RecoverPacketReplacement(const std::string& packetPath);

// The steps of a replacement, for tests that make one of them fail.
enum class ReplaceStep {
  CreatePacketScratch,
  CreateIndexScratch,
  WritePacket,
  WriteIndex,
  SyncPacket,
  SyncIndex,
  RenamePacket,
  RenameIndex,
};
enum class FaultAction {
  None,
  Fail,   // the step fails as a full disk or an I/O error would
  Crash,  // the process stops dead here: nothing is cleaned up
};
using FaultPlan = std::function<FaultAction(ReplaceStep)>;

// A replacement of a packet and its index (either may be missing before; both
// exist after). Nothing is visible until Commit; destroying an uncommitted
// replacement removes its scratch files.
class PacketReplacement {
 public:
  PacketReplacement(std::string packetPath, std::string indexPath,
                    const FaultPlan* faults = nullptr);
  ~PacketReplacement();
  PacketReplacement(const PacketReplacement&) = delete;
  PacketReplacement& operator=(const PacketReplacement&) = delete;

  // Completes or drops an earlier replacement cut short, then creates both
  // scratch files (exclusively: a replacement under way elsewhere is refused).
  Status Begin();
  // Append to the new packet / the new index; the first failure is kept and
  // returned by Commit too.
  Status WritePacket(std::string_view bytes);
  Status WriteIndex(std::string_view bytes);
  // Flushes and syncs both scratch files, then renames the packet's and the
  // index's into place, in this order. A failure before the first rename
  // leaves the old pair whole and no scratch file; a failure of the second
  // leaves the index's scratch file for RecoverPacketReplacement.
  Status Commit();
  void Abandon();

 private:
  struct Scratch;
  FaultAction Fault(ReplaceStep step) const;
  std::string packetPath_, indexPath_;
  const FaultPlan* faults_;
  std::unique_ptr<Scratch> packet_, index_;
  bool crashed_ = false;
};

// Deletes a packet file and then its index; a file that is missing is passed
// over. Scratch files of a replacement cut short are dropped first.
struct RemovedFiles {
  bool packet = false;
  bool index = false;
  std::string failure;  // why a file that exists could not be deleted
};
RemovedFiles RemovePacketFiles(const std::string& packetPath, const std::string& indexPath);

// The same with the packet bytes copied from a range of another file (a
// bundle) by the system, and the wait for the disk left to the caller: an
// installation of hundreds of megabytes keeps the order of its writes but
// need not hold the disk still after each packet.
Status AppendToPacket(const std::string& packetPath, const std::string& indexPath,
                      const FileRange& packetBytes, std::string_view indexBytes,
                      std::uint64_t* oldPacketSize, DiskSync sync);

}  // namespace zup
