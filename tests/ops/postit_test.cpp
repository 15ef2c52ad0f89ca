#include "ops/extract/postit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/snippet_view.h"
#include "ops/extract/postit_extract.h"
#include "support/fixtures.h"
#include "support/test_sources.h"

namespace zup {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// Goes through unsigned char because 172 would otherwise come out negative where char is signed.
std::vector<int> Values(const std::string& bytes) {
  std::vector<int> v;
  for (char c : bytes) v.push_back(static_cast<unsigned char>(c));
  return v;
}

// Accepts either marker anywhere in the line, since the decoder does not require it at the start.
bool IsDataLine(const std::string& line) {
  return line.find("U\"") != std::string::npos || line.find("U \"") != std::string::npos;
}

// --- Decoding -------------------------------------------------------------

TEST(PostitDecode, HeaderPercentThenFourPercentGivesFourZeroBytes) {
  // The first % is the header, value 37 - 37 = 0, so all four high parts are 0. The other four
  // symbols are data.
  EXPECT_THAT(Values(DecodePostit({"U\"%%%%%"})), ElementsAre(0, 0, 0, 0));
}

TEST(PostitDecode, HeaderApostropheThenPercentGives172) {
  // The apostrophe is 39 - 37 = 2, so the first high part is 2 and the byte is 0 + 2 * 86 = 172.
  EXPECT_THAT(Values(DecodePostit({"U\"'%"})), ElementsAre(172));
}

TEST(PostitDecode, HeaderVThenFivePercentGivesFourZerosAnd86) {
  // v is 118 - 37 = 81, one more than four base-3 digits can hold. The first four high parts are 0
  // and a fifth symbol still counts as data, with high part 1: 0 + 86.
  EXPECT_THAT(Values(DecodePostit({"U\"v%%%%%"})), ElementsAre(0, 0, 0, 0, 86));
}

TEST(PostitDecode, SymbolAfterCompleteGroupIsANewHeader) {
  // Header % (G 243): four bytes, then ' (2) heads the next group.
  EXPECT_THAT(Values(DecodePostit({"U\"%abcd'%"})),
              ElementsAre('a' - 37, 'b' - 37, 'c' - 37, 'd' - 37, 172));
}

TEST(PostitDecode, GroupCarriesOverToTheNextDataLine) {
  // Header ) is 4: high parts 1, 1, 0, 0.
  EXPECT_THAT(Values(DecodePostit({"U\")%%", "U\"%%"})), ElementsAre(86, 86, 0, 0));
}

TEST(PostitDecode, GroupCarriesOverSkippedLines) {
  Lines lines = {"U\")%", "' a comment between data lines", "", "PRINT \"hello\"", "U\"%%%"};
  EXPECT_THAT(Values(DecodePostit(lines)), ElementsAre(86, 86, 0, 0));
}

TEST(PostitDecode, DecoderObjectKeepsTheGroupBetweenCalls) {
  PostitDecoder d;
  std::string out;
  d.DecodeLine("U\")%", out);
  d.DecodeLine("no marker here", out);
  // The group's second high part is 1, hence another 86. A decoder that had lost its state would
  // take this % as a new header and add nothing.
  d.DecodeLine("U\"%", out);
  EXPECT_THAT(Values(out), ElementsAre(86, 86));
}

TEST(PostitDecode, HashDecodesLikeAtSign) {
  EXPECT_EQ(DecodePostit({"U\"%#"}), DecodePostit({"U\"%@"}));
  EXPECT_THAT(Values(DecodePostit({"U\"%#"})), ElementsAre(27));
  EXPECT_EQ(DecodePostit({"U\"#%"}), DecodePostit({"U\"@%"}));
}

TEST(PostitDecode, DollarDecodesLikeGraveAccent) {
  EXPECT_EQ(DecodePostit({"U\"%$"}), DecodePostit({"U\"%`"}));
  EXPECT_THAT(Values(DecodePostit({"U\"%$"})), ElementsAre(59));
}

TEST(PostitDecode, DoubleQuotesAreSkipped) {
  // The quote between a and b is dropped without using up one of the group's four places.
  EXPECT_THAT(Values(DecodePostit({"U\"%a\"b\""})), ElementsAre('a' - 37, 'b' - 37));
}

TEST(PostitDecode, LongMarkerStartsDataAtColumnFour) {
  EXPECT_THAT(Values(DecodePostit({"U \"%ab\""})), ElementsAre('a' - 37, 'b' - 37));
}

TEST(PostitDecode, ShortMarkerAnywhereStartsDataAtColumnThree) {
  // PRINT "MENU" ends in U": a data line, decoded from column 3 ("INT ...").
  Lines lines = {"PRINT \"MENU\""};
  // The reference line has the marker in columns 1 and 2 and the same text from column 3 on, so
  // both must decode alike.
  PostitDecoder reference;
  std::string expected;
  reference.DecodeLine("U\"INT \"MENU\"", expected);
  EXPECT_EQ(DecodePostit(lines), expected);
  // Without this, two empty results would also pass.
  EXPECT_FALSE(expected.empty());
}

// Both lines read the same from column 3. Starting at column 4, as the long marker would, loses
// the U there and shifts the header by one symbol.
TEST(PostitDecode, ShortMarkerWinsOverLongMarker) {
  // Both markers: column 3, so the blank after "xx" is data.
  EXPECT_EQ(DecodePostit({"xxU \"U\"%ab"}), DecodePostit({"U\"U \"U\"%ab"}));
}

TEST(PostitDecode, MarkersAreCaseSensitive) {
  EXPECT_EQ(DecodePostit({"u\"%%%%%", "u \"%%%%%"}), "");
}

TEST(PostitDecode, OpenLineIsSkipped) {
  EXPECT_EQ(DecodePostit({"OPEN \"O\", #1, \"DEMO.ZIP\""}), "");
}

TEST(PostitDecode, NoDataLineGivesNothing) {
  EXPECT_EQ(DecodePostit({}), "");
  EXPECT_EQ(DecodePostit({"' nothing", "PRINT 1"}), "");
}

TEST(PostitDecode, TruncatedGroupEndsTheOutputEarly) {
  // The header announces four bytes but two symbols follow. What was decoded is kept, with no
  // padding and no error.
  EXPECT_THAT(Values(DecodePostit({"U\"%ab"})), ElementsAre('a' - 37, 'b' - 37));
  EXPECT_EQ(DecodePostit({"U\"%"}), "");
}

TEST(PostitDecode, CharactersOutsideTheAlphabetUseTheSameArithmetic) {
  // '{' (123) is 86: with high part 2 the byte is 86 + 172 = 258, low 8 bits 2.
  // Header '-' is 8: base-3 digits 2, 2, 0, 0.
  EXPECT_THAT(Values(DecodePostit({"U\"-{{"})), ElementsAre(2, 2));
  // A blank (32) is -5, and -5 * 32 + 91 = -69: as a header it sets G to 174,
  // so the next symbol is data with high part 174 mod 3 = 0.
  EXPECT_THAT(Values(DecodePostit({"U\" %"})), ElementsAre(0));
}

// --- Name proposal --------------------------------------------------------

TEST(PostitName, NameBetweenThirdAndFourthQuote) {
  // The quotes around O are the first and second, so the name starts after the third.
  EXPECT_EQ(ProposePostitName({"' x", "OPEN \"O\", #1, \"DEMO.ZIP\"", "U\"%"}), "DEMO.ZIP");
}

TEST(PostitName, FirstLineWithTheOpenMarkerCounts) {
  EXPECT_EQ(ProposePostitName({"OPEN \"O\", #1, \"ONE.ZIP\"", "OPEN \"O\", #2, \"TWO.ZIP\""}),
            "ONE.ZIP");
}

TEST(PostitName, NoOpenLineProposesTheWarning) {
  EXPECT_EQ(ProposePostitName({}), "ERROR: DO NOT SAVE!!!");
  EXPECT_EQ(ProposePostitName({"U\"%%%%%"}), "ERROR: DO NOT SAVE!!!");
}

TEST(PostitName, OpenMarkerIsCaseSensitive) {
  EXPECT_EQ(ProposePostitName({"open \"o\", #1, \"DEMO.ZIP\""}), "ERROR: DO NOT SAVE!!!");
  // The mode letter is part of the marker, and so is the single blank after OPEN, as the next line
  // shows.
  EXPECT_EQ(ProposePostitName({"OPEN \"I\", #1, \"DEMO.ZIP\""}), "ERROR: DO NOT SAVE!!!");
  EXPECT_EQ(ProposePostitName({"OPEN  \"O\", #1, \"DEMO.ZIP\""}), "ERROR: DO NOT SAVE!!!");
}

TEST(PostitName, FewerThanThreeQuotesIsAnError) {
  EXPECT_EQ(ProposePostitName({"OPEN \"O\", #1, DEMO.ZIP"}), "error reading filename");
}

TEST(PostitName, NoQuoteAfterTheThirdIsAnError) {
  // Here the third quote exists but the name is never closed, which gives the same error text as
  // having too few quotes.
  EXPECT_EQ(ProposePostitName({"OPEN \"O\", #1, \"DEMO.ZIP"}), "error reading filename");
}

TEST(PostitName, QuotesAreCountedFromTheStartOfTheLine) {
  // The quotes around x are the first two, so the third and fourth enclose the mode letter O.
  EXPECT_EQ(ProposePostitName({"PRINT \"x\": OPEN \"O\", #1, \"B.ZIP\""}), "O");
}

TEST(PostitName, EmptyNameBetweenAdjacentQuotes) {
  // An empty name is a result of its own here, distinct from the warning and the error text.
  EXPECT_EQ(ProposePostitName({"OPEN \"O\", #1, \"\""}), "");
}

// --- Encoding -------------------------------------------------------------

std::string AllByteValues() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// The fixed seed makes a run repeatable with the same library. The distribution draws int because
// the standard does not allow it a character type.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  for (std::size_t i = 0; i < n; ++i) bytes.push_back(static_cast<char>(byte(gen)));
  return bytes;
}

