#include "ops/bundle/create.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/atomic_file.h"
#include "core/bundle_format.h"
#include "core/byte_source.h"
#include "core/file_copy.h"
#include "core/file_handle.h"
#include "core/files.h"
#include "core/packet_store.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

struct OpenPacket {
  std::size_t position = 0;  // in the check list
  std::string fileName;
  FileRange packet;
  FileRange index;
  // Both as found with each other: copied from these, not opened again.
  FileHandle packetFile, indexFile;
};

// The whole of a regular file as a range; what cannot be read as a packet
// (missing, a folder, a FIFO) fails as the readers fail on it.
Result<FileRange> WholeFile(const std::string& path) {
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(st)) {
    Result<std::unique_ptr<ByteSource>> refused = OpenFileSource(path);
    if (!refused) return refused.failure();
  }
  const std::uint64_t size = std::filesystem::file_size(path, ec);
  if (ec) return FileFailure(path, "size of " + path, ec.value());
  return FileRange{path, 0, size};
}

}  // namespace

std::string BundleBaseName(std::string_view typed) {
  return std::string(TrimTrailingBlanks(UpperAZ(typed)));
}

Result<BundleWritten> CreateBundle(const BundleRequest& request, const Progress& progress) {
  const std::uint64_t positions = request.packets.size();
  // Everything is opened and every update line composed before a byte is
  // written, so that a refusal leaves no file behind.
  std::vector<OpenPacket> chosen;
  std::string updateText;
  for (std::size_t p = 0; p < request.packets.size(); ++p) {
    const PacketChoice& c = request.packets[p];
    if (!c.ticked) continue;
    if (chosen.size() == update_entry::kMaxEntries)
      return Failure{MessageKind::Warning,
                     "A bundle holds at most 100 packets.\nNo bundle was written.",
                     "more than 100 packets ticked"};
    OpenPacket o;
    o.position = p;
    o.fileName = c.fileName;
    // The pair as the next change of it will leave it, opened as one state
    // of it; nothing is written.
    std::optional<Failure> openFailure;
    const Status opened = OpenReadablePair(
        ResolveInFolder(request.folder, c.fileName), [&](const PairForReading& pair) -> Status {
          openFailure.reset();
          const auto range = [&](const std::string& path, std::optional<std::uint64_t> limit,
                                 FileRange& to, FileHandle& file) {
            Result<FileRange> whole = WholeFile(path);
            if (!whole) {
              openFailure = whole.failure();
              return false;
            }
            to = std::move(whole.value());
            if (limit) to.length = std::min(to.length, *limit);
            file.Reset(OpenForCopy(path));
            if (!file.is_open()) {
              openFailure = FileFailure(path, "open " + path, errno);
              return false;
            }
            to.fd = file.get();
            return true;
          };
          if (range(pair.packetPath, pair.packetLimit, o.packet, o.packetFile))
            range(pair.indexPath, pair.indexLimit, o.index, o.indexFile);
          return Ok();
        });
    if (!opened) return opened.failure();
    if (openFailure) return *openFailure;
    // Installation takes count x 78 bytes of the index region for each
    // packet: the bytes of a part entry would shift every later packet's
    // entries, so a damaged index is refused rather than bundled.
    if (o.index.length % static_cast<std::uint64_t>(index_entry::kSize) != 0) {
      const std::string name = FileNamePart(o.index.path);
      return Failure{MessageKind::Warning,
                     "The index \"" + name + "\" is damaged: its size is not a multiple of " +
                         std::to_string(index_entry::kSize) + " bytes.\nNo bundle was written.",
                     o.index.path + ": " + std::to_string(o.index.length) + " bytes"};
    }
    Result<std::string> line = ComposeUpdateLine(
        c.fileName, o.index.length / static_cast<std::uint64_t>(index_entry::kSize),
        o.packet.length);
    if (!line) return line.failure();
    updateText += *line;
    chosen.push_back(std::move(o));
  }

  BundleWritten written;
  const std::string base = WithTrailingSeparator(request.outputFolder) + request.baseName;
  written.bundlePath = base + std::string(kBundleFileExtension);
  written.updatePath = base + std::string(kUpdateExtension);
  written.packets = static_cast<int>(chosen.size());

  AtomicFile bundle;
  AtomicFile update;
  if (Status s = bundle.Open(written.bundlePath); !s) return s.failure();
  if (Status s = update.Open(written.updatePath); !s) return s.failure();
  std::size_t next = 0;
  for (std::uint64_t p = 0; p < positions; ++p) {
    ProgressReport r;
    r.done = p;
    r.total = positions;
    if (next < chosen.size() && chosen[next].position == p) {
      r.label = "Adding " + chosen[next].fileName;
      progress.Report(r);
      if (progress.Stopped())
        return Failure{MessageKind::Plain, "Stopped; no bundle was written.", "stopped"};
      if (Status s = bundle.CopyFrom(chosen[next].packet); !s) return s.failure();
      ++next;
    } else {
      progress.Report(r);
    }
  }
  for (OpenPacket& o : chosen)
    if (Status s = bundle.CopyFrom(o.index); !s) return s.failure();
  if (Status s = update.Write(updateText); !s) return s.failure();
  ProgressReport last;
  last.done = last.total = positions;
  progress.Report(last);
  // Both files are whole before either goes into place (a failure until then
  // leaves an older pair of the same name as it was), without waiting for
  // the disk. An older update file then goes first: an update file beside a
  // bundle it does not describe would install wrong bytes, while a bundle
  // left without one by a stop in between is refused by installation.
  if (Status s = bundle.Finish(DiskSync::Leave); !s) return s.failure();
  if (Status s = update.Finish(DiskSync::Leave); !s) return s.failure();
  if (!update.writes_in_place() && !bundle.writes_in_place()) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(written.updatePath, ec)) &&
        !std::filesystem::remove(written.updatePath, ec) && ec)
      return FileFailure(written.updatePath, "remove " + written.updatePath, ec.value());
  }
  if (Status s = bundle.Commit(DiskSync::Leave); !s) return s.failure();
  if (Status s = update.Commit(DiskSync::Leave); !s) return s.failure();
  return written;
}

}  // namespace zup
