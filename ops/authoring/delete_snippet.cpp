#include "ops/authoring/delete_snippet.h"

#include <vector>

#include "core/files.h"
#include "core/records.h"
#include "ops/authoring/authoring_common.h"

namespace zup::authoring {

namespace {

Failure Unknown(const std::string& detail) {
  return Failure{MessageKind::Plain, std::string(kUnknownError), detail};
}

// The relocation rule: the mark as it was, the new HeaderPos, columns 12-78
// as they were.
Result<std::string> Relocated(std::string entry, std::int64_t headerPos) {
  if (headerPos < 1)
    return Failure{MessageKind::Error, "The index holds positions out of order.",
                   "relocated HeaderPos " + std::to_string(headerPos)};
  if (Status s =
          PutNumberField(entry, index_entry::HeaderPos, static_cast<std::uint64_t>(headerPos));
      !s)
    return s.failure();
  return entry;
}

}  // namespace

Result<DeleteOutcome> DeleteSnippet(const DeleteRequest& request, const Progress& progress,
                                    const FaultPlan* faults) {
  if (request.recordNo == 0) return Unknown("record number 0");
  Result<PacketChange> change = PacketChange::Begin(ResolvePath(request.packet, request.folder));
  if (!change) return change.failure();
  return DeleteSnippet(*change, request, progress, faults);
}

Result<DeleteOutcome> DeleteSnippet(const PacketChange& change, const DeleteRequest& request,
                                    const Progress& progress, const FaultPlan* faults) {
  const std::uint64_t k = request.recordNo;
  if (k == 0) return Unknown("record number 0");
  Result<OpenedPacket> opened = OpenPacketForRewrite(change, kFileErrorHalted);
  if (!opened) return opened.failure();
  OpenedPacket& p = opened.value();
  if (Status s = CheckShownEntry(p, k, request.shownEntry); !s) return s.failure();
  const std::uint64_t n = p.entries;
  if (k > n)
    return Unknown("entry " + std::to_string(k) + " of " + std::to_string(n) + " in " +
                   p.indexPath);

  DeleteOutcome out;
  if (n == 1) {
    // The only snippet: the whole packet goes.
    p.packet.reset();
    p.index.reset();
    const RemovedFiles removed = RemovePacketFiles(change);
    if (removed.failure)
      return Failure{MessageKind::Error, removed.failure->message, "deleting " + p.packetPath,
                     FailureCause::Other, removed.failure->file};
    out.packetRemoved = true;
    return out;
  }

  auto entry = [&](std::uint64_t i) { return ReadEntry(p, i); };
  auto pos = [&](std::uint64_t i, std::string_view e) {
    return EntryHeaderPos(e, i, p.indexPath, request.contact);
  };
  const std::uint64_t size = p.packet->Size();

  // The index entries of the new index and the packet ranges [from, to) of
  // the new packet (0-based), worked out before anything is written.
  std::string newIndex;
  newIndex.reserve(static_cast<std::size_t>((n - 1) * index_entry::kSize));
  struct Range {
    std::uint64_t from, to;
  };
  std::vector<Range> keep;
  std::int64_t drop = 0;  // D: how far the later snippets move down
  std::uint64_t relocateFrom = n + 1;
  auto bad = [&](const std::string& what) {
    return Failure{MessageKind::Warning, std::string(kFileErrorHalted),
                   what + " in " + p.indexPath + " (packet of " + std::to_string(size) + " bytes)"};
  };

  if (k < n) {
    Result<std::string> next = entry(k + 1);
    if (!next) return next.failure();
    Result<std::int64_t> hNext = pos(k + 1, *next);
    if (!hNext) return hNext.failure();
    if (static_cast<std::uint64_t>(*hNext) - 1 > size) return bad("entry " + std::to_string(k + 1));
    std::int64_t hk = 1;
    if (k > 1) {
      Result<std::string> own = entry(k);
      if (!own) return own.failure();
      Result<std::int64_t> h = pos(k, *own);
      if (!h) return h.failure();
      hk = *h;
      if (hk > *hNext)
        return bad("entry " + std::to_string(k) + " behind entry " + std::to_string(k + 1));
      keep.push_back({0, static_cast<std::uint64_t>(hk - 1)});
    }
    keep.push_back({static_cast<std::uint64_t>(*hNext - 1), size});
    drop = *hNext - hk;
    relocateFrom = k + 1;
  } else {
    // The last snippet: the packet ends where it began.
    Result<std::string> own = entry(k);
    if (!own) return own.failure();
    Result<std::int64_t> h = pos(k, *own);
    if (!h) return h.failure();
    if (static_cast<std::uint64_t>(*h) - 1 > size) return bad("entry " + std::to_string(k));
    keep.push_back({0, static_cast<std::uint64_t>(*h - 1)});
  }

  {
    // Entries before k stay byte for byte.
    Result<std::string_view> front =
        p.index->View(0, static_cast<std::size_t>((k - 1) * index_entry::kSize));
    if (!front) return front.failure();
    newIndex.append(*front);
  }
  for (std::uint64_t i = relocateFrom; i <= n; ++i) {
    Result<std::string> e = entry(i);
    if (!e) return e.failure();
    Result<std::int64_t> h = pos(i, *e);
    if (!h) return h.failure();
    Result<std::string> moved = Relocated(std::move(e.value()), *h - drop);
    if (!moved) return bad("entry " + std::to_string(i) + " before the deleted snippet");
    newIndex.append(*moved);
  }

  PacketReplacement replace(change, faults);
  if (Status s = replace.Begin(); !s)
    return Failure{MessageKind::Error, std::string(kFileErrorHalted), s.failure().detail};
  std::uint64_t total = 0, done = 0;
  for (const Range& r : keep) total += r.to - r.from;
  for (const Range& r : keep) {
    Status s = CopyBytes(*p.packet, r.from, r.to - r.from, [&](std::string_view b) {
      done += b.size();
      progress.Report({FileNamePart(p.packetPath), done, total, 0, 0});
      return replace.WritePacket(b);
    });
    if (!s) return s.failure();
  }
  if (Status s = replace.WriteIndex(newIndex); !s) return s.failure();
  p.packet.reset();  // the old bytes are no longer needed (and unmapped before the rename)
  p.index.reset();
  if (Status s = replace.Commit(); !s) return s.failure();
  return out;
}

}  // namespace zup::authoring
