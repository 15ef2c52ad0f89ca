#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "core/files.h"
#include "core/records.h"
#include "core/text.h"
#include "support/fixtures.h"

using namespace zup;

TEST(Fields, TextFieldsAreBlankFilledAndCut) {
  std::string rec = BlankRecord(index_entry::kSize);
  PutField(rec, index_entry::Subject, "Short");
  // The author field holds 31 characters, so 9 of these 40 are dropped. The record must keep its
  // 78 bytes, or every later field would shift.
  PutField(rec, index_entry::Author, std::string(40, 'x'));
  EXPECT_EQ(rec.size(), 78u);
  EXPECT_EQ(GetField(rec, index_entry::Subject), fixture::Pad("Short", 31));
  EXPECT_EQ(GetField(rec, index_entry::Author), std::string(31, 'x'));
}

TEST(Fields, NumberFieldsRefuseAValueThatDoesNotFit) {
  std::string rec = BlankRecord(index_entry::kSize);
  ASSERT_TRUE(PutNumberField(rec, index_entry::LineCount, 12).ok());
  // Numbers are written from the left and filled up with blanks.
  EXPECT_EQ(GetField(rec, index_entry::LineCount), "12  ");
  ASSERT_TRUE(PutNumberField(rec, index_entry::LineCount, 9999).ok());
  EXPECT_EQ(GetField(rec, index_entry::LineCount), "9999");
  const std::string before = rec;
  const Status tooLong = PutNumberField(rec, index_entry::LineCount, 10000);
  ASSERT_FALSE(tooLong.ok());
  EXPECT_NE(tooLong.failure().message.find("LineCount"), std::string::npos);
  EXPECT_NE(tooLong.failure().message.find("10000"), std::string::npos);
  // A refused number leaves the record untouched, so the caller still has the earlier value.
  EXPECT_EQ(rec, before);
  // The largest number is as many nines as the field has columns: 9 here, 10 for HeaderPos.
  EXPECT_EQ(MaxNumberFor(header::SourceSize), 999999999u);
  EXPECT_EQ(MaxNumberFor(index_entry::HeaderPos), 9999999999u);
}

TEST(Fields, EveryRecordTableTilesItsRecord) {
  // The tables are proven at compile time; this shows the proof rejects a gap,
  // an overlap and a short table.
  constexpr Field gap[] = {{"a", 1, 2}, {"b", 4, 1}};
  // A field is given by its name, its first column counted from 1, and its width. In the first
  // table column 3 belongs to no field; in this one column 2 belongs to both.
  constexpr Field overlap[] = {{"a", 1, 2}, {"b", 2, 2}};
  constexpr Field whole[] = {{"a", 1, 2}, {"b", 3, 2}};
  static_assert(!TilesRecord(gap, 4));
  static_assert(!TilesRecord(overlap, 3));
  // The last field ends at column 4, so the table fits a record of 4 and is one short for 5.
  static_assert(!TilesRecord(whole, 5));
  static_assert(TilesRecord(whole, 4));
  EXPECT_EQ(IndexEntryCount(0), 0u);
  EXPECT_EQ(IndexEntryCount(780), 10u);
  // Only whole entries count: 1559 is one byte less than 20 * 78.
  EXPECT_EQ(IndexEntryCount(1559), 19u);
}

