// Fixed-width records of the packet, index and search-result files, and the
// 99-byte snippet-list entry, as tables of {name, column, width}.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace zup {

// One field of a fixed-width record. Columns are 1-based, as in the format
// descriptions; the byte offset is column - 1.
struct Field {
  std::string_view name;
  int column;
  int width;
  constexpr int offset() const { return column - 1; }
  constexpr int end() const { return column - 1 + width; }
};

inline constexpr char kMarkNone = ' ';
inline constexpr char kMarkSpecial = static_cast<char>(175);
inline constexpr char kMarkNew = static_cast<char>(251);
inline constexpr char kLineSeparator = static_cast<char>(227);
inline constexpr char kPostitEncoded = '\0';
inline constexpr char kPostitPlain = ' ';
inline constexpr char kItemSeparator = static_cast<char>(250);
inline constexpr std::string_view kLineCountPlaceholder = "NYBC";

// True when the fields, in the order listed, lie back to back from column 1
// and the last one ends at the record's size: no gap, no overlap, no byte
// left over. Every record table below is proven so at compile time, so a
// field added, dropped or widened without the others fails the build.
template <std::size_t N>
constexpr bool TilesRecord(const Field (&fields)[N], int size) {
  int next = 1;
  for (const Field& f : fields) {
    if (f.column != next || f.width <= 0) return false;
    next += f.width;
  }
  return next == size + 1;
}

// TSnippetHeader: 165 bytes in front of every snippet body in a packet file.
namespace header {
inline constexpr Field Author{"Author", 1, 31};
inline constexpr Field Subject{"Subject", 32, 31};
inline constexpr Field Origin{"Origin", 63, 31};
inline constexpr Field Date{"Date", 94, 23};
inline constexpr Field CodeOf{"CodeOf", 117, 23};
inline constexpr Field LineCount{"LineCount", 140, 4};
inline constexpr Field PostitMark{"PostitMark", 144, 1};
inline constexpr Field SourceSize{"SourceSize", 145, 9};
inline constexpr Field ExtractName{"ExtractName", 154, 12};
inline constexpr Field kFields[] = {Author,    Subject,    Origin,     Date,       CodeOf,
                                    LineCount, PostitMark, SourceSize, ExtractName};
inline constexpr int kSize = 165;
static_assert(TilesRecord(kFields, kSize));
}  // namespace header

// TIndexEntry: 78 bytes per snippet in an index file.
namespace index_entry {
inline constexpr Field Mark{"Mark", 1, 1};
inline constexpr Field HeaderPos{"HeaderPos", 2, 10};
inline constexpr Field LineCount{"LineCount", 12, 4};
inline constexpr Field PostitMark{"PostitMark", 16, 1};
inline constexpr Field Subject{"Subject", 17, 31};
inline constexpr Field Author{"Author", 48, 31};
inline constexpr Field kFields[] = {Mark, HeaderPos, LineCount, PostitMark, Subject, Author};
inline constexpr int kSize = 78;
static_assert(TilesRecord(kFields, kSize));
}  // namespace index_entry

// The number of snippets of a packet: its index's size / 78, a short last
// record not counted.
constexpr std::uint64_t IndexEntryCount(std::uint64_t indexSize) {
  return indexSize / static_cast<std::uint64_t>(index_entry::kSize);
}

// TSearchHit: 89 bytes per hit in the search-result file; an index entry
// without its mark, behind the packet's file name.
namespace search_hit {
inline constexpr Field PacketName{"PacketName", 1, 12};
inline constexpr Field HeaderPos{"HeaderPos", 13, 10};
inline constexpr Field LineCount{"LineCount", 23, 4};
inline constexpr Field PostitMark{"PostitMark", 27, 1};
inline constexpr Field Subject{"Subject", 28, 31};
inline constexpr Field Author{"Author", 59, 31};
inline constexpr Field kFields[] = {PacketName, HeaderPos, LineCount, PostitMark, Subject, Author};
inline constexpr int kSize = 89;
static_assert(TilesRecord(kFields, kSize));
// Columns 13-89 are index columns 2-78, field for field.
static_assert(kSize == PacketName.width + index_entry::kSize - index_entry::Mark.width);
static_assert(HeaderPos.width == index_entry::HeaderPos.width &&
              LineCount.width == index_entry::LineCount.width &&
              Subject.width == index_entry::Subject.width &&
              Author.width == index_entry::Author.width);
}  // namespace search_hit

// TSnippetListEntry: the 99-character text of one snippet-list item.
namespace list_entry {
inline constexpr Field Sequence{"Sequence", 1, 4};
inline constexpr Field Subject{"Subject", 5, 31};
inline constexpr Field Author{"Author", 36, 31};
inline constexpr Field LineCount{"LineCount", 67, 4};
inline constexpr Field FlagQB{"IsQB", 71, 1};
inline constexpr Field FlagQBasic{"IsQBasic", 72, 1};
inline constexpr Field FlagPB{"IsPB", 73, 1};
inline constexpr Field PacketName{"PacketName", 74, 12};
inline constexpr Field RecordNo{"RecordNo", 86, 4};
inline constexpr Field HeaderPos{"HeaderPos", 90, 10};
inline constexpr Field kFields[] = {Sequence,   Subject, Author,     LineCount, FlagQB,
                                    FlagQBasic, FlagPB,  PacketName, RecordNo,  HeaderPos};
inline constexpr int kSize = 99;
static_assert(TilesRecord(kFields, kSize));
}  // namespace list_entry

// Packet-list item: name in columns 1-13, separator byte 250 in column 14.
namespace packet_item {
inline constexpr Field Name{"Name", 1, 13};
inline constexpr int kSeparatorColumn = 14;
}  // namespace packet_item

// The bytes of a field, or fewer when the record is shorter than the field's
// end (a record cut short by a carriage return or the end of its file).
inline std::string_view GetField(std::string_view record, Field f) {
  const auto off = static_cast<std::size_t>(f.offset());
  if (off >= record.size()) return {};
  return record.substr(off, static_cast<std::size_t>(f.width));
}

// Writes text into the field, blank-filled or cut to the field's width. The
// record is extended with blanks first when it is shorter than the field's end.
void PutField(std::string& record, Field f, std::string_view text);

// Writes a non-negative number as a number field (left-aligned decimal,
// blank-filled). A number with more digits than the field holds is refused,
// the record left as it was, with a failure naming the field and the value:
// cutting it would store a different number.
Status PutNumberField(std::string& record, Field f, std::uint64_t value);

// The largest number a field of `width` digits holds.
constexpr std::uint64_t MaxNumberFor(Field f) {
  std::uint64_t m = 1;
  for (int i = 0; i < f.width && m <= UINT64_MAX / 10; ++i) m *= 10;
  return m - 1;
}

// A record of `size` blanks.
std::string BlankRecord(int size);

// Dialect flags derived from a header's CodeOf field: case-sensitive substring
// searches over the whole field.
struct DialectFlags {
  bool qb = false;
  bool qbasic = false;
  bool pb = false;
};
DialectFlags DialectFlagsOf(std::string_view codeOf);

}  // namespace zup
