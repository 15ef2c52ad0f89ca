/*
 * Checks the text lines that describe a bundle, in both directions: composing one line from a
 * packet's name, snippet count and size, and reading a whole text back into a table of positions.
 * In a bundle the packets' bytes come first, one after another, and their index entries of 78
 * bytes follow in the same order. The reader is given the size of the bundle, so that a line
 * claiming more than is there can be refused.
 */
#include <gtest/gtest.h>

#include "core/bundle_format.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Pad;

// The name fills 15 columns and the count 14, both padded with blanks; the size follows unpadded,
// then CR LF. "GRAPHICS" takes 8 columns and 7 blanks. The extension is left out.
TEST(UpdateLine, HasTheNameCountAndSizeInTheirColumns) {
  const Result<std::string> line = ComposeUpdateLine("GRAPHICS.ZUP", 12, 45678);
  ASSERT_TRUE(line.ok());
  EXPECT_EQ(*line, "GRAPHICS" + std::string(7, ' ') + "12" + std::string(12, ' ') + "45678\r\n");
  EXPECT_EQ(*ComposeUpdateLine("E.ZUP", 0, 0), Pad("E", 15) + Pad("0", 14) + "0\r\n");
}

// Each case goes one step past a limit: 13 characters for the name, 5 digits for the count, 10
// digits for the size. The last check has all three exactly at their limits and must pass.
TEST(UpdateLine, RefusesWhatAnInstallationCouldNotReadBack) {
  struct Case {
    const char* what;
    std::string file;
    std::uint64_t count, size;
    std::string detail;
  } cases[] = {
      {"a name of 14 characters", "ABCDEFGHIJKLMN.ZUP", 1, 1, "has 14 characters"},
      {"a count above 99999", "BIG.ZUP", 100000, 1, "snippet count 100000"},
      {"a size of 11 digits", "BIG.ZUP", 1, 10000000000ULL, "packet size 10000000000"},
  };
  for (const Case& c : cases) {
    const Result<std::string> line = ComposeUpdateLine(c.file, c.count, c.size);
    ASSERT_FALSE(line.ok()) << c.what;
    EXPECT_NE(line.failure().detail.find(c.detail), std::string::npos)
        << c.what << ": " << line.failure().detail;
    EXPECT_NE(line.failure().message.find(c.file), std::string::npos) << c.what;
  }
  EXPECT_TRUE(ComposeUpdateLine("ABCDEFGHIJKLM.ZUP", 99999, 9999999999ULL).ok());
}

TEST(UpdateFile, ReadsEachLineWithItsPiecesInTheBundle) {
  const std::string text = *ComposeUpdateLine("A.ZUP", 2, 100) +
                           *ComposeUpdateLine("BB.ZUP", 0, 7) + *ComposeUpdateLine("C.ZUP", 1, 50);
  // The packets take 100 + 7 + 50 = 157 bytes, and the 2 + 0 + 1 entries take 3 * 78.
  const Result<BundleTable> t = ReadUpdateFile(text, 157 + 3 * 78, "X.UPD");
  ASSERT_TRUE(t.ok()) << t.failure().message;
  ASSERT_EQ(t->entries.size(), 3u);
  EXPECT_EQ(t->indexStart, 157u);
  // Positions are running sums. A's two entries move the index position from 157 to 313; BB has no
  // entries, so C's start at 313 as well.
  const std::uint64_t packetPos[] = {0, 100, 107}, indexPos[] = {157, 313, 313};
  const char* names[] = {"A", "BB", "C"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t->entries[i].name, names[i]);
    EXPECT_EQ(t->entries[i].packetPos, packetPos[i]);
    EXPECT_EQ(t->entries[i].indexPos, indexPos[i]);
    // Lines are numbered from 1, as in the failure messages.
    EXPECT_EQ(t->entries[i].line, i + 1);
  }
  // Lines ended by LF alone, or unended, read alike; a byte 26 ends the file.
  EXPECT_EQ(ReadUpdateFile(Pad("A", 15) + Pad("2", 14) + "100\n" + Pad("C", 15) + "1" +
                               std::string(13, ' ') + "50\x1agarbage",
                           1000, "X.UPD")
                ->entries.size(),
            2u);
}

TEST(UpdateFile, RefusesAHostileLineNamingIt) {
  const std::string good = Pad("GOOD", 15) + Pad("1", 14) + "10\r\n";
  // Builds the columns directly, because ComposeUpdateLine would refuse some of these values.
  const auto line = [](std::string name, std::string count, std::string size) {
    return Pad(name, 15) + Pad(count, 14) + size + "\r\n";
  };
  std::string many;
  // Zero counts and sizes keep these lines within the bundle, so only their number, one over the
  // limit of 100, can be the reason for the refusal.
  for (int i = 0; i < 101; ++i) many += line("P" + std::to_string(i), "0", "0");
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // a piece of the message
  } cases[] = {
      {"a name with a separator", good + line("../EVIL", "1", "10"),
       "Line 2 of X.UPD names \"../EVIL\""},
      {"a backslash", line("..\\EVIL", "1", "10"), "Line 1 of X.UPD names"},
      {"the parent folder", line("..", "1", "10"), "names \"..\""},
      {"an absolute path", line("/etc/passwd", "1", "10"), "names \"/etc/passwd\""},
      {"a drive letter", line("C:EVIL", "1", "10"), "names \"C:EVIL\""},
      {"an empty line", good + "\r\n" + good, "Line 2 of X.UPD names \"\""},
      {"a control byte", line(std::string("A\0B", 3), "1", "10"), "Line 1 of X.UPD"},
      {"101 lines", many, "X.UPD has more than 100 lines"},
      {"a count that is not a number", line("P", "1x", "10"),
       "snippet count \"1x\" is not a number"},
      {"an empty count", line("P", "", "10"), "snippet count \"\" is not a number"},
      {"a size that is not a number", line("P", "1", "-5"), "packet size \"-5\" is not a number"},
      {"a missing size", Pad("P", 15) + "1", "packet size \"\" is not a number"},
      {"a size past the end", good + line("BIG", "0", "1000"), "Line 2 of X.UPD reaches past"},
      {"entries past the end", good + line("P", "3", "0"), "Line 2 of X.UPD reaches past"},
  };
  for (const Case& c : cases) {
    const Result<BundleTable> t = ReadUpdateFile(c.text, 10 + 78 * 2, "X.UPD");
    ASSERT_FALSE(t.ok()) << c.what;
    EXPECT_NE(t.failure().message.find(c.message), std::string::npos)
        << c.what << ": " << t.failure().message;
  }
}

TEST(UpdateFile, ReadsFromASourceAsFromBytes) {
  const std::string text = *ComposeUpdateLine("A.ZUP", 1, 5);
  MemorySource src(text, "A.UPD");
  // A packet of 5 bytes and one entry of 78 end exactly at 83, the size given, which is still
  // accepted.
  const Result<BundleTable> t = ReadUpdateFile(src, 83, "A.UPD");
  ASSERT_TRUE(t.ok());
  EXPECT_EQ(t->end, 83u);
}