// Uses EXPECT because ASSERT needs a function returning void. On failure the test is marked failed
// and goes on with no lines.
Lines Encode(const std::string& bytes, std::string_view name = "DEMO.ZIP") {
  auto encoded = EncodePostit(bytes, name);
  EXPECT_TRUE(encoded.ok()) << (encoded.ok() ? "" : encoded.failure().detail);
  return encoded.ok() ? encoded.value() : Lines{};
}

TEST(PostitEncode, RoundTripOfAllByteValues) {
  const std::string bytes = AllByteValues();
  EXPECT_EQ(DecodePostit(Encode(bytes)), bytes);
  // Ascending order starts with groups whose high parts are all 0; reversed, they start with 2, as
  // 255 = 2 * 86 + 83.
  std::string reversed(bytes.rbegin(), bytes.rend());
  EXPECT_EQ(DecodePostit(Encode(reversed)), reversed);
}

TEST(PostitEncode, RoundTripOfEveryPairOfHighParts) {
  // Bytes 0, 86 and 172 and the ends of their ranges, in every order of four.
  const int edges[] = {0, 85, 86, 171, 172, 255};
  // Six edges in four places give 1296 groups, or 5184 bytes. As four bytes are added at a time,
  // each combination falls exactly on one encoded group.
  std::string bytes;
  for (int a : edges)
    for (int b : edges)
      for (int c : edges)
        for (int d : edges)
          for (int v : {a, b, c, d}) bytes.push_back(static_cast<char>(v));
  EXPECT_EQ(DecodePostit(Encode(bytes)), bytes);
}

