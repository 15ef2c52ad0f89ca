#include "ops/authoring/edit_header.h"

#include "core/files.h"
#include "core/packet_writer.h"
#include "core/records.h"
#include "core/snippet_append.h"
#include "ops/authoring/authoring_common.h"

namespace zup::authoring {

namespace {

std::optional<Failure> RefuseUnstorable(const HeaderTexts& t) {
  const std::pair<const char*, const std::string*> fields[] = {{"The author", &t.author},
                                                               {"The subject", &t.subject},
                                                               {"The origin", &t.origin},
                                                               {"The date", &t.date},
                                                               {"Code of", &t.codeOf}};
  for (const auto& [label, text] : fields)
    if (auto refused = RefuseUnstorableText(label, *text)) return refused;
  return std::nullopt;
}

Failure NoSuchSnippet(std::uint64_t indexNo, std::uint64_t entries, const std::string& indexPath) {
  return Failure{MessageKind::Plain,
                 "There is no snippet " + std::to_string(indexNo) + "; the packet holds " +
                     std::to_string(entries) + ".",
                 indexPath};
}

// The header of entry `indexNo` as stored; nothing when it cannot be read.
std::optional<StoredHeader> StoredHeaderOf(OpenedPacket& p, std::uint64_t indexNo) {
  Result<std::string> entry = ReadEntry(p, indexNo);
  if (!entry) return std::nullopt;
  Result<std::int64_t> pos = EntryHeaderPos(*entry, indexNo, p.indexPath, {});
  if (!pos) return std::nullopt;
  Result<std::string_view> head =
      p.packet->View(static_cast<std::uint64_t>(*pos - 1), static_cast<std::size_t>(header::kSize));
  if (!head || head->size() != static_cast<std::size_t>(header::kSize)) return std::nullopt;
  StoredHeader out;
  out.headerPos = *pos - 1;
  out.texts.author = std::string(GetField(*head, header::Author));
  out.texts.subject = std::string(GetField(*head, header::Subject));
  out.texts.origin = std::string(GetField(*head, header::Origin));
  out.texts.date = std::string(GetField(*head, header::Date));
  out.texts.codeOf = std::string(GetField(*head, header::CodeOf));
  out.lineCount = std::string(GetField(*head, header::LineCount));
  return out;
}

}  // namespace

Failure UnfinishedHeader(std::uint64_t indexNo, const std::string& packet) {
  return {MessageKind::Plain,
          "Snippet " + std::to_string(indexNo) +
              " was never finished (its line count reads NYBC); its header is left as it is.",
          packet};
}

Status EditHeader(const EditRequest& request, const FaultPlan* faults) {
  HeaderTexts t = request.texts;
  std::optional<std::int64_t> shownPos = request.headerPos;
  if (const HeaderEdits* e = request.only ? &*request.only : nullptr)
    t = {e->author.value_or(""), e->subject.value_or(""), e->origin.value_or(""),
         e->date.value_or(""), e->codeOf.value_or("")};
  if (auto refused = RefuseUnstorable(t)) return *refused;

  Result<PacketChange> change = PacketChange::Begin(ResolvePath(request.packet, request.folder));
  if (!change) return change.failure();
  Result<OpenedPacket> opened = OpenPacketForRewrite(*change, kFileErrorHalted);
  if (!opened) return opened.failure();
  OpenedPacket& p = opened.value();
  const std::uint64_t k = request.indexNo;
  if (request.only) {
    if (k == 0 || k > p.entries) return NoSuchSnippet(k, p.entries, p.indexPath);
    const std::optional<StoredHeader> stored = StoredHeaderOf(p, k);
    if (!stored)
      return Failure{MessageKind::Error, std::string(kFileErrorHalted),
                     "header of entry " + std::to_string(k) + " of " + p.indexPath};
    if (stored->lineCount == kLineCountPlaceholder) return UnfinishedHeader(k, request.packet);
    const HeaderEdits& e = *request.only;
    t = {e.author.value_or(stored->texts.author), e.subject.value_or(stored->texts.subject),
         e.origin.value_or(stored->texts.origin), e.date.value_or(stored->texts.date),
         e.codeOf.value_or(stored->texts.codeOf)};
    shownPos = stored->headerPos;
    if (auto refused = RefuseUnstorable(t)) return *refused;
  }
  const auto entryWidth = static_cast<std::uint64_t>(index_entry::kSize);
  const std::uint64_t packetSize = p.packet->Size();
  const std::uint64_t indexSize = p.index->Size();
  if (Status s = CheckShownEntry(p, k, request.shownEntry); !s) return s;
  auto outside = [&](std::int64_t headerPos) {
    return Failure{MessageKind::Error, std::string(kFileErrorHalted),
                   "header at " + std::to_string(headerPos) + " of " + p.packetPath + ", entry " +
                       std::to_string(k) + " of " + p.indexPath};
  };
  if (k == 0 || k * entryWidth > indexSize) return outside(shownPos.value_or(-1));
  Result<std::string> entry = ReadEntry(p, k);
  if (!entry) return entry.failure();
  Result<std::int64_t> stored = EntryHeaderPos(*entry, k, p.indexPath, {});
  if (!stored) return outside(shownPos.value_or(-1));
  const std::int64_t headerPos = *stored - 1;
  if (shownPos && *shownPos != headerPos)
    return ChangedElsewhere(FileNamePart(p.packetPath),
                            "entry " + std::to_string(k) + " of " + p.indexPath + " points at " +
                                std::to_string(headerPos) + ", not at " +
                                std::to_string(*shownPos) + " as shown");
  if (static_cast<std::uint64_t>(headerPos) + header::kSize > packetSize) return outside(headerPos);

  const std::string head = ComposeHeaderTexts(t.author, t.subject, t.origin, t.date, t.codeOf);
  const std::string storedEntry = *entry;
  if (Status s =
          PutNumberField(*entry, index_entry::HeaderPos, static_cast<std::uint64_t>(headerPos) + 1);
      !s)
    return s;
  PutField(*entry, index_entry::Subject, t.subject);
  PutField(*entry, index_entry::Author, t.author);

  const auto at = static_cast<std::uint64_t>(headerPos);
  const auto texts = static_cast<std::uint64_t>(header::LineCount.offset());
  // The window writes back at every focus change between its boxes: texts
  // as stored already leave the files as they are, unwritten.
  Result<std::string_view> storedTexts = p.packet->View(at, static_cast<std::size_t>(texts));
  if (!storedTexts) return storedTexts.failure();
  if (*storedTexts == std::string_view(head).substr(0, texts) && storedEntry == *entry) return Ok();

  // The edited pair is written whole beside the old one and renamed over it,
  // so that a packet's header and its index entry never disagree, whatever
  // stops the write.
  PacketReplacement replace(*change, faults);
  if (Status s = replace.Begin(); !s)
    return Failure{MessageKind::Error, std::string(kFileErrorHalted), s.failure().detail};
  auto toPacket = [&](std::string_view b) { return replace.WritePacket(b); };
  if (Status s = CopyBytes(*p.packet, 0, at, toPacket); !s) return s;
  if (Status s = replace.WritePacket(std::string_view(head).substr(0, texts)); !s) return s;
  if (Status s = CopyBytes(*p.packet, at + texts, packetSize - at - texts, toPacket); !s) return s;
  auto toIndex = [&](std::string_view b) { return replace.WriteIndex(b); };
  const std::uint64_t entryAt = (k - 1) * entryWidth;
  if (Status s = CopyBytes(*p.index, 0, entryAt, toIndex); !s) return s;
  if (Status s = replace.WriteIndex(*entry); !s) return s;
  if (Status s =
          CopyBytes(*p.index, entryAt + entryWidth, indexSize - entryAt - entryWidth, toIndex);
      !s)
    return s;
  p.packet.reset();  // unmapped before the rename
  p.index.reset();
  return replace.Commit();
}

Result<StoredHeader> ReadStoredHeader(const std::string& folder, const std::string& packet,
                                      std::uint64_t indexNo, const std::string& contact) {
  Result<OpenedPacket> opened = OpenPacketForReading(folder, packet, kFileErrorHalted);
  if (!opened) return opened.failure();
  OpenedPacket& p = opened.value();
  if (indexNo == 0 || indexNo > p.entries) return NoSuchSnippet(indexNo, p.entries, p.indexPath);
  Result<std::string> entry = ReadEntry(p, indexNo);
  if (!entry) return entry.failure();
  Result<std::int64_t> pos = EntryHeaderPos(*entry, indexNo, p.indexPath, contact);
  if (!pos) return pos.failure();
  Result<std::string_view> head =
      p.packet->View(static_cast<std::uint64_t>(*pos - 1), static_cast<std::size_t>(header::kSize));
  if (!head) return head.failure();
  if (std::optional<StoredHeader> stored = StoredHeaderOf(p, indexNo);
      stored && head->size() == static_cast<std::size_t>(header::kSize))
    return *stored;
  return Failure{MessageKind::Error, "Read beyond end of file " + p.packetPath,
                 "header of entry " + std::to_string(indexNo) + " at " + std::to_string(*pos) +
                     " of " + p.packetPath};
}

}  // namespace zup::authoring
