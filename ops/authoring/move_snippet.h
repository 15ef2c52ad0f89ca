// Moving a snippet to another packet of the current folder: its header and
// body are appended to the destination (created when missing) with a
// relocated copy of its entry, and then it is deleted from its old packet.
// Copy first, then delete: a failure between the two leaves it in both.
#pragma once

#include <cstdint>
#include <string>

#include "core/failure.h"
#include "core/packet_writer.h"
#include "core/progress.h"

namespace zup::authoring {

struct MoveRequest {
  std::string folder;          // the current folder; the destination lies here
  std::string packet;          // CurrentPacket
  std::uint64_t recordNo = 0;  // 1-based
  std::string destination;     // the packet name typed, without extension
  std::string contact;
  // The index entry the caller showed; when given, nothing is written unless
  // record `recordNo` still holds it (the mark aside).
  std::string shownEntry = {};
};

struct MoveOutcome {
  bool moved = false;           // false: the name was empty, nothing was done
  bool packetRemoved = false;   // the old packet lost its only snippet
  std::string destinationPath;  // the destination packet file
};

// Refuses a destination with a full stop ("Please do not add an extension!")
// before anything else; an empty one (blanks only) does nothing. Both
// packets are locked for the whole of it, in the order of their names.
Result<MoveOutcome> MoveSnippet(const MoveRequest& request, const Progress& progress = {},
                                const FaultPlan* faults = nullptr);

}  // namespace zup::authoring
