#include <gtest/gtest.h>

#include "core/atomic_file.h"
#include "core/files.h"
#include "core/record_reader.h"
#include "core/records.h"
#include "core/text.h"
#include "support/fixtures.h"

using namespace zup;

TEST(Fields, TextFieldsAreBlankFilledAndCut) {
  std::string rec = BlankRecord(index_entry::kSize);
  PutField(rec, index_entry::Subject, "Short");
  PutField(rec, index_entry::Author, std::string(40, 'x'));
  EXPECT_EQ(rec.size(), 78u);
  EXPECT_EQ(GetField(rec, index_entry::Subject), fixture::Pad("Short", 31));
  EXPECT_EQ(GetField(rec, index_entry::Author), std::string(31, 'x'));
  PutNumberField(rec, index_entry::LineCount, 12);
  EXPECT_EQ(GetField(rec, index_entry::LineCount), "12  ");
  PutNumberField(rec, index_entry::LineCount, 123456);
  EXPECT_EQ(GetField(rec, index_entry::LineCount), "1234");
}

TEST(Fields, ShortRecordsYieldShortFields) {
  EXPECT_EQ(GetField("ab", index_entry::HeaderPos), "b");
  EXPECT_EQ(GetField("a", index_entry::HeaderPos), "");
}

TEST(Fields, NumberConversionReportsTheFailingPosition) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
    int pos;
  } cases[] = {
      {"12  ", true, 12, 0},
      {"  7", true, 7, 0},
      {"0000000001", true, 1, 0},
      {"", false, 0, 1},
      {"    ", false, 0, 1},
      {"NYBC", false, 0, 1},
      {"12x4", false, 0, 3},
      {"  x", false, 0, 3},
      {"1 2", false, 0, 2},
      {"-5", false, 0, 1},
      {"2147483647", true, 2147483647, 0},
      {"2147483648", false, 0, 10},
      {"1\t", false, 0, 2},
  };
  for (const Case& c : cases) {
    const NumberConversion r = ConvertNumberField(c.text);
    EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
    if (c.ok)
      EXPECT_EQ(r.value, c.value) << c.text;
    else
      EXPECT_EQ(r.failPosition, c.pos) << '"' << c.text << '"';
  }
}

TEST(Fields, TrimTrailingBlanksKeepsTabsAndLeadingBlanks) {
  EXPECT_EQ(TrimTrailingBlanks("  a b  "), "  a b");
  EXPECT_EQ(TrimTrailingBlanks("a\t "), "a\t");
  EXPECT_EQ(TrimTrailingBlanks("   "), "");
}

TEST(Fields, NumberTexts) {
  EXPECT_EQ(SequenceNumberText(1), "0001");
  EXPECT_EQ(SequenceNumberText(9999), "9999");
  EXPECT_EQ(SequenceNumberText(10000), "1000");
  EXPECT_EQ(LeftAlignedNumber(2, 4), "2   ");
  EXPECT_EQ(LeftAlignedNumber(10000, 4), "1000");
}

TEST(Fields, CaseChangesTouchOnlyAToZ) {
  const std::string s = "aZ\xe4\xc4{@";
  EXPECT_EQ(UpperAZ(s), "AZ\xe4\xc4{@");
  EXPECT_EQ(LowerAZ(s), "az\xe4\xc4{@");
  EXPECT_TRUE(EqualsIgnoreCaseAZ("misc.zup", "MISC.ZUP"));
  EXPECT_FALSE(EqualsIgnoreCaseAZ("\xe4", "\xc4"));
  EXPECT_EQ(RecaseSubject("HELLO World"), "Hello world");
}

TEST(Fields, DialectFlagsAreCaseSensitiveSubstrings) {
  struct Case {
    const char* code;
    bool qb, qbasic, pb;
  } cases[] = {
      {"QBasic", true, true, false},     {"PBDLL", false, false, true}, {"qb", false, false, false},
      {"QBasic PDS", true, true, false}, {"QB PB", true, false, true},  {"", false, false, false},
  };
  for (const Case& c : cases) {
    const DialectFlags d = DialectFlagsOf(fixture::Pad(c.code, 23));
    EXPECT_EQ(d.qb, c.qb) << c.code;
    EXPECT_EQ(d.qbasic, c.qbasic) << c.code;
    EXPECT_EQ(d.pb, c.pb) << c.code;
  }
}

namespace {
std::vector<std::string> ReadAll(RecordSource& r) {
  std::vector<std::string> out;
  std::string rec;
  while (r.Next(rec)) out.push_back(rec);
  return out;
}
}  // namespace

