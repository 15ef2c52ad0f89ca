#include "ops/authoring/authoring_common.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/text.h"

namespace zup::authoring {

std::optional<Failure> RefuseUnstorableText(std::string_view label, std::string_view text) {
  // Finds the first of the two bytes only. The text "ab" followed by byte 13 is reported as byte
  // 13 at position 3, counted from 1.
  const std::size_t at = text.find_first_of(std::string_view("\r\x1a", 2));
  if (at == std::string_view::npos) return std::nullopt;
  return Failure{MessageKind::Plain,
                 std::string(label) +
                     " holds a line break or the character 26, which a snippet header cannot "
                     "store.",
                 std::string(label) + ": byte " +
                     std::to_string(static_cast<unsigned char>(text[at])) + " at position " +
                     std::to_string(at + 1)};
}

namespace {

Result<OpenedPacket> OpenPair(const std::string& packetPath, const std::string& indexPath,
                              const PairForReading* limits, std::string_view message) {
  OpenedPacket p;
  p.packetPath = packetPath;
  p.indexPath = indexPath;
  Result<std::unique_ptr<ByteSource>> index =
      OpenForReading(indexPath, limits ? limits->indexLimit : std::nullopt, message);
  if (!index) return index.failure();
  Result<std::unique_ptr<ByteSource>> zup =
      OpenForReading(packetPath, limits ? limits->packetLimit : std::nullopt, message);
  if (!zup) return zup.failure();
  p.index = std::move(index.value());
  p.packet = std::move(zup.value());
  p.entries = IndexEntryCount(p.index->Size());
  return p;
}

}  // namespace

Result<OpenedPacket> OpenPacketForRewrite(const PacketChange& change, std::string_view message) {
  return OpenPair(change.packetPath(), change.indexPath(), nullptr, message);
}

Result<OpenedPacket> OpenPacketForReading(const std::string& folder, const std::string& packet,
                                          std::string_view message) {
  Result<OpenedPacket> opened = Failure{};
  const Status s =
      OpenReadablePair(ResolvePath(packet, folder), [&](const PairForReading& pair) -> Status {
        opened = OpenPair(pair.packetPath, pair.indexPath, &pair, message);
        return opened ? Status(Ok()) : Status(opened.failure());
      });
  if (!s) return s.failure();
  return opened;
}

Status CheckShownEntry(OpenedPacket& p, std::uint64_t k, std::string_view shown) {
  if (shown.empty()) return Ok();
  const auto width = static_cast<std::size_t>(index_entry::kSize);
  const std::string name = FileNamePart(p.packetPath);
  if (k == 0 || k > p.entries)
    return ChangedElsewhere(name, "entry " + std::to_string(k) + " of " +
                                      std::to_string(p.entries) + " in " + p.indexPath);
  Result<std::string> entry = ReadEntry(p, k);
  if (!entry) return entry.failure();
  const auto mark = static_cast<std::size_t>(index_entry::Mark.width);
  if (shown.size() != width || std::string_view(*entry).substr(mark) != shown.substr(mark))
    return ChangedElsewhere(
        name, "entry " + std::to_string(k) + " of " + p.indexPath + " is no longer the one shown");
  return Ok();
}

Result<std::string> ReadEntry(OpenedPacket& p, std::uint64_t k) {
  const auto width = static_cast<std::size_t>(index_entry::kSize);
  // Entry 3 begins at byte (3 - 1) * 78 = 156. A k of 0 would wrap around, which is why callers
  // rule it out first.
  Result<std::string_view> v = p.index->View((k - 1) * width, width);
  if (!v) return v.failure();
  // A view shorter than asked for means the index ends inside this entry.
  if (v->size() != width)
    return Failure{MessageKind::Error, "Read beyond end of file " + p.indexPath,
                   "entry " + std::to_string(k) + " of " + p.indexPath};
  // The copy lets callers change the entry and keep it after the source is released.
  return std::string(*v);
}

Result<std::int64_t> EntryHeaderPos(std::string_view entry, std::uint64_t k,
                                    const std::string& indexPath, std::string_view contact) {
  const NumberConversion pos = ConvertNumberField(GetField(entry, index_entry::HeaderPos));
  // Positions count from 1, so a number that converts to 0 or less is as corrupt as one that does
  // not convert.
  if (!pos.ok || pos.value < 1)
    return Failure{MessageKind::Warning, msg::CorruptIndex(contact, pos.ok ? 1 : pos.failPosition),
                   "HeaderPos \"" + std::string(GetField(entry, index_entry::HeaderPos)) +
                       "\" of entry " + std::to_string(k) + " of " + indexPath};
  return pos.value;
}

}  // namespace zup::authoring
