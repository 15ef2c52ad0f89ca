#include "ops/bundle/install.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "core/bundle_format.h"
#include "core/byte_source.h"
#include "core/files.h"
#include "core/folder_listing.h"
#include "core/packet_store.h"
#include "core/packet_writer.h"
#include "core/record_reader.h"
#include "core/records.h"
#include "core/snippet_limit.h"
#include "core/text.h"
#include "ops/bundle/install_journal.h"

namespace zup {

namespace {

// Columns 14-73 of an entry: the last two characters of LineCount, the
// Postit! mark, the subject and the first 26 characters of the author.
constexpr std::size_t kDupeFrom = 13;
constexpr std::size_t kDupeLength = 60;

// The largest header position the readers hold (a 32-bit signed integer).
constexpr std::uint64_t kMaxHeaderPos = 2147483647;

Failure Refused(const std::string& bundle, std::string text, std::string detail) {
  return Failure{MessageKind::Warning,
                 std::move(text) + "\nThe bundle was not installed; nothing was changed.",
                 bundle + ": " + std::move(detail)};
}

// The index files of the target folder are read through once before any
// mark is cleared, so that one that cannot be read stops the installation
// with nothing changed. What is kept of them is only where their new marks
// are: a huge index holds no more memory than a piece of it.
constexpr std::size_t kPiece = index_entry::kSize * 13443;  // about 1 MiB, whole entries

struct TargetIndex {
  std::string packetPath;
  std::string path;
  std::vector<std::uint64_t> markedPieces;  // starts of the pieces holding a MarkNew
};

Result<std::vector<TargetIndex>> ReadTargetIndexes(const std::string& target,
                                                   const InstallOptions& options) {
  const FolderListing listing = ListPacketFolder(target, options.packetExtension, options.contact);
  if (listing.failure) return *listing.failure;
  std::vector<TargetIndex> out;
  for (const std::string& packet : listing.packetFiles) {
    TargetIndex t;
    t.packetPath = ResolveInFolder(target, FileNamePart(packet));
    t.path = ResolveInFolder(target, FileNamePart(IndexPathOf(packet)));
    Result<std::unique_ptr<ByteSource>> src = OpenFileSource(t.path);
    if (!src) return src.failure();
    ByteSource& in = **src;
    for (std::uint64_t at = 0; at < in.Size(); at += kPiece) {
      Result<std::string_view> piece = in.View(at, kPiece);
      if (!piece) return piece.failure();
      for (std::size_t pos = 0; pos < piece->size(); pos += index_entry::kSize) {
        if ((*piece)[pos] == kMarkNew) {
          t.markedPieces.push_back(at);
          break;
        }
      }
    }
    out.push_back(std::move(t));
  }
  return out;
}

// Turns every MarkNew in column 1 of an index into a blank; other marks stay.
// Each piece is written back in place from its first to its last changed
// byte: a cut-short write leaves some marks cleared and some not, nothing
// worse.
// Under the packet's lock: no append of another program is under way then.
Status ClearNewMarks(const TargetIndex& t) {
  if (t.markedPieces.empty()) return Ok();
  Result<PacketChange> change = PacketChange::Begin(t.packetPath);
  if (!change) return change.failure();
  std::FILE* f = std::fopen(t.path.c_str(), "r+b");
  if (!f) return FileFailure(t.path, "open " + t.path, errno);
  std::string piece(kPiece, '\0');
  bool ok = true;
  for (const std::uint64_t at : t.markedPieces) {
    ok = std::fseek(f, static_cast<long>(at), SEEK_SET) == 0;
    const std::size_t n = ok ? std::fread(piece.data(), 1, kPiece, f) : 0;
    if (!ok || std::ferror(f)) break;
    std::size_t first = std::string::npos, last = 0;
    for (std::size_t pos = 0; pos < n; pos += index_entry::kSize) {
      if (piece[pos] != kMarkNew) continue;
      piece[pos] = kMarkNone;
      if (first == std::string::npos) first = pos;
      last = pos;
    }
    if (first == std::string::npos) continue;
    const std::size_t len = last - first + 1;
    ok = std::fseek(f, static_cast<long>(at + first), SEEK_SET) == 0 &&
         std::fwrite(piece.data() + first, 1, len, f) == len;
    if (!ok) break;
  }
  ok = ok && !std::ferror(f);
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) return FileFailure(t.path, "write " + t.path, err ? err : EIO);
  return Ok();
}

bool SameInColumns14To73(std::string_view a, std::string_view b) {
  const auto cut = [](std::string_view r) {
    return r.size() > kDupeFrom ? r.substr(kDupeFrom, kDupeLength) : std::string_view{};
  };
  return cut(a) == cut(b);
}

// The entries of a bundle packet with their new positions: MarkNew, the
// position plus `oldSize`, the rest of the entry unchanged.
Result<std::string> RelocatedEntries(std::string_view region, std::uint64_t oldSize) {
  std::string out(region);
  std::string entry;
  for (std::size_t pos = 0; pos + index_entry::kSize <= out.size(); pos += index_entry::kSize) {
    entry.assign(out, pos, index_entry::kSize);
    const NumberConversion n = ConvertNumberField(GetField(entry, index_entry::HeaderPos));
    entry[0] = kMarkNew;
    // OpenAndCheck proved that every position converts and fits.
    if (Status fits = PutNumberField(entry, index_entry::HeaderPos,
                                     static_cast<std::uint64_t>(n.value) + oldSize);
        !fits)
      return fits.failure();
    out.replace(pos, index_entry::kSize, entry);
  }
  return out;
}

struct OpenBundle {
  std::string bundlePath;
  std::string updatePath;
  std::unique_ptr<ByteSource> bundle;
  std::string entries;  // region B: the index entries of every packet
  // The index entries of one update line.
  std::string_view EntriesOf(const UpdateEntry& e) const {
    return std::string_view(entries).substr(static_cast<std::size_t>(e.indexPos - table.indexStart),
                                            static_cast<std::size_t>(e.count * index_entry::kSize));
  }
  BundleTable table;
};

// Opens a bundle and its update file and checks everything that could stop
// the installation half-way: the update lines, every index entry's header
// position, and positions that grow past what a reader holds.
Result<OpenBundle> OpenAndCheck(const BundleToInstall& b, const std::string& target,
                                const InstallOptions& options) {
  OpenBundle o;
  o.bundlePath = ResolvePath(b.path, options.startFolder);
  o.updatePath = UpdatePathOf(o.bundlePath);
  Result<std::unique_ptr<ByteSource>> update = OpenFileSource(o.updatePath);
  Result<std::unique_ptr<ByteSource>> bundle = OpenFileSource(o.bundlePath);
  if (!update || !bundle) {
    Failure f = !update ? update.failure() : bundle.failure();
    return Failure{MessageKind::Warning, InstallOpenError(b.shown, options.contact), f.detail};
  }
  o.bundle = std::move(bundle.value());
  Result<BundleTable> table =
      ReadUpdateFile(**update, o.bundle->Size(), FileNamePart(o.updatePath));
  if (!table) return table.failure();
  o.table = std::move(table.value());
  // Only the index region is read: the packet bytes are copied by the
  // system straight from the bundle.
  Result<std::string_view> region = o.bundle->View(
      o.table.indexStart, static_cast<std::size_t>(o.table.end - o.table.indexStart));
  if (!region) return region.failure();
  o.entries.assign(*region);
  // Entries read past a cut that another program made are not the bundle's.
  if (Status s = o.bundle->Unchanged(); !s) return s.failure();
  if (Status s = (*update)->Unchanged(); !s) return s.failure();
  // Sizes before each entry, counting earlier entries of the same packet.
  std::map<std::string, std::uint64_t> sizes;
  for (const UpdateEntry& e : o.table.entries) {
    const std::string packetPath = ResolveInFolder(target, e.name + ".ZUP");
    auto [it, fresh] = sizes.try_emplace(UpperAZ(FileNamePart(packetPath)), 0);
    if (fresh) it->second = FileSize(packetPath).value_or(0);
    const std::string_view entries = o.EntriesOf(e);
    for (std::uint64_t j = 0; j < e.count; ++j) {
      const std::string_view rec =
          entries.substr(static_cast<std::size_t>(j * index_entry::kSize), index_entry::kSize);
      const NumberConversion n = ConvertNumberField(GetField(rec, index_entry::HeaderPos));
      if (!n.ok || static_cast<std::uint64_t>(n.value) + it->second > kMaxHeaderPos)
        return Refused(o.bundlePath,
                       "Entry " + std::to_string(j + 1) + " of the packet " + e.name +
                           " in the bundle " + b.shown +
                           (n.ok ? " would lie past what a packet can hold."
                                 : " has a header position that is not a number."),
                       "line " + std::to_string(e.line) + ", entry " + std::to_string(j + 1) +
                           ": HeaderPos \"" + std::string(GetField(rec, index_entry::HeaderPos)) +
                           "\"");
    }
    it->second += e.size;
  }
  return o;
}

// Why an append cannot go into `path`; empty when it can: nothing is there
// yet, or a regular file that opens for writing. Opening it changes nothing.
std::string WhyNotWritable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return {};
  switch (fs::status(path, ec).type()) {
    case fs::file_type::regular:
      break;
    case fs::file_type::not_found:
      return "a link that leads nowhere stands in its place";
    case fs::file_type::directory:
      return "a folder stands in its place";
    default:
      return "something that is not a file stands in its place";
  }
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return std::strerror(errno);
  std::fclose(f);
  return {};
}

