#include "ops/packet_check.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "core/files.h"
#include "core/line_separators.h"
#include "core/packet_store.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

// Bodies are read in views of this size: a packet read through a buffer
// then moves its window on rarely.
constexpr std::size_t kBlock = 1 << 16;

struct Span {
  std::uint64_t begin = 0;  // 0-based, first byte of the header
  std::uint64_t end = 0;    // one past the last separator
  std::uint64_t entry = 0;  // 1-based
};

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// The end of a body of `lines` separators that starts at `from`, or the
// number of separators found when the packet ends first.
struct BodyEnd {
  bool complete = false;
  std::uint64_t end = 0;
  std::uint64_t found = 0;
};

Result<BodyEnd> FindBodyEnd(ByteSource& packet, std::uint64_t from, std::uint64_t lines) {
  BodyEnd b;
  b.end = from;
  while (b.found < lines) {
    Result<std::string_view> got = packet.View(b.end, kBlock);
    if (!got) return got.failure();
    if (got->empty()) return b;
    const std::size_t past = CountSeparators(got->data(), got->size(), lines, b.found);
    b.end += b.found < lines ? got->size() : past;
  }
  b.complete = true;
  return b;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // The link itself is looked at, not its target, so a dangling link counts as existing and its
  // report gives the reason of the failed open.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The kinds of defect, for the bounded report: past kShownOfAKind of one
// kind, one line at the end says how many more there are.
enum Kind {
  kIndexSize,
  kStopByte,
  kPositionText,
  kOutside,
  kUnreadable,
  kUnfinished,
  kCountText,
  kCopyDiffers,
  kBodyShort,
  kOverlap,
  kNoSnippet,
  kZeros,
  kKinds
};
constexpr const char* kKindNames[kKinds] = {
    "index sizes",
    "entries holding a byte that ends them",
    "header positions that do not convert",
    "headers outside the packet",
    "headers that cannot be read",
    "unfinished line counts",
    "line counts that do not convert",
    "index copies that differ from their headers",
    "bodies that end with the packet",
    "overlapping entries",
    "runs of bytes that belong to no snippet",
    "runs of zero bytes",
};
constexpr std::uint64_t kShownOfAKind = 100;

class Report {
 public:
  Report(ByteSource& packet, ByteSource& index, const DefectSink& sink, bool all)
      : packet_(packet), index_(index), sink_(sink), all_(all) {}
  void operator()(Kind kind, std::string text) {
    // Defects found in bytes that another program cut away are not told.
    if (packet_.Changed() || index_.Changed()) return;
    if (!all_ && ++seen_[kind] > kShownOfAKind) return;
    sink_({std::move(text)});
  }
  bool Changed() const { return packet_.Changed() || index_.Changed(); }
  void Close() {
    for (int k = 0; k < kKinds; ++k)
      if (seen_[k] > kShownOfAKind)
        sink_({"and " + std::to_string(seen_[k] - kShownOfAKind) + " more " + kKindNames[k] +
               " (--all lists every one)"});
  }

 private:
  ByteSource& packet_;
  ByteSource& index_;
  const DefectSink& sink_;
  bool all_;
  std::uint64_t seen_[kKinds] = {};
};

// Why a file could not be opened or read.
std::string Reason(const Failure& f) {
  return f.reason.empty() ? f.detail : f.reason;
}

}  // namespace