TEST(PostitEncode, RoundTripOfRandomDataOfSizesUpToAMegabyteWithinASnippetsLines) {
  unsigned seed = 1996;
  for (std::size_t n :
       {0u,  1u,  2u,   3u,    4u,    5u,     6u,       7u,       8u,         9u,      59u,
        60u, 61u, 300u, 1024u, 4099u, 20000u, 598'620u, 598'621u, 1'000'000u, 1u << 20}) {
    const std::string bytes = RandomBytes(n, seed++);
    const Lines lines = Encode(bytes);
    EXPECT_EQ(DecodePostit(lines), bytes) << n << " bytes";
    EXPECT_LE(lines.size(), kMaxPostitLines) << n << " bytes";
    for (const std::string& line : lines) EXPECT_LE(line.size(), 255u) << n << " bytes";
  }
}

TEST(PostitEncode, EveryByteValueAtEveryPlaceOfAGroupOfEveryLength) {
  // The filler around a value takes each high part, so that every digit of
  // the group header meets every value.
  for (std::size_t length = 1; length <= 4; ++length)
    for (std::size_t place = 0; place < length; ++place)
      for (char filler : {'\0', '\x56', '\xac', '\xff'}) {
        std::string bytes;
        for (int v = 0; v < 256; ++v) {
          std::string group(length, filler);
          group[place] = static_cast<char>(v);
          bytes += group;
        }
        // A last group of `length` bytes too, not only groups of four.
        bytes += std::string(length, static_cast<char>(length * 60));
        const std::size_t cut = bytes.size() - bytes.size() % 4 + length % 4;
        ASSERT_EQ(DecodePostit(Encode(bytes)), bytes) << length << " " << place;
        ASSERT_EQ(DecodePostit(Encode(bytes.substr(0, cut))), bytes.substr(0, cut));
      }
}