// Everything about the targets that would stop the installation after its
// first write, checked before any mark is cleared: each packet and index is
// a file that can be written or is not there yet, and no packet would grow
// past 9,999 snippets or past what a header position reaches. What cannot be
// known before (a full disk) is left to the journal.
Status CheckTargets(const OpenBundle& o, const std::string& target, std::size_t first,
                    const std::string& shown) {
  struct Grown {
    std::uint64_t snippets = 0, size = 0;
  };
  std::map<std::string, Grown> grown;
  for (std::size_t k = first; k < o.table.entries.size(); ++k) {
    const UpdateEntry& e = o.table.entries[k];
    const std::string packetPath = ResolveInFolder(target, e.name + ".ZUP");
    const std::string indexPath = IndexPathForWriting(packetPath);
    auto [it, fresh] = grown.try_emplace(UpperAZ(FileNamePart(packetPath)));
    if (fresh) {
      for (const std::string* path : {&packetPath, &indexPath})
        if (const std::string why = WhyNotWritable(*path); !why.empty())
          return Refused(o.bundlePath,
                         "Cannot install " + shown + " into \"" + *path + "\": " + why + ".",
                         *path + ": " + why);
      it->second = {SnippetsHeld(packetPath), FileSize(packetPath).value_or(0)};
    }
    it->second.snippets += e.count;
    it->second.size += e.size;
    const std::string name = FileNamePart(packetPath);
    if (auto full = RefuseOverLimit(name, it->second.snippets, 0, ""))
      return Refused(o.bundlePath, full->message, full->detail);
    if (it->second.size > kMaxHeaderPos)
      return Refused(o.bundlePath,
                     "The packet " + name + " would grow past what a packet can hold (2 GB).",
                     packetPath + ": " + std::to_string(it->second.size) + " bytes");
  }
  return Ok();
}