TEST(RecordReader, CarriageReturnCutsARecordAndByte26EndsTheFile) {
  struct Case {
    std::string bytes;
    std::vector<std::string> records;
  } cases[] = {
      {"", {}},
      {"abcdef", {"abc", "def"}},
      {"abcde", {"abc", "de"}},
      {"a\rbcdef", {"a", "bcd", "ef"}},
      {"abc\r\ndef", {"abc", "", "\nde", "f"}},
      {"abc\x1a"
       "def",
       {"abc"}},
      {"ab\x1a", {"ab"}},
      {"\x1a"
       "abc",
       {}},
  };
  for (const Case& c : cases) {
    MemoryRecordReader mem(c.bytes, 3);
    EXPECT_EQ(ReadAll(mem), c.records) << c.bytes;
    fixture::TempDir dir;
    FileRecordReader file(3);
    ASSERT_TRUE(file.Open(dir.Write("r", c.bytes)));
    EXPECT_EQ(ReadAll(file), c.records) << c.bytes;
  }
}

TEST(RecordReader, ReadsRecordsAcrossBufferBoundaries) {
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += fixture::Pad(std::to_string(i), 78);
  fixture::TempDir dir;
  FileRecordReader file(78);
  ASSERT_TRUE(file.Open(dir.Write("big", bytes)));
  const auto recs = ReadAll(file);
  ASSERT_EQ(recs.size(), 3000u);
  EXPECT_EQ(recs[2999], fixture::Pad("2999", 78));
  EXPECT_EQ(recs[840], fixture::Pad("840", 78));
}

TEST(Paths, IndexAndHomePaths) {
  EXPECT_EQ(IndexPathOf("/p/MOUSE.ZUP"), "/p/MOUSE.idx");
  EXPECT_EQ(SearchResultPathOf("/home/u/"), "/home/u/searched");
  EXPECT_EQ(ViewTempPathOf("/home/u/"), "/home/u/zuptemp.$$$");
  EXPECT_EQ(FileNamePart("/a/b/MISC.ZUP"), "MISC.ZUP");
  EXPECT_EQ(FileNamePart("MISC.ZUP"), "MISC.ZUP");
  EXPECT_EQ(WithTrailingSeparator("/a"), "/a/");
  EXPECT_EQ(WithTrailingSeparator("/a/"), "/a/");
}

TEST(Paths, BareNamesResolveWithoutRegardToCase) {
  fixture::TempDir dir;
  dir.Write("misc.zup", "x");
  dir.Write("MISC.IDX", "y");
  dir.Write("Exact.zup", "z");
  EXPECT_EQ(ResolveInFolder(dir.path(), "MISC.ZUP"), dir.At("misc.zup"));
  EXPECT_EQ(ResolveInFolder(dir.path(), "misc.idx"), dir.At("MISC.IDX"));
  EXPECT_EQ(ResolveInFolder(dir.path(), "Exact.zup"), dir.At("Exact.zup"));
  EXPECT_EQ(ResolveInFolder(dir.path(), "NONE.ZUP"), dir.At("NONE.ZUP"));
  EXPECT_EQ(ResolvePath(IndexPathOf(dir.At("MISC.ZUP")), ""), dir.At("MISC.IDX"));
  EXPECT_EQ(ResolvePath("MISC.ZUP", dir.path()), dir.At("misc.zup"));
}

TEST(Files, AtomicWriteReplacesWholeOrNotAtAll) {
  fixture::TempDir dir;
  const std::string p = dir.Write("f", "old");
  ASSERT_TRUE(WriteFileAtomically(p, "new bytes").ok());
  EXPECT_EQ(dir.Read("f"), "new bytes");
  const Status bad = WriteFileAtomically(dir.At("no/such/folder/f"), "x");
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(dir.Read("f"), "new bytes");
}

TEST(Files, PositionedReadsWithAndWithoutAWindow) {
  fixture::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7);
  const std::string p = dir.Write("f", bytes);
  for (std::size_t window : {std::size_t{0}, std::size_t{1}, std::size_t{200}, std::size_t{4096}}) {
    RandomAccessFile f(window);
    ASSERT_TRUE(f.Open(p));
    // Rising, falling, straddling the window's end, and past the end.
    for (std::uint64_t pos : {0u, 10u, 150u, 199u, 190u, 4090u, 4999u, 5000u, 3u, 6000u}) {
      const auto got = f.ReadAt(pos, 165);
      ASSERT_TRUE(got) << window << " " << pos;
      const std::string want = pos < bytes.size() ? bytes.substr(pos, 165) : std::string();
      EXPECT_EQ(*got, want) << window << " " << pos;
    }
  }
}
