// Writing packets and their indexes so that the pair is always either as
// before or as after an operation. Appending writes the packet bytes first and
// the index entries last: a failure in between leaves bytes that no entry
// points at, never an entry pointing at missing bytes, and the packet is cut
// back to its old size where it can be.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace zup {

// Appends `packetBytes` to the packet file and then `indexBytes` to the index
// file, creating either when missing; both are flushed to the disk before it
// returns. `oldPacketSize` receives the packet's size before the append (its
// new snippets' HeaderPos values count from there).
Status AppendToPacket(const std::string& packetPath, const std::string& indexPath,
                      std::string_view packetBytes, std::string_view indexBytes,
                      std::uint64_t* oldPacketSize = nullptr);

}  // namespace zup