TEST(PostitEncode, LargestFilesStillFitTheLineCount) {
  // Past 50 groups a line, lines grow as long as they must.
  EXPECT_EQ(PostitGroupsPerLine(0), 15u);
  EXPECT_EQ(PostitGroupsPerLine(4 * 15 * 9977), 15u);
  EXPECT_EQ(PostitGroupsPerLine(4 * 15 * 9977 + 1), 50u);
  EXPECT_EQ(PostitGroupsPerLine(4 * 50 * 9977 + 1), 51u);
  const std::size_t largest = 999'999'999;
  const std::size_t groups = (largest + 3) / 4;
  const std::size_t perLine = PostitGroupsPerLine(largest);
  EXPECT_LE((groups + perLine - 1) / perLine + kPostitProgramLines, kMaxPostitLines);
}

TEST(PostitEncode, RoundTripBehindTheViewCommentBlock) {
  const std::string bytes = RandomBytes(777, 42);
  Lines view = {std::string(kCommentRule),
                "' Subject: Font data                      Date: 12-05-96 (14:30)       ",
                "'  Author: Jo Doe                          Code: QB                     ",
                "'  Origin: Somewhere                    Packet: MISC.ZUP",
                std::string(kCommentRule)};
  // The loop keeps the returned vector alive until it ends, so its strings can be moved out.
  for (std::string& l : Encode(bytes)) view.push_back(std::move(l));
  EXPECT_EQ(DecodePostit(view), bytes);
}

TEST(PostitEncode, ProgramNamesTheFileAndCarriesTheSignature) {
  const Lines lines = Encode(RandomBytes(100, 7), "FONT8X8.ZIP");
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(lines.front().rfind(std::string(kPostitSignature), 0), 0u) << lines.front();
  EXPECT_EQ(ProposePostitName(lines), "FONT8X8.ZIP");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "OPEN \"O\", #1, \"FONT8X8.ZIP\""), lines.end());
}

TEST(PostitEncode, DataLinesUseTheShortMarkerAndPrintableSymbols) {
  const Lines lines = Encode(AllByteValues());
  int dataLines = 0;
  for (const std::string& line : lines) {
    if (!IsDataLine(line)) continue;
    ++dataLines;
    ASSERT_EQ(line.rfind("U\"", 0), 0u) << line;
    EXPECT_LE(line.size(), 80u);
    for (char c : line.substr(2)) {
      // From % (37) to z (122) the values are 0 to 85, the full range of a low part. Headers go up
      // to 2 + 6 + 18 + 54 = 80 and fit as well.
      EXPECT_GE(c, '%') << line;
      EXPECT_LE(c, 'z') << line;
    }
  }
  // Makes sure the loop checked something: with no data line, the checks inside it would not run.
  EXPECT_GT(dataLines, 0);
}

