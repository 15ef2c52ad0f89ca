// The search-result file: TSearchHit records, one per hit, back to back.
#pragma once

#include <string>
#include <string_view>

namespace zup {

// The PacketName field of a packet's hits: the packet file name followed by
// 8 blanks, cut to the field's 12 characters (a longer name is cut).
std::string SearchHitPacketName(std::string_view packetFileName);

// Appends the hit of one index entry: the packet name field, then the entry
// without its Mark (columns 2 to 78; fewer when a carriage return or the end
// of the index cut the entry short).
void AppendSearchHit(std::string& out, std::string_view packetNameField,
                     std::string_view indexEntry);

}  // namespace zup