// Whether `length` bytes of `a` from `atA` equal those of `b` from `atB`;
// compared a piece at a time, as a packet may be of any size.
bool SameBytes(ByteSource& a, std::uint64_t atA, ByteSource& b, std::uint64_t atB,
               std::uint64_t length) {
  constexpr std::uint64_t kCompare = 1 << 20;
  for (std::uint64_t done = 0; done < length;) {
    const auto n = static_cast<std::size_t>(std::min(kCompare, length - done));
    Result<std::string_view> x = a.View(atA + done, n);
    Result<std::string_view> y = b.View(atB + done, n);
    if (!x || !y || x->size() != n || *x != *y) return false;
    done += n;
  }
  return true;
}

// Whether the target holds packet `e` of the bundle appended where the
// journal says its append began: its bytes, then its entries moved by that
// size (their marks aside, which a later installation may have cleared).
bool HoldsAppendedPacket(const OpenBundle& o, const UpdateEntry& e, const std::string& packetPath,
                         const std::string& indexPath, const InstallJournal& j) {
  Result<std::unique_ptr<ByteSource>> packet = OpenFileSource(packetPath);
  Result<std::unique_ptr<ByteSource>> index = OpenFileSource(indexPath);
  if (!packet || !index) return false;
  if (!SameBytes(**packet, j.packetSize, *o.bundle, e.packetPos, e.size)) return false;
  const Result<std::string> relocated = RelocatedEntries(o.EntriesOf(e), j.packetSize);
  if (!relocated) return false;
  Result<std::string_view> entries = (*index)->View(j.indexSize, relocated->size());
  if (!entries || entries->size() != relocated->size()) return false;
  for (std::size_t at = 0; at < relocated->size(); at += index_entry::kSize) {
    const std::size_t from = at + index_entry::Mark.width;
    const std::size_t width = index_entry::kSize - index_entry::Mark.width;
    if (entries->substr(from, width) != std::string_view(*relocated).substr(from, width))
      return false;
  }
  return true;
}

