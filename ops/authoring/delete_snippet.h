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
};

struct DeleteOutcome {
  bool packetRemoved = false;  // it was the packet's only snippet
};

// Progress counts the packet bytes copied.
Result<DeleteOutcome> DeleteSnippet(const DeleteRequest& request, const Progress& progress = {},
                                    const FaultPlan* faults = nullptr);

}  // namespace zup::authoring
