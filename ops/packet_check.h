// Checking a packet without changing it: every defect of its index and its
// snippets that a reader can meet, each with its evidence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zup {

// One defect, as a line of text: what is wrong and where.
struct PacketDefect {
  std::string text;
};

// Checks the packet file `packetPath` (relative paths from `currentFolder`)
// and its index:
// - the index is missing, or its size is not a multiple of 78;
// - an entry holds a byte 13 or 26, which readers take as its end;
// - a header position does not convert, or the header lies outside the packet;
// - a header's line count is unfinished ("NYBC") or does not convert, or the
//   body holds fewer separators than it counts;
// - the entry's copies of the line count, Postit! mark, subject or author
//   differ from the header's;
// - two snippets overlap, or bytes of the packet belong to no snippet.
std::vector<PacketDefect> CheckPacket(const std::string& packetPath,
                                      const std::string& currentFolder);

}  // namespace zup