// What the journal in the target folder says of this bundle.
struct Resumption {
  enum class State {
    None,   // no journal of this bundle: a fresh installation
    At,     // an earlier try put the packets before `first` in
    Unfit,  // an earlier try put packets in, but the target changed since
  } state = State::None;
  std::size_t first = 0;
};

Resumption FindResumption(const OpenBundle& o, const std::string& target,
                          const std::string& journalPath, const std::string& identity) {
  const std::optional<InstallJournal> j = ReadInstallJournal(journalPath);
  if (!j || j->bundle != identity) return {};
  const Resumption unfit{Resumption::State::Unfit, 0};
  if (j->next >= o.table.entries.size()) return unfit;
  const auto next = static_cast<std::size_t>(j->next);
  const UpdateEntry& e = o.table.entries[next];
  const std::string packetPath = ResolveInFolder(target, e.name + ".ZUP");
  // An append cut short is rolled back first: the packet is then as before
  // it or as after it.
  Result<PacketChange> change = PacketChange::Begin(packetPath);
  if (!change) return unfit;
  const std::string& indexPath = change->indexPath();
  const std::uint64_t packet = FileSize(change->packetPath()).value_or(0);
  const std::uint64_t index = FileSize(indexPath).value_or(0);
  if (packet == j->packetSize && index == j->indexSize) return {Resumption::State::At, next};
  if (packet == j->packetSize + e.size && index == j->indexSize + e.count * index_entry::kSize &&
      HoldsAppendedPacket(o, e, change->packetPath(), indexPath, *j))
    return {Resumption::State::At, next + 1};
  return unfit;
}

}  // namespace

std::string InstallOpenError(std::string_view shown, std::string_view contact) {
  const std::string_view stem = shown.substr(0, shown.size() >= 4 ? shown.size() - 4 : 0);
  return "An error has occurred which could be\nthe result of an inaccessible file, or\nthe file " +
         std::string(stem) +
         ".upd does not exist.\nPlease report error to: " + std::string(contact);
}