Status CheckPacket(ByteSource& packet, ByteSource& index, const DefectSink& onDefect,
                   const CheckOptions& options) {
  Report defect(packet, index, onDefect, options.all);
  const std::uint64_t packetSize = packet.Size();
  const std::uint64_t indexSize = index.Size();
  const auto width = static_cast<std::uint64_t>(index_entry::kSize);
  if (indexSize % width != 0) {
    defect(kIndexSize, "the index is " + std::to_string(indexSize) +
                           " bytes long, not a multiple of 78 (" +
                           std::to_string(indexSize % width) + " bytes past the last whole entry)");
  }

  std::vector<Span> spans;
  std::string h;
  const std::uint64_t entries = IndexEntryCount(indexSize);
  std::uint64_t nonZero = 0;  // no byte other than 0 before it, from the last zero entry on
  for (std::uint64_t k = 1; k <= entries && !defect.Changed(); ++k) {
    Result<std::string_view> got = index.View((k - 1) * width, static_cast<std::size_t>(width));
    if (!got) return got.failure();
    const std::string_view e = *got;
    const std::string where = "entry " + std::to_string(k) + ": ";
    // An index of zero bytes from here on (a sparse or zero-filled file)
    // would give every entry's defects: it is told once.
    if ((k - 1) * width >= nonZero && e.find_first_not_of('\0') == std::string_view::npos) {
      Result<bool> zeros = ZerosFrom(index, (k - 1) * width, nonZero);
      if (!zeros) return zeros.failure();
      if (*zeros) {
        defect(kZeros, "the index holds only zero bytes from entry " + std::to_string(k) + " on");
        break;
      }
    }
    for (char stop : {'\r', '\x1a'}) {
      const std::size_t at = e.find(stop);
      if (at != std::string_view::npos)
        defect(kStopByte, where + "column " + std::to_string(at + 1) + " holds the byte " +
                              std::to_string(static_cast<unsigned char>(stop)) +
                              ", which ends the entry for a reader");
    }
    const std::string_view posText = GetField(e, index_entry::HeaderPos);
    const NumberConversion pos = ConvertNumberField(posText);
    if (!pos.ok) {
      defect(kPositionText, where + "the header position " + Quoted(posText) +
                                " does not convert (column " + std::to_string(pos.failPosition) +
                                ")");
      continue;
    }
    const auto start = static_cast<std::uint64_t>(pos.value) - (pos.value > 0 ? 1 : 0);
    if (pos.value < 1 || start + header::kSize > packetSize) {
      defect(kOutside, where + "the header at " + std::to_string(pos.value) +
                           " lies outside the packet (" + std::to_string(packetSize) + " bytes)");
      continue;
    }
    // A copy: reading the body moves the packet's view on.
    Result<std::string_view> hv = packet.View(start, static_cast<std::size_t>(header::kSize));
    if (!hv) return hv.failure();
    h.assign(*hv);
    if (h.size() != static_cast<std::size_t>(header::kSize)) {
      defect(kUnreadable, where + "the header at " + std::to_string(pos.value) + " cannot be read");
      continue;
    }
    const std::string_view countText = GetField(h, header::LineCount);
    const NumberConversion count = ConvertNumberField(countText);
    if (countText == kLineCountPlaceholder) {
      defect(kUnfinished,
             where + "the header's line count is unfinished (" + Quoted(countText) + ")");
    } else if (!count.ok) {
      defect(kCountText,
             where + "the header's line count " + Quoted(countText) + " does not convert");
    }
    struct Copy {
      const char* name;
      Field inIndex;
      Field inHeader;
    };
    for (const Copy& c : {Copy{"line count", index_entry::LineCount, header::LineCount},
                          Copy{"Postit! mark", index_entry::PostitMark, header::PostitMark},
                          Copy{"subject", index_entry::Subject, header::Subject},
                          Copy{"author", index_entry::Author, header::Author}}) {
      const std::string_view a = GetField(e, c.inIndex);
      const std::string_view b = GetField(h, c.inHeader);
      if (a != b)
        defect(kCopyDiffers, where + "the index's " + c.name + " " + Quoted(TrimTrailingBlanks(a)) +
                                 " differs from the header's " + Quoted(TrimTrailingBlanks(b)));
    }
    if (!count.ok) continue;
    Result<BodyEnd> end =
        FindBodyEnd(packet, start + header::kSize, static_cast<std::uint64_t>(count.value));
    if (!end) return end.failure();
    if (!end->complete) {
      defect(kBodyShort, where + "the body ends with the packet after " +
                             std::to_string(end->found) + " of " + std::to_string(count.value) +
                             " lines");
      spans.push_back({start, packetSize, k});
    } else {
      spans.push_back({start, end->end, k});
    }
  }

  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.begin < b.begin; });
  std::uint64_t covered = 0;
  const Span* last = nullptr;
  for (const Span& s : spans) {
    if (last && s.begin < last->end) {
      defect(kOverlap, "entries " + std::to_string(last->entry) + " and " +
                           std::to_string(s.entry) + " overlap from byte " +
                           std::to_string(s.begin + 1));
    } else if (s.begin > covered) {
      defect(kNoSnippet, "bytes " + std::to_string(covered + 1) + " to " + std::to_string(s.begin) +
                             " belong to no snippet");
    }
    if (!last || s.end > last->end) last = &s;
    covered = std::max(covered, s.end);
  }
  if (covered < packetSize) {
    defect(kNoSnippet, "bytes " + std::to_string(covered + 1) + " to " +
                           std::to_string(packetSize) + " belong to no snippet");
  }
  if (Status s = index.Unchanged(); !s) return s;
  if (Status s = packet.Unchanged(); !s) return s;
  defect.Close();
  return Ok();
}