TEST(Fields, ShortRecordsYieldShortFields) {
  // HeaderPos starts at the second column. A record that ends inside a field gives what is there,
  // and one that ends before it gives an empty text, not a read past the end.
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
      {"21474836480x", false, 0, 10},  // past the limit before the letter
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

// Only blanks at the end are removed; a tab stops the trimming even when blanks follow it.
TEST(Fields, TrimTrailingBlanksKeepsTabsAndLeadingBlanks) {
  EXPECT_EQ(TrimTrailingBlanks("  a b  "), "  a b");
  EXPECT_EQ(TrimTrailingBlanks("a\t "), "a\t");
  EXPECT_EQ(TrimTrailingBlanks("   "), "");
}

TEST(Fields, NumberTexts) {
  EXPECT_EQ(SequenceNumberText(1), "0001");
  EXPECT_EQ(SequenceNumberText(9999), "9999");
  // A number too long for the four columns keeps its first four digits, so 10000 reads as 1000.
  // These texts do not report it, unlike PutNumberField.
  EXPECT_EQ(SequenceNumberText(10000), "1000");
  EXPECT_EQ(LeftAlignedNumber(2, 4), "2   ");
  EXPECT_EQ(LeftAlignedNumber(10000, 4), "1000");
}

TEST(Fields, CaseChangesTouchOnlyAToZ) {
  // '@' stands just before 'A' and '{' just after 'z', so a range that is one too wide would
  // change them. The two bytes above 127 are an upper and lower case pair in Latin-1 and must stay
  // different.
  const std::string s = "aZ\xe4\xc4{@";
  EXPECT_EQ(UpperAZ(s), "AZ\xe4\xc4{@");
  EXPECT_EQ(LowerAZ(s), "az\xe4\xc4{@");
  EXPECT_TRUE(EqualsIgnoreCaseAZ("misc.zup", "MISC.ZUP"));
  EXPECT_FALSE(EqualsIgnoreCaseAZ("\xe4", "\xc4"));
  // The first letter stays a capital and the rest goes to lower case.
  EXPECT_EQ(RecaseSubject("HELLO World"), "Hello world");
}

TEST(Fields, DialectFlagsAreCaseSensitiveSubstrings) {
  // Each field is tested as written and blank-padded to the header's 23
  // columns: the two take different paths. The padded ones put tokens at
  // the field's ends and across its 16th byte.
  struct Case {
    std::string code;
    bool qb, qbasic, pb;
  } cases[] = {
      {"QBasic", true, true, false},
      {"PBDLL", false, false, true},
      {"qb", false, false, false},
      {"QBasic PDS", true, true, false},
      {"QB PB", true, false, true},
      {"", false, false, false},
      {"B Q b P", false, false, false},
      {std::string(21, ' ') + "QB", true, false, false},
      {std::string(21, ' ') + "PB", false, false, true},
      {std::string(17, ' ') + "QBasic", true, true, false},
      {std::string(18, ' ') + "QBasi", true, false, false},
      {std::string(22, ' ') + "Q", false, false, false},
      {std::string(15, ' ') + "PB", false, false, true},
      {std::string(14, ' ') + "PB QBasic", true, true, true},
      {std::string(12, ' ') + "QBASIC", true, false, false},
      {"B" + std::string(21, ' ') + "P", false, false, false},
  };
  for (const Case& c : cases) {
    // Pad fills the code up to 23 columns; both forms must give the same flags.
    for (const std::string& field : {c.code, fixture::Pad(c.code, 23)}) {
      const DialectFlags d = DialectFlagsOf(field);
      EXPECT_EQ(d.qb, c.qb) << '"' << field << '"';
      EXPECT_EQ(d.qbasic, c.qbasic) << '"' << field << '"';
      EXPECT_EQ(d.pb, c.pb) << '"' << field << '"';
    }
  }
}

TEST(Paths, IndexAndHomePaths) {
  EXPECT_EQ(IndexPathOf("/p/MOUSE.ZUP"), "/p/MOUSE.idx");
  EXPECT_EQ(IndexPathForWriting("/no/such/MOUSE.ZUP"), "/no/such/MOUSE.IDX");
  EXPECT_EQ(IndexPathForWriting("/no/such/mouse.zup"), "/no/such/mouse.idx");
  EXPECT_EQ(SearchResultPathOf("/home/u/"), "/home/u/searched");
  EXPECT_EQ(ViewTempPathOf("/home/u/"), "/home/u/zuptemp.$$$");
  EXPECT_EQ(FileNamePart("/a/b/MISC.ZUP"), "MISC.ZUP");
  EXPECT_EQ(FileNamePart("MISC.ZUP"), "MISC.ZUP");
  EXPECT_EQ(WithTrailingSeparator("/a"), "/a/");
  EXPECT_EQ(WithTrailingSeparator("/a/"), "/a/");
#ifdef _WIN32
  // Both separators, the one a folder is written with kept, and a drive's
  // root that stays the root ("C:" alone is the drive's current folder).
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\p\\MISC.ZUP", "C:\\p", "MISC.ZUP"},
      {"C:/p/MISC.ZUP", "C:/p", "MISC.ZUP"},
      {"C:\\MISC.ZUP", "C:\\", "MISC.ZUP"},
      {"C:/MISC.ZUP", "C:/", "MISC.ZUP"},
      {"\\\\host\\share\\MISC.ZUP", "\\\\host\\share", "MISC.ZUP"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(JoinPath(FolderPart(c.path), FileNamePart(c.path)), c.path) << c.path;
  }
  EXPECT_EQ(JoinPath("C:\\p", "q/MISC.ZUP"), "C:\\p\\q/MISC.ZUP");
  EXPECT_EQ(WithTrailingSeparator("C:\\p"), "C:\\p\\");
  EXPECT_EQ(WithTrailingSeparator("p"), "p\\");
  EXPECT_TRUE(IsAbsolutePath("C:\\p") && IsAbsolutePath("\\p") && IsAbsolutePath("C:/p"));
#endif
}

TEST(Paths, BareNamesResolveWithoutRegardToCase) {
  fixture::TempDir dir;
  dir.Write("misc.zup", "x");
  dir.Write("MISC.IDX", "y");
  dir.Write("Exact.zup", "z");
  EXPECT_EQ(ResolveInFolder(dir.path(), "MISC.ZUP"), dir.At("misc.zup"));
  EXPECT_EQ(ResolveInFolder(dir.path(), "misc.idx"), dir.At("MISC.IDX"));
  EXPECT_EQ(ResolveInFolder(dir.path(), "Exact.zup"), dir.At("Exact.zup"));
  // A name without a match comes back as it was asked for, so a later open fails with the name the
  // caller knows.
  EXPECT_EQ(ResolveInFolder(dir.path(), "NONE.ZUP"), dir.At("NONE.ZUP"));
  // IndexPathOf gives MISC.idx, and the lookup then finds the file that is really there, MISC.IDX.
  EXPECT_EQ(ResolvePath(IndexPathOf(dir.At("MISC.ZUP")), ""), dir.At("MISC.IDX"));
  EXPECT_EQ(ResolvePath("MISC.ZUP", dir.path()), dir.At("misc.zup"));
}

namespace {

// Dates the folder an hour back.
void AgeFolder(const std::string& dir) {
#ifdef _WIN32
  // The C library there cannot set a folder's time.
  const HANDLE h = ::CreateFileA(dir.c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t;
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  t.QuadPart -= 36'000'000'000ull;  // an hour in 100 ns
  const FILETIME before{t.LowPart, t.HighPart};
  EXPECT_TRUE(::SetFileTime(h, nullptr, nullptr, &before));
  ::CloseHandle(h);
#else
  std::filesystem::last_write_time(
      dir, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
#endif
}

}  // namespace

TEST(Paths, ACaseBlindLookupSeesTheFolderAsItIsNow) {
  fixture::TempDir dir;
  dir.Write("MISC.ZUP", "x");
  // A folder left alone for a while: its listing is kept between lookups.
  AgeFolder(dir.path());
  EXPECT_EQ(ResolveInFolder(dir.path(), "misc.zup"), dir.At("MISC.ZUP"));
  EXPECT_EQ(ResolveInFolder(dir.path(), "none.zup"), dir.At("none.zup"));
  // A name added, and one renamed, are found at once.
  dir.Write("NONE.ZUP", "y");
  EXPECT_EQ(ResolveInFolder(dir.path(), "none.zup"), dir.At("NONE.ZUP"));
  std::filesystem::rename(dir.At("MISC.ZUP"), dir.At("Misc.Zup"));
#ifdef _WIN32
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename() == "MISC.ZUP")
      GTEST_SKIP() << "the rename kept the name's case (wine does)";
#endif
  EXPECT_EQ(ResolveInFolder(dir.path(), "MISC.ZUP"), dir.At("Misc.Zup"));
}