std::string UpdatePathOf(const std::string& bundlePath) {
  const std::string p = bundlePath.substr(0, bundlePath.size() >= 4 ? bundlePath.size() - 4 : 0) +
                        std::string(kUpdateExtension);
  return ResolveInFolder(FolderPart(p), FileNamePart(p));
}

Result<bool> LooksInstalled(const std::string& bundlePath, const std::string& updatePath,
                            const std::string& targetFolder) {
  Result<std::unique_ptr<ByteSource>> bundle = OpenFileSource(bundlePath);
  if (!bundle) return bundle.failure();
  Result<std::unique_ptr<ByteSource>> update = OpenFileSource(updatePath);
  if (!update) return update.failure();
  const std::uint64_t size = (*bundle)->Size();
  const std::uint64_t from = size > index_entry::kSize ? size - index_entry::kSize : 0;
  Result<std::string_view> last = (*bundle)->View(from, index_entry::kSize);
  if (!last) return last.failure();
  const std::string r(*last);
  Result<std::string_view> text = (*update)->View(0, static_cast<std::size_t>((*update)->Size()));
  if (!text) return text.failure();
  // The last line: what follows the last line end that has text after it.
  std::string_view t = *text;
  if (const auto eof = t.find('\x1a'); eof != std::string_view::npos) t = t.substr(0, eof);
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.remove_suffix(1);
  const auto cut = t.find_last_of("\r\n");
  const std::string_view line = cut == std::string_view::npos ? t : t.substr(cut + 1);
  const std::string name(TrimTrailingBlanks(line.substr(0, 8)));
  const std::string indexPath = ResolvePath(IndexPathOf(JoinPath(targetFolder, name + ".ZUP")), "");
  if (!FileExists(indexPath)) return false;
  Result<std::unique_ptr<ByteSource>> index = OpenFileSource(indexPath);
  if (!index) return index.failure();
  RecordReader reader(**index, index_entry::kSize);
  std::string_view rec;
  while (reader.Next(rec))
    if (SameInColumns14To73(rec, r)) return true;
  if (reader.failure()) return *reader.failure();
  return false;
}

