/*
 * Compares a packet with its index and hands each disagreement to a sink as a line of text. The
 * forms that take paths open both files and then run the check on the open sources, which has two
 * passes. The first checks each index entry against the header it points at and records the bytes
 * its snippet takes up as a Span. The second sorts the spans and looks for overlaps and for bytes
 * that no span covers. Defects do not end these passes, but a read error does, as a failed Status.
 */
#include "ops/packet_check.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/files.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

constexpr std::size_t kBlock = 1 << 20;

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

// Counts separators across blocks. A block used up before the count is reached moves the end on by
// the size the view returned, which may be less than asked for; the block with the last separator
// moves it just past that byte. With separators at offsets 1 and 3 from the start and 2 lines
// wanted, the end is from + 4. For 0 lines it is from itself.
Result<BodyEnd> FindBodyEnd(ByteSource& packet, std::uint64_t from, std::uint64_t lines) {
  BodyEnd b;
  b.end = from;
  while (b.found < lines) {
    Result<std::string_view> got = packet.View(b.end, kBlock);
    if (!got) return got.failure();
    std::string_view rest = *got;
    if (rest.empty()) return b;
    const char* const start = rest.data();
    while (b.found < lines) {
      const void* sep = std::memchr(rest.data(), kLineSeparator, rest.size());
      if (!sep) break;
      ++b.found;
      rest.remove_prefix(static_cast<std::size_t>(static_cast<const char*>(sep) - rest.data()) + 1);
    }
    b.end += b.found < lines ? got->size() : static_cast<std::uint64_t>(rest.data() - start);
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

// "PATH: REASON" from an open failure's detail, less the path.
std::string Reason(const Failure& f, const std::string& path) {
  return f.detail.rfind(path + ": ", 0) == 0 ? f.detail.substr(path.size() + 2) : f.detail;
}

}  // namespace

Status CheckPacket(ByteSource& packet, ByteSource& index, const DefectSink& onDefect) {
  auto defect = [&onDefect](std::string text) { onDefect({std::move(text)}); };
  const std::uint64_t packetSize = packet.Size();
  const std::uint64_t indexSize = index.Size();
  const auto width = static_cast<std::uint64_t>(index_entry::kSize);
  if (indexSize % width != 0) {
    defect("the index is " + std::to_string(indexSize) + " bytes long, not a multiple of 78 (" +
           std::to_string(indexSize % width) + " bytes past the last whole entry)");
  }

  std::vector<Span> spans;
  std::string h;
  const std::uint64_t entries = IndexEntryCount(indexSize);
  for (std::uint64_t k = 1; k <= entries; ++k) {
    Result<std::string_view> got = index.View((k - 1) * width, static_cast<std::size_t>(width));
    if (!got) return got.failure();
    const std::string_view e = *got;
    const std::string where = "entry " + std::to_string(k) + ": ";
    for (char stop : {'\r', '\x1a'}) {
      const std::size_t at = e.find(stop);
      if (at != std::string_view::npos)
        defect(where + "column " + std::to_string(at + 1) + " holds the byte " +
               std::to_string(static_cast<unsigned char>(stop)) +
               ", which ends the entry for a reader");
    }
    const std::string_view posText = GetField(e, index_entry::HeaderPos);
    const NumberConversion pos = ConvertNumberField(posText);
    if (!pos.ok) {
      defect(where + "the header position " + Quoted(posText) + " does not convert (column " +
             std::to_string(pos.failPosition) + ")");
      continue;
    }
    const auto start = static_cast<std::uint64_t>(pos.value) - (pos.value > 0 ? 1 : 0);
    // The test for less than 1 stands first, so start is used only when it came from a positive
    // value. In a packet of 165 bytes, position 1 gives 0 + 165 and passes, position 2 gives 166
    // and is refused. A skipped entry records no span, so its bytes may turn up below as belonging
    // to no snippet.
    if (pos.value < 1 || start + header::kSize > packetSize) {
      defect(where + "the header at " + std::to_string(pos.value) + " lies outside the packet (" +
             std::to_string(packetSize) + " bytes)");
      continue;
    }
    // A copy: reading the body moves the packet's view on.
    Result<std::string_view> hv = packet.View(start, static_cast<std::size_t>(header::kSize));
    if (!hv) return hv.failure();
    h.assign(*hv);
    if (h.size() != static_cast<std::size_t>(header::kSize)) {
      defect(where + "the header at " + std::to_string(pos.value) + " cannot be read");
      continue;
    }
    const std::string_view countText = GetField(h, header::LineCount);
    const NumberConversion count = ConvertNumberField(countText);
    // The placeholder is tested first to get its own message. The comparisons below still run when
    // the count does not convert; only the search for the body's end needs it.
    if (countText == kLineCountPlaceholder) {
      defect(where + "the header's line count is unfinished (" + Quoted(countText) + ")");
    } else if (!count.ok) {
      defect(where + "the header's line count " + Quoted(countText) + " does not convert");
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
      // Whole fields are compared, trailing blanks included; only the message drops them.
      if (a != b)
        defect(where + "the index's " + c.name + " " + Quoted(TrimTrailingBlanks(a)) +
               " differs from the header's " + Quoted(TrimTrailingBlanks(b)));
    }
    if (!count.ok) continue;
    Result<BodyEnd> end =
        FindBodyEnd(packet, start + header::kSize, static_cast<std::uint64_t>(count.value));
    if (!end) return end.failure();
    if (!end->complete) {
      defect(where + "the body ends with the packet after " + std::to_string(end->found) + " of " +
             std::to_string(count.value) + " lines");
      // A body cut short still claims everything up to the packet's end, so those bytes are not
      // reported a second time as belonging to no snippet.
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
      defect("entries " + std::to_string(last->entry) + " and " + std::to_string(s.entry) +
             " overlap from byte " + std::to_string(s.begin + 1));
    } else if (s.begin > covered) {
      // Both ends count from 1: covered at 300 and a begin of 400 give bytes 301 to 400.
      defect("bytes " + std::to_string(covered + 1) + " to " + std::to_string(s.begin) +
             " belong to no snippet");
    }
    // Keeps the span that reaches furthest, which need not be the one just before. With spans
    // 0-1000, 200-300 and 500-600 the third is compared with the first and reported; next to the
    // second alone it would seem to stand free.
    if (!last || s.end > last->end) last = &s;
    covered = std::max(covered, s.end);
  }
  if (covered < packetSize) {
    defect("bytes " + std::to_string(covered + 1) + " to " + std::to_string(packetSize) +
           " belong to no snippet");
  }
  return Ok();
}

Status CheckPacket(const std::string& packetPath, const std::string& currentFolder,
                   const DefectSink& onDefect) {
  const std::string zupPath = ResolvePath(packetPath, currentFolder);
  const std::string idxPath = ResolvePath(IndexPathOf(packetPath), currentFolder);
  Result<std::unique_ptr<ByteSource>> index = OpenFileSource(idxPath);
  // A file that does not open is a defect and the Status stays Ok. Without an index the packet is
  // not tried at all.
  if (!index) {
    const std::string name = IndexPathOf(FileNamePart(packetPath));
    onDefect({Exists(idxPath)
                  ? "the index " + name + " cannot be read: " + Reason(index.failure(), idxPath)
                  : "the index " + name + " is missing or unreadable"});
    return Ok();
  }
  Result<std::unique_ptr<ByteSource>> packet = OpenFileSource(zupPath);
  if (!packet) {
    onDefect({Exists(zupPath)
                  ? "the packet file cannot be read: " + Reason(packet.failure(), zupPath)
                  : "the packet file is missing or unreadable"});
    return Ok();
  }
  return CheckPacket(**packet, **index, onDefect);
}

std::vector<PacketDefect> CheckPacket(const std::string& packetPath,
                                      const std::string& currentFolder) {
  std::vector<PacketDefect> out;
  const Status s =
      CheckPacket(packetPath, currentFolder, [&out](PacketDefect&& d) { out.push_back(d); });
  // A read error becomes the last item, so an empty list means that the check ran to its end and
  // found nothing.
  if (!s) out.push_back({s.failure().message});
  return out;
}

}  // namespace zup
