#include "ops/packet_check.h"

#include <algorithm>

#include "core/files.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

struct Span {
  std::uint64_t begin = 0;  // 0-based, first byte of the header
  std::uint64_t end = 0;    // one past the last separator
  std::size_t entry = 0;    // 1-based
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

BodyEnd FindBodyEnd(BufferedReader& in, std::uint64_t from, std::uint64_t lines) {
  BodyEnd b;
  b.end = from;
  if (lines == 0) {
    b.complete = true;
    return b;
  }
  if (!in.Seek(from)) return b;
  while (b.found < lines) {
    const std::string_view avail = in.Available();
    if (avail.empty()) return b;
    std::size_t i = 0;
    while (i < avail.size() && b.found < lines) {
      if (avail[i] == kLineSeparator) ++b.found;
      ++i;
    }
    in.Consume(i);
    b.end += i;
  }
  b.complete = true;
  return b;
}

}  // namespace

std::vector<PacketDefect> CheckPacket(const std::string& packetPath,
                                      const std::string& currentFolder) {
  std::vector<PacketDefect> out;
  auto defect = [&out](std::string text) { out.push_back({std::move(text)}); };

  const std::string zupPath = ResolvePath(packetPath, currentFolder);
  const std::string idxPath = ResolvePath(IndexPathOf(packetPath), currentFolder);
  const auto index = FileExists(idxPath) ? ReadWholeFile(idxPath) : std::nullopt;
  if (!index) {
    defect("the index " + IndexPathOf(FileNamePart(packetPath)) + " is missing or unreadable");
    return out;
  }
  RandomAccessFile packet(1 << 16);
  const auto packetSize = FileSize(zupPath);
  if (!FileExists(zupPath) || !packetSize || !packet.Open(zupPath)) {
    defect("the packet file is missing or unreadable");
    return out;
  }
  const auto width = static_cast<std::size_t>(index_entry::kSize);
  if (index->size() % width != 0) {
    defect("the index is " + std::to_string(index->size()) + " bytes long, not a multiple of 78 (" +
           std::to_string(index->size() % width) + " bytes past the last whole entry)");
  }

  BufferedReader body(1 << 16);
  body.Open(zupPath);
  std::vector<Span> spans;
  const std::size_t entries = index->size() / width;
  for (std::size_t k = 1; k <= entries; ++k) {
    const std::string_view e = std::string_view(*index).substr((k - 1) * width, width);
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
    if (pos.value < 1 || start + header::kSize > *packetSize) {
      defect(where + "the header at " + std::to_string(pos.value) + " lies outside the packet (" +
             std::to_string(*packetSize) + " bytes)");
      continue;
    }
    const auto h = packet.ReadAt(start, static_cast<std::size_t>(header::kSize));
    if (!h || h->size() != static_cast<std::size_t>(header::kSize)) {
      defect(where + "the header at " + std::to_string(pos.value) + " cannot be read");
      continue;
    }
    const std::string_view countText = GetField(*h, header::LineCount);
    const NumberConversion count = ConvertNumberField(countText);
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
      const std::string_view b = GetField(*h, c.inHeader);
      if (a != b)
        defect(where + "the index's " + c.name + " " + Quoted(TrimTrailingBlanks(a)) +
               " differs from the header's " + Quoted(TrimTrailingBlanks(b)));
    }
    if (!count.ok) continue;
    const BodyEnd end =
        FindBodyEnd(body, start + header::kSize, static_cast<std::uint64_t>(count.value));
    if (!end.complete) {
      defect(where + "the body ends with the packet after " + std::to_string(end.found) + " of " +
             std::to_string(count.value) + " lines");
      spans.push_back({start, *packetSize, k});
    } else {
      spans.push_back({start, end.end, k});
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
      defect("bytes " + std::to_string(covered + 1) + " to " + std::to_string(s.begin) +
             " belong to no snippet");
    }
    if (!last || s.end > last->end) last = &s;
    covered = std::max(covered, s.end);
  }
  if (covered < *packetSize) {
    defect("bytes " + std::to_string(covered + 1) + " to " + std::to_string(*packetSize) +
           " belong to no snippet");
  }
  return out;
}

}  // namespace zup
