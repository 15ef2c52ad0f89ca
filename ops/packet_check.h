// Checking a packet without changing it: every defect of its index and its
// snippets that a reader can meet, each with its evidence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/byte_source.h"
#include "core/failure.h"

namespace zup {

// One defect, as a line of text: what is wrong and where.
struct PacketDefect {
  std::string text;
};

using DefectSink = std::function<void(PacketDefect&& defect)>;

// Checks a packet and its index, handing each defect to `onDefect` as it is
// found:
// - the index's size is not a multiple of 78;
// - an entry holds a byte 13 or 26, which readers take as its end;
// - a header position does not convert, or the header lies outside the packet;
// - a header's line count is unfinished ("NYBC") or does not convert, or the
//   body holds fewer separators than it counts;
// - the entry's copies of the line count, Postit! mark, subject or author
//   differ from the header's;
// - two snippets overlap, or bytes of the packet belong to no snippet.
// A read error of either file is a failure, not a defect.
Status CheckPacket(ByteSource& packet, ByteSource& index, const DefectSink& onDefect);

// Checks the packet file `packetPath` (relative paths from `currentFolder`)
// and its index; a missing or unreadable file is a defect too.
Status CheckPacket(const std::string& packetPath, const std::string& currentFolder,
                   const DefectSink& onDefect);
std::vector<PacketDefect> CheckPacket(const std::string& packetPath,
                                      const std::string& currentFolder);

}  // namespace zup
