// What the authoring operations share: their messages, the check of texts a
// record cannot hold, and opening a packet with its index for rewriting.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/byte_source.h"
#include "core/failure.h"
#include "core/packet_store.h"

namespace zup::authoring {

inline constexpr std::string_view kUnknownError = "Unknown error has occurred.  Process stopped.";
inline constexpr std::string_view kFileErrorHalted = "File error, process halted.";

// A header or index text holding a byte 13 or 26 cannot be stored: readers
// take either as the end of the record. `label` names the field for the user.
std::optional<Failure> RefuseUnstorableText(std::string_view label, std::string_view text);

// A packet opened for rewriting: the packet file and its index as byte
// sources, with the paths a replacement writes to.
struct OpenedPacket {
  std::string packetPath;
  std::string indexPath;
  std::unique_ptr<ByteSource> packet;
  std::unique_ptr<ByteSource> index;
  std::uint64_t entries = 0;  // index size / 78
};

// Opens the pair of a change under its lock. A file that cannot be opened
// fails with `message`, the detail naming the file and the reason.
Result<OpenedPacket> OpenPacketForRewrite(const PacketChange& change, std::string_view message);
// Opens the pair as a reader sees it (`packet` relative to `folder`),
// writing nothing.
Result<OpenedPacket> OpenPacketForReading(const std::string& folder, const std::string& packet,
                                          std::string_view message);

// Whether entry k still holds the entry the caller showed (its 78 bytes,
// the mark aside); a failure of FailureCause::ChangedElsewhere otherwise.
// An empty `shown` checks nothing.
Status CheckShownEntry(OpenedPacket& p, std::uint64_t k, std::string_view shown);

// Entry k (1-based) of the index; the caller has checked k <= entries.
Result<std::string> ReadEntry(OpenedPacket& p, std::uint64_t k);

// The converted HeaderPos of an index entry, or a failure naming the entry.
Result<std::int64_t> EntryHeaderPos(std::string_view entry, std::uint64_t k,
                                    const std::string& indexPath, std::string_view contact);

// Copies `count` bytes of `from` starting at `position` through `write`.
template <typename WriteFn>
Status CopyBytes(ByteSource& from, std::uint64_t position, std::uint64_t count, WriteFn write) {
  constexpr std::size_t kBlock = 1 << 20;
  while (count > 0) {
    const std::size_t n = count < kBlock ? static_cast<std::size_t>(count) : kBlock;
    Result<std::string_view> v = from.View(position, n);
    if (!v) return v.failure();
    if (v->size() != n)
      return Failure{
          MessageKind::Error, "Read beyond end of file " + from.Name(),
          std::to_string(n) + " bytes at " + std::to_string(position) + " of " + from.Name()};
    if (Status s = write(*v); !s) return s;
    position += n;
    count -= n;
  }
  return Ok();
}

}  // namespace zup::authoring
