#include "ops/authoring/move_snippet.h"

#include <filesystem>

#include "core/files.h"
#include "core/records.h"
#include "core/snippet_limit.h"
#include "core/text.h"
#include "ops/authoring/authoring_common.h"
#include "ops/authoring/delete_snippet.h"

namespace zup::authoring {

namespace {

Failure Halted(const std::string& detail) {
  return Failure{MessageKind::Error, std::string(kFileErrorHalted), detail};
}

}  // namespace

Result<MoveOutcome> MoveSnippet(const MoveRequest& request, const Progress& progress,
                                const FaultPlan* faults) {
  MoveOutcome out;
  if (request.destination.find('.') != std::string::npos)
    return Failure{MessageKind::Plain, "Please do not add an extension!", request.destination};
  const std::string name(TrimTrailingBlanks(request.destination));
  if (name.empty()) return out;
  // A packet of the current folder: a name that would lead elsewhere is not one.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return Failure{MessageKind::Plain, "A packet name cannot hold a folder: " + name, name};
  const std::uint64_t k = request.recordNo;
  if (k == 0) return Failure{MessageKind::Plain, std::string(kUnknownError), "record number 0"};

  // The destination, in the letter case typed, or the existing packet of
  // that name whatever its case.
  Result<std::vector<PacketChange>> changes =
      BeginChanges({ResolvePath(request.packet, request.folder),
                    ResolveInFolder(request.folder, name + ".zup")});
  if (!changes) return changes.failure();
  const PacketChange& source = changes->front();
  const PacketChange& dest = changes->back();
  Result<OpenedPacket> opened = OpenPacketForRewrite(source, kFileErrorHalted);
  if (!opened) return opened.failure();
  OpenedPacket& p = opened.value();
  if (Status s = CheckShownEntry(p, k, request.shownEntry); !s) return s.failure();
  if (k > p.entries)
    return Failure{
        MessageKind::Plain, std::string(kUnknownError),
        "entry " + std::to_string(k) + " of " + std::to_string(p.entries) + " in " + p.indexPath};

  const std::string& destPacket = dest.packetPath();
  const bool destExists = FileExists(destPacket);
  const std::string& destIndex = dest.indexPath();
  if (destExists && !FileExists(destIndex)) return Halted("no index beside " + destPacket);
  // A move within one packet leaves its count as it was.
  std::error_code same;
  if (destExists && !std::filesystem::equivalent(destPacket, p.packetPath, same))
    if (auto full = RefuseOverLimit(FileNamePart(destPacket), SnippetsHeld(destPacket), 1,
                                    "Nothing was moved."))
      return *full;
  std::uint64_t destSize = 0;
  if (destExists) {
    const auto size = FileSize(destPacket);
    if (!size) return Halted("size of " + destPacket);
    destSize = *size;
  }

  // H, E and P, checked before anything is written.
  Result<std::string> own = ReadEntry(p, k);
  if (!own) return own.failure();
  Result<std::int64_t> h = EntryHeaderPos(*own, k, p.indexPath, request.contact);
  if (!h) return h.failure();
  std::uint64_t end = p.packet->Size() + 1;
  if (k < p.entries) {
    Result<std::string> next = ReadEntry(p, k + 1);
    if (!next) return next.failure();
    Result<std::int64_t> e = EntryHeaderPos(*next, k + 1, p.indexPath, request.contact);
    if (!e) return e.failure();
    end = static_cast<std::uint64_t>(*e);
  }
  const auto start = static_cast<std::uint64_t>(*h);
  if (end < start || end > p.packet->Size() + 1)
    return Failure{MessageKind::Warning, std::string(kFileErrorHalted),
                   "snippet " + std::to_string(k) + " at " + std::to_string(start) + " to " +
                       std::to_string(end) + " of " + p.packetPath};
  std::string entry = own.value();
  if (destSize + 1 > 0x7fffffffULL)
    return Failure{MessageKind::Error, "The packet " + destPacket + " is full (2 GB).",
                   "HeaderPos " + std::to_string(destSize + 1)};
  if (Status s = PutNumberField(entry, index_entry::HeaderPos, destSize + 1); !s)
    return s.failure();

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(end - start));
  if (Status s = CopyBytes(*p.packet, start - 1, end - start,
                           [&](std::string_view b) {
                             bytes.append(b);
                             return Status(Ok());
                           });
      !s)
    return s.failure();
  progress.Report({FileNamePart(destPacket), 0, 0, 0, 2});
  p.packet.reset();
  p.index.reset();

  if (destExists) {
    if (Status s = AppendToPacket(dest, bytes, entry); !s) return s.failure();
  } else {
    PacketReplacement created(dest, faults);
    Status s = created.Begin();
    if (!s) return Halted(s.failure().detail);
    if (s = created.WritePacket(bytes); s) s = created.WriteIndex(entry);
    if (s) s = created.Commit();
    if (!s) return s.failure();
  }
  out.destinationPath = destPacket;

  DeleteRequest del{request.folder, p.packetPath, k, request.contact, request.shownEntry};
  Result<DeleteOutcome> deleted = DeleteSnippet(source, del, progress, faults);
  if (!deleted) return deleted.failure();
  out.moved = true;
  out.packetRemoved = deleted->packetRemoved;
  return out;
}

}  // namespace zup::authoring
