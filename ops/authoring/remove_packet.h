// Removing a packet: its packet file, then its index; a file that is missing
// is passed over.
#pragma once

#include <string>
#include <string_view>

#include "core/failure.h"
#include "ops/question.h"

namespace zup::authoring {

inline constexpr std::string_view kSelectPacketFirst =
    "You must first select a Packet by hi-lighting it.";

// The packet file name of a packet-list item (its first 12 columns, trailing
// blanks removed), or "" when the item is no packet (a folder or a bundle).
std::string PacketNameOfItem(std::string_view item);

// "Really delete NAME?"
std::string RemoveQuestionText(std::string_view packetFileName);

struct RemoveOutcome {
  bool asked = false;    // the question was put
  bool removed = false;  // the answer was Yes and the files were deleted
  bool packetDeleted = false, indexDeleted = false;
  std::string failure;  // why a file that exists could not be deleted (not shown by the window)
};

// Asks "Really delete NAME?" and on Yes deletes `packetFileName` (a bare name
// in `folder`) and its index. A name without ".zup" is refused with
// kSelectPacketFirst.
Result<RemoveOutcome> RemovePacket(const std::string& folder, const std::string& packetFileName,
                                   Questions& questions);

}  // namespace zup::authoring