Result<InstallOutcome> InstallBundles(const std::vector<BundleToInstall>& bundles,
                                      const InstallOptions& options, const Progress& progress,
                                      Questions& questions) {
  InstallOutcome outcome;
  const std::string target = WithTrailingSeparator(
      options.targetFolder.empty() ? options.startFolder
                                   : ResolvePath(options.targetFolder, options.startFolder));
  for (std::size_t bi = 0; bi < bundles.size(); ++bi) {
    const BundleToInstall& b = bundles[bi];
    ProgressReport r;
    r.label = "Installing " + b.shown + "...";
    r.partsDone = bi;
    r.partsTotal = bundles.size();
    progress.Report(r);

    Result<OpenBundle> opened = OpenAndCheck(b, target, options);
    if (!opened) return opened.failure();
    OpenBundle& o = opened.value();

    // An earlier try of this bundle that was cut short goes on where it
    // stopped: no duplicate question (its own packets are what it would
    // find) and no clearing of the marks it set.
    const std::vector<UpdateEntry>& entries = o.table.entries;
    const std::string journalPath = InstallJournalPath(target, o.bundlePath);
    const std::string identity = BundleIdentity(o.bundle->Size(), o.table, o.entries);
    const Resumption resumption = FindResumption(o, target, journalPath, identity);
    const bool resumed = resumption.state == Resumption::State::At;
    const std::size_t first = resumed ? resumption.first : 0;

    if (Status s = CheckTargets(o, target, first, b.shown); !s) return s.failure();

    if (options.checkDuplicates && !resumed) {
      // A journal of this bundle that no longer fits the target means that
      // some of its packets are in already, wherever its last one is.
      bool dupe = resumption.state == Resumption::State::Unfit;
      if (!dupe) {
        Result<bool> looks = LooksInstalled(o.bundlePath, o.updatePath, target);
        if (!looks) return looks.failure();
        dupe = *looks;
      }
      if (dupe && !questions.Ask({QuestionKind::Duplicate, "Duplicate packet",
                                  std::string(kPossibleDuplicate)})) {
        outcome.quit = true;
        return outcome;
      }
    }

    if (!resumed) {
      r.label = "Updating all index files...";
      progress.Report(r);
      Result<std::vector<TargetIndex>> indexes = ReadTargetIndexes(target, options);
      if (!indexes) return indexes.failure();
      for (std::size_t i = 0; i < indexes->size(); ++i) {
        if (Status s = ClearNewMarks((*indexes)[i]); !s) return s.failure();
        r.done = i + 1;
        r.total = indexes->size();
        progress.Report(r);
      }
    }

    // A failure or a stop before packet k: says what of the bundle is in.
    // With nothing in, the journal goes too: the folder is as it was, but
    // for the new marks cleared, and a new try starts afresh.
    InstallJournalFile journal(journalPath);
    const auto cutShort = [&](std::size_t k, Failure f, bool sayWhatIsIn) {
      if (k == 0) static_cast<void>(journal.Remove());
      if (sayWhatIsIn)
        f.message += k == 0 ? "\nNothing of " + b.shown + " was installed."
                            : "\nThe first " + std::to_string(k) + " of the " +
                                  std::to_string(entries.size()) + " packets of " + b.shown +
                                  " were installed, the others not.";
      return f;
    };
    for (std::size_t k = first; k < entries.size(); ++k) {
      const UpdateEntry& e = entries[k];
      if (progress.Stopped())
        return cutShort(
            k,
            Failure{MessageKind::Warning,
                    "The installation of " + b.shown + " was stopped after " + std::to_string(k) +
                        " of its " + std::to_string(entries.size()) + " packets.",
                    "stopped"},
            false);
      r.label = "Updating " + target + e.name;
      r.done = k;
      r.total = entries.size();
      progress.Report(r);
      // Measured and written under the packet's lock, after what a change
      // cut short left was rolled back.
      Result<PacketChange> change = PacketChange::Begin(ResolveInFolder(target, e.name + ".ZUP"));
      if (!change) return cutShort(k, change.failure(), true);
      const std::string& packetPath = change->packetPath();
      const std::string& indexPath = change->indexPath();
      const std::uint64_t oldSize = FileSize(packetPath).value_or(0);
      const Result<std::string> relocated = RelocatedEntries(o.EntriesOf(e), oldSize);
      if (!relocated) return cutShort(k, relocated.failure(), false);
      if (Status s = journal.Write({identity, k, oldSize, FileSize(indexPath).value_or(0)}); !s)
        return cutShort(k, s.failure(), true);
      std::uint64_t before = 0;
      if (Status s = AppendToPacket(*change, FileRange{o.bundlePath, e.packetPos, e.size},
                                    *relocated, &before, DiskSync::Leave);
          !s) {
        // That packet is as it was.
        return cutShort(k, s.failure(), true);
      }
      if (before != oldSize)
        return Failure{MessageKind::Error,
                       "The packet " + packetPath + " changed during the installation.",
                       packetPath + ": " + std::to_string(oldSize) + " bytes before, " +
                           std::to_string(before) + " at the append"};
    }
    r.done = r.total = entries.size();
    progress.Report(r);
    // A journal left behind would take a later installation of the same
    // bundle for this one resumed.
    if (Status s = journal.Remove(); !s) outcome.notDeleted.push_back(journalPath);
    o.bundle.reset();
    if (options.deleteAfter) {
      for (const std::string* p : {&o.updatePath, &o.bundlePath})
        if (std::remove(p->c_str()) != 0) outcome.notDeleted.push_back(*p);
    }
    ++outcome.installed;
  }
  return outcome;
}

}  // namespace zup
