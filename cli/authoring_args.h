// Arguments the authoring commands share: a snippet's number and the packet
// it is in, checked as usage before anything is read.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "cli/command.h"

namespace zup::cli {

// A 1-based decimal number; 0 when the text is not one.
std::uint64_t SnippetNumber(const QString& text);

// False, with the message said, when the packet's index holds fewer than
// `number` snippets; a packet whose index cannot be read is left to the
// operation, which names the cause.
bool SnippetInPacket(Invocation& inv, const std::string& packet, std::uint64_t number);

// The packet path PACKET names (a name without extension gets ".ZUP"), as
// PacketSource makes it.
std::string PacketArgument(Invocation& inv, const QString& packet);

}  // namespace zup::cli