TEST(PostitEncode, LinesCanBeStoredInABody) {
  for (const std::string& line : Encode(AllByteValues())) {
    // Holds for program lines as well as data lines: carriage return, line feed, 26 and 227 must
    // not occur.
    EXPECT_EQ(line.find_first_of(std::string("\r\n\x1a\xe3", 4)), std::string::npos) << line;
  }
}

TEST(PostitEncode, OnlyDataLinesCarryAMarker) {
  const Lines lines = Encode(RandomBytes(64, 3));
  Lines program;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(program),
               [](const std::string& l) { return !IsDataLine(l); });
  // A program line that happened to contain a marker would feed stray symbols to the decoder and
  // spoil the file.
  EXPECT_EQ(DecodePostit(program), "");
  EXPECT_GT(program.size(), 5u);
}

TEST(PostitEncode, EmptyFileHasNoDataLines) {
  const Lines lines = Encode("");
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), IsDataLine));
  // The program is still written for an empty file, so its name can be recovered.
  EXPECT_EQ(ProposePostitName(lines), "DEMO.ZIP");
}

TEST(PostitEncode, NamesThatCannotBeCarriedAreRefused) {
  for (std::string_view name :
       {std::string_view(""), std::string_view("   "), std::string_view("A\"B.ZIP"),
        std::string_view("A\rB"), std::string_view("A\nB"),
        std::string_view("A\xe3"
                         "B")}) {
    EXPECT_FALSE(EncodePostit("x", name).ok()) << name;
  }
}

TEST(PostitEncode, EveryOtherNameIsProposedBackAndItsFileDecodes) {
  // A final U (or U and a blank) would make the open line a data line; found
  // by fuzzing as "== U ", which was refused, and so was a plain MENU. Its U
  // goes in lower case, the same file name for the unpacker under DOS.
  const std::pair<std::string_view, std::string_view> names[] = {
      {"MENU", "MENu"},
      {"MENU ", "MENu "},
      {"== U ", "== u "},
      {"U", "u"},
      {"MENU  ", "MENU  "},
      {"menu", "menu"},
      {"UU", "Uu"},
      {"U.ZIP", "U.ZIP"},
      {"FONT8X8.ZIP", "FONT8X8.ZIP"},
      {"ABCDEFGH.XYZ", "ABCDEFGH.XYZ"},
      {"A", "A"},
      {"ABCDEFGH.XYZU", "ABCDEFGH.XYZu"},
  };
  const std::string bytes = RandomBytes(200, 5);
  for (const auto& [name, carried] : names) {
    EXPECT_EQ(PostitOpenName(name), carried);
    const Lines lines = Encode(bytes, name);
    EXPECT_EQ(ProposePostitName(lines), carried) << name;
    EXPECT_EQ(DecodePostit(lines), bytes) << name;
  }
}

TEST(PostitExtract, DecodesTheViewOfASnippetAndReportsAReadErrorNamingThePacket) {
  // The run of 0xE3 is a byte that encoded lines must not contain, so it has to survive as
  // symbols.
  const std::string file = std::string("PK\x03\x04", 4) + std::string(3000, '\xe3') + "end";
  const Result<std::vector<std::string>> program = EncodePostit(file, "F.ZIP");
  ASSERT_TRUE(program.ok());
  const fixture::Packet p = fixture::Build({fixture::Snip{.postit = true, .lines = *program}});
  fixture::TestSource whole(p.zup, "P.ZUP");
  const Result<PostitFile> got = ExtractPostit(whole, {"P.ZUP", 0, "", true, "c"});
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got->proposedName, "F.ZIP");
  EXPECT_EQ(got->bytes, file);

  // Reading fails ten bytes before the end, when most of the body could already be decoded. The
  // result must be a failure and not a shortened file.
  fixture::TestSource failing(p.zup, "P.ZUP", p.zup.size() - 10);
  const Result<PostitFile> cut = ExtractPostit(failing, {"P.ZUP", 0, "", true, "c"});
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.failure().message, "Cannot read file \"P.ZUP\". Input/output error.");
}

}  // namespace
}  // namespace zup
