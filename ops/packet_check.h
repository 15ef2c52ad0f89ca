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
  // False for what a change of another program has under way or left for
  // the next change to complete: no damage.
  bool damage = true;
};

using DefectSink = std::function<void(PacketDefect&& defect)>;

// A damaged index of gigabytes can hold millions of defects. Unless `all`,
// 100 of one kind are told, then one line at the end says how many more
// there are ("and 8599900 more headers outside the packet (--all lists every
// one)"); an index of zero bytes from some entry on is told once ("the
// index holds only zero bytes from entry N on") and not read further.
struct CheckOptions {
  bool all = false;
};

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
// A read error of either file is a failure, not a defect, and so is a file
// changed by another program while it was read (no defect is told of bytes
// read after the change).
Status CheckPacket(ByteSource& packet, ByteSource& index, const DefectSink& onDefect,
                   const CheckOptions& options = {});

// Checks the packet file `packetPath` (relative paths from `currentFolder`)
// and its index; a missing or unreadable file is a defect too. Files a change
// left beside the pair are reported for what they are, and the pair is read
// as the next change of it will leave it.
Status CheckPacket(const std::string& packetPath, const std::string& currentFolder,
                   const DefectSink& onDefect, const CheckOptions& options = {});
std::vector<PacketDefect> CheckPacket(const std::string& packetPath,
                                      const std::string& currentFolder,
                                      const CheckOptions& options = {});

// Checks several packets as the path overload does, `jobs` at a time (0 for
// one per core), and hands on each packet's defects and then its read
// failure, if any, in packet order on the calling thread: just as one
// worker checking them in turn would.
using PacketDefectSink = std::function<void(std::size_t packet, PacketDefect&& defect)>;
using PacketFailureSink = std::function<void(std::size_t packet, const Failure& failure)>;
void CheckPackets(const std::vector<std::string>& packetPaths, const std::string& currentFolder,
                  unsigned jobs, const PacketDefectSink& onDefect,
                  const PacketFailureSink& onFailure, const CheckOptions& options = {});

}  // namespace zup