Status CheckPacket(const std::string& packetPath, const std::string& currentFolder,
                   const DefectSink& onDefect, const CheckOptions& options) {
  const std::string zupPath = ResolvePath(packetPath, currentFolder);
  for (LeftoverNote& n : DescribeLeftovers(zupPath)) onDefect({n.file + ": " + n.text, !n.used});
  PairForReading pair;
  Result<std::unique_ptr<ByteSource>> index = Failure{}, packet = Failure{};
  const Status opened = OpenReadablePair(zupPath, [&](const PairForReading& p) -> Status {
    pair = p;
    index = OpenIndexForReading(p);
    packet = index ? OpenForReading(p.packetPath, p.packetLimit, {}, false)
                   : Result<std::unique_ptr<ByteSource>>(Failure{});
    return Ok();
  });
  if (!opened) return opened;
  const std::string& idxPath = pair.indexPath;
  if (!index) {
    const std::string name = IndexPathOf(FileNamePart(packetPath));
    onDefect({Exists(idxPath) ? "the index " + name + " cannot be read: " + Reason(index.failure())
                              : "the index " + name + " is missing or unreadable"});
    return Ok();
  }
  if (!packet) {
    onDefect({Exists(zupPath) ? "the packet file cannot be read: " + Reason(packet.failure())
                              : "the packet file is missing or unreadable"});
    return Ok();
  }
  return CheckPacket(**packet, **index, onDefect, options);
}

std::vector<PacketDefect> CheckPacket(const std::string& packetPath,
                                      const std::string& currentFolder,
                                      const CheckOptions& options) {
  std::vector<PacketDefect> out;
  const Status s = CheckPacket(
      packetPath, currentFolder, [&out](PacketDefect&& d) { out.push_back(d); }, options);
  if (!s) out.push_back({s.failure().message});
  return out;
}

void CheckPackets(const std::vector<std::string>& packetPaths, const std::string& currentFolder,
                  unsigned jobs, const PacketDefectSink& onDefect,
                  const PacketFailureSink& onFailure, const CheckOptions& options) {
  const std::size_t n = packetPaths.size();
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, n));
  if (jobs <= 1) {
    for (std::size_t i = 0; i < n; ++i) {
      const Status read = CheckPacket(
          packetPaths[i], currentFolder, [&](PacketDefect&& d) { onDefect(i, std::move(d)); },
          options);
      if (!read) onFailure(i, read.failure());
    }
    return;
  }
  // Packets are checked ahead into their own lists (a sound packet has
  // none) and handed on here in order.
  struct Checked {
    std::vector<PacketDefect> defects;
    std::optional<Failure> failure;
    bool done = false;
  };
  std::vector<Checked> checked(n);
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < n;) {
      Checked& c = checked[i];
      const Status read = CheckPacket(
          packetPaths[i], currentFolder,
          [&c](PacketDefect&& d) { c.defects.push_back(std::move(d)); }, options);
      if (!read) c.failure = read.failure();
      const std::lock_guard<std::mutex> lock(mutex);
      c.done = true;
      finished.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(jobs);
  for (unsigned j = 0; j < jobs; ++j) pool.emplace_back(work);
  for (std::size_t i = 0; i < n; ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      finished.wait(lock, [&] { return checked[i].done; });
    }
    Checked c = std::move(checked[i]);
    for (PacketDefect& d : c.defects) onDefect(i, std::move(d));
    if (c.failure) onFailure(i, *c.failure);
  }
  for (std::thread& t : pool) t.join();
}

}  // namespace zup
