// Deleting a snippet from its packet: its bytes leave the packet file, its
// entry leaves the index, and every later entry's HeaderPos drops by the
// removed length. The new packet and index are built whole in scratch files
// and then replace the old pair (core/packet_writer.h), so a failure or a
// kill at any point leaves the pair as before or as after.
#pragma once

#include <cstdint>
#include <string>

#include "core/failure.h"
#include "core/packet_writer.h"
#include "core/progress.h"

namespace zup::authoring {

struct DeleteRequest {
  std::string folder;          // the current folder
  std::string packet;          // CurrentPacket: a packet path, relative ones from `folder`
  std::uint64_t recordNo = 0;  // 1-based number of the snippet's entry
  std::string contact;
  // The index entry the caller showed for it; when given, nothing is
  // written unless record `recordNo` still holds it (the mark aside).
  std::string shownEntry = {};
};

struct DeleteOutcome {
  bool packetRemoved = false;  // it was the packet's only snippet
};

// Progress counts the packet bytes copied.
// The packet is locked for the whole of it: a deletion waits for another
// program's change of the packet, and fails when that takes too long.
Result<DeleteOutcome> DeleteSnippet(const DeleteRequest& request, const Progress& progress = {},
                                    const FaultPlan* faults = nullptr);
// The same within a change of the packet that the caller holds.
Result<DeleteOutcome> DeleteSnippet(const PacketChange& change, const DeleteRequest& request,
                                    const Progress& progress, const FaultPlan* faults);

}  // namespace zup::authoring
