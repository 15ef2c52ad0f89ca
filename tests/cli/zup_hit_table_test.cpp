// The search's table, written straight from the hit records packet by
// packet, against the general table composed from Readable() cells: the same
// bytes for awkward cells, both code pages, any width and any thread count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/hit_table.h"
#include "cli/snippet_numbers.h"
#include "cli/table.h"
#include "cli/terminal.h"
#include "core/records.h"
#include "core/text.h"
#include "support/fixtures.h"

namespace {

using fixture::Pad;
using zup::HitPiece;
using zup::SearchOutcome;
using zup::TextTable;
using zup::cli::Table;

// An index entry: mark, header position, line count, Postit! mark, subject,
// author, each blank-filled to its width.
std::string Entry(std::string_view pos, std::string_view lines, std::string_view subject,
                  std::string_view author) {
  return " " + Pad(pos, 10) + Pad(lines, 4) + " " + Pad(subject, 31) + Pad(author, 31);
}

struct Packet {
  std::string name;
  std::vector<std::string> entries;
  bool indexed = true;  // its index file is there
  // The index's records when they are not just the hits'.
  std::vector<std::string> index = {};
};

std::string_view Trimmed(std::string_view hit, zup::Field f) {
  return zup::TrimTrailingBlanks(zup::GetField(hit, f));
}

// The table as the search wrote it before its rows were composed in place:
// Readable() of each trimmed field into the general table.
std::string PlainTable(const SearchOutcome& found, const std::string& folder, std::size_t width) {
  zup::cli::SnippetNumbers numbers(folder);
  Table table(zup::cli::HitColumns());
  for (const HitPiece& piece : found.pieces) {
    const std::string_view records = found.Records(piece);
    std::size_t start = 0;
    for (std::size_t end : piece.ends) {
      const std::string_view h = records.substr(start, end - start);
      start = end;
      const std::string packet(Trimmed(h, zup::search_hit::PacketName));
      const zup::NumberConversion pos =
          zup::ConvertNumberField(zup::GetField(h, zup::search_hit::HeaderPos));
      const std::uint64_t number = numbers.Of(packet, pos.ok ? pos.value : 0);
      using zup::cli::Readable;
      table.Add({Readable(packet), number ? std::to_string(number) : "?",
                 Readable(Trimmed(h, zup::search_hit::HeaderPos)),
                 Readable(Trimmed(h, zup::search_hit::LineCount)),
                 Readable(Trimmed(h, zup::search_hit::Subject)),
                 Readable(Trimmed(h, zup::search_hit::Author))});
    }
  }
  return table.Compose(width);
}

// The packets' indexes written to the folder, and every entry as a hit, one
// piece a packet, the pieces spread over two buffers as two workers leave
// them. `cut` shortens a packet's last hit as a carriage return does.
SearchOutcome Outcome(const fixture::TempDir& dir, const std::vector<Packet>& packets,
                      std::size_t cut = 0) {
  SearchOutcome found;
  found.buffers.resize(2);
  for (std::size_t p = 0; p < packets.size(); ++p) {
    std::string index;
    for (const std::string& e : packets[p].index.empty() ? packets[p].entries : packets[p].index)
      index += e;
    if (packets[p].indexed)
      dir.Write(packets[p].name.substr(0, packets[p].name.find('.')) + ".IDX", index);
    HitPiece piece;
    piece.packet = p;
    piece.buffer = p % 2;
    std::string& buf = found.buffers[piece.buffer];
    piece.begin = buf.size();
    for (std::size_t e = 0; e < packets[p].entries.size(); ++e) {
      std::string hit = fixture::Hit(packets[p].name, packets[p].entries[e]);
      if (cut && e + 1 == packets[p].entries.size()) hit.resize(cut);
      buf += hit;
      piece.ends.push_back(buf.size() - piece.begin);
    }
    found.count += piece.ends.size();
    found.pieces.push_back(std::move(piece));
  }
  return found;
}

class HitTable : public ::testing::Test {
 protected:
  void TearDown() override { zup::cli::SetCharset(TextTable::Dos); }
  // Both ways agree at every width, one thread and several.
  void ExpectSame(const SearchOutcome& found, const std::string& what) {
    for (TextTable charset : {TextTable::Dos, TextTable::Latin1}) {
      zup::cli::SetCharset(charset);
      for (std::size_t width : {0, 12, 30, 45, 60, 80, 200}) {
        const std::string plain = PlainTable(found, dir_.path(), width);
        for (unsigned jobs : {1u, 3u}) {
          // Measured by the table itself, or as the search's workers do.
          for (bool workers : {false, true}) {
            zup::cli::HitMeasures measures(dir_.path(), found.pieces.size(), 2);
            if (workers)
              for (const HitPiece& p : found.pieces)
                measures.Measure(p.packet % 2, p.packet, found.Records(p), p.ends);
            std::string fast;
            zup::cli::WriteHitTable(found, measures, jobs, width, &fast);
            ASSERT_EQ(fast, plain) << what << ", width " << width << ", jobs " << jobs
                                   << (charset == TextTable::Dos ? ", cp437" : ", latin1")
                                   << (workers ? ", measured ahead" : "");
          }
        }
      }
    }
  }
  fixture::TempDir dir_;
};

TEST_F(HitTable, ComposedInPlaceAsTheGeneralTableComposesIt) {
  const std::string high = "Caf\x82 \x80\xE9\xFF \xB0\xDB\xC4\xCD";
  const std::string controls = std::string(
                                   "a\x01"
                                   "b\tc\nd\re\x1B"
                                   "f\x7F",
                                   12) +
                               '\0';
  const std::string full(31, 'W');
  const std::vector<Packet> packets = {
      {"ALPHA.ZUP",
       {Entry("1", "40", "Mouse driver", "Ann"), Entry("166", "3", high, high),
        Entry("333", "12", full, full), Entry("500", "", controls, "")}},
      // Not in the index: the number is "?".
      {"BETA.ZUP", {Entry("77", "1", " leading blanks", "x")}, false},
      {"LONGNAME.ZUP",
       {Entry("1", "9999", "", "Zed"), Entry("2", "1", std::string("ends in NUL\0", 12), "")},
       true},
  };
  ExpectSame(Outcome(dir_, packets), "mixed cells");
  ExpectSame(Outcome(dir_, packets, 40), "records cut short");

  // Columns empty in every row are left out, titles and all.
  ExpectSame(Outcome(dir_, {{"ALPHA.ZUP", {Entry("1", "", "only a subject", "")}}}),
             "empty columns");
  ExpectSame(Outcome(dir_, {{"ALPHA.ZUP", {Entry("1", "2", "", "")}}}), "no texts");

  // A packet of many rows, whose numbers outgrow the title.
  Packet many{"MANY.ZUP", {}};
  for (int i = 0; i < 1200; ++i)
    many.entries.push_back(Entry(std::to_string(1 + 200 * i), std::to_string(i % 17),
                                 "Subject " + std::to_string(i * 7919 % 10007),
                                 i % 5 ? "Author " + std::to_string(i) : high));
  ExpectSame(Outcome(dir_, {many, packets[0], many}), "many rows");
}

TEST_F(HitTable, RepeatedAndUnorderedPositionsNumberByTheirFirstRecord) {
  // The index out of its packet's order, a position twice and a record
  // whose position is no number.
  const std::vector<Packet> packets = {
      {"ODD.ZUP",
       {Entry("500", "1", "e", "a"), Entry("1", "1", "b", "a"), Entry("500", "1", "c", "a"),
        Entry("3x", "1", "d", "a"), Entry("200", "1", "f", "a")}}};
  const SearchOutcome found = Outcome(dir_, packets);
  std::string table;
  zup::cli::HitMeasures measures(dir_.path(), found.pieces.size(), 1);
  zup::cli::WriteHitTable(found, measures, 1, 0, &table);
  EXPECT_EQ(table,
            "Packet   No.  Position  Lines  Subject  Contributor\n"
            "ODD.ZUP  1    500       1      e        a\n"
            "ODD.ZUP  2    1         1      b        a\n"
            "ODD.ZUP  1    500       1      c        a\n"
            "ODD.ZUP  ?    3x        1      d        a\n"
            "ODD.ZUP  5    200       1      f        a\n");
  ExpectSame(found, "odd index");
}

TEST_F(HitTable, HitsAmongOtherRecordsNumberByTheRecordHoldingThem) {
  // The hits are some of the records, in index order; one position lies
  // between two records, one past the last, one is held twice.
  std::vector<std::string> index;
  for (int i = 1; i <= 40; ++i)
    index.push_back(Entry(std::to_string(10 * i), "1", "s" + std::to_string(i), "a"));
  index.push_back(Entry("100", "1", "again", "a"));
  auto hit = [](std::string_view pos) { return Entry(pos, "1", "hit", "b"); };
  ExpectSame(Outcome(dir_, {{"SOME.ZUP", {hit("30"), hit("100"), hit("400")}, true, index}}),
             "some records");
  ExpectSame(
      Outcome(dir_, {{"SOME.ZUP", {hit("30"), hit("35"), hit("90"), hit("20")}, true, index}}),
      "a position between records, then one behind");
  ExpectSame(Outcome(dir_, {{"SOME.ZUP", {hit("390"), hit("999"), hit("1000")}, true, index}}),
             "positions past the last record");
  ExpectSame(Outcome(dir_, {{"SOME.ZUP", {hit("x"), hit("10"), hit("0")}, true, index}}),
             "positions that are no number");
}

}  // namespace

namespace {

TEST(ConvertPosition, ReadsEveryFieldAsTheStrictConversionDoes) {
  for (std::string_view field :
       {"", " ", "          ", "1", "1         ", "007", "123456789", "1234567890", "2147483647",
        "2147483648", "99999999999", " 12", "  7  ", "12 x", "1x", "x", "-1", "+1", "0"}) {
    EXPECT_EQ(zup::cli::ConvertPosition(field), zup::ConvertNumberField(field)) << field;
  }
}

}  // namespace
