#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/snippet_view.h"
#include "support/fixtures.h"
#include "support/test_sources.h"

using namespace zup;
using fixture::Pad;
using fixture::Snip;

namespace {

const std::string kRule = "'" + std::string(75, '=');
const char kSep = static_cast<char>(227);

struct Viewed {
  ViewResult result;
  std::string text;
};

Viewed View(const fixture::TempDir& d, const std::string& packet, long headerPos0,
            bool detect = true) {
  std::ostringstream out;
  auto sink = MakeStreamSink(out, "out");
  ViewRequest req{packet, headerPos0, d.path(), detect, "me@x"};
  // Braced initialisers run left to right, so the stream is read only after the view has finished.
  // The sink is still alive here, so the text must have reached the stream by the time ViewSnippet
  // returns.
  Viewed v{ViewSnippet(req, *sink), out.str()};
  return v;
}

// The fields are padded to the fixed widths 31 and 23, while the packet name is left unpadded at
// the end of its line.
std::string Comment(const Snip& s, std::string_view packet) {
  return kRule + "\r\n" + "' Subject: " + Pad(s.subject, 31) + "    Date: " + Pad(s.date, 23) +
         "\r\n" + "'  Author: " + Pad(s.author, 31) + "    Code: " + Pad(s.code, 23) + "\r\n" +
         "'  Origin: " + Pad(s.origin, 31) + "  Packet: " + std::string(packet) + "\r\n" + kRule +
         "\r\n";
}

}  // namespace

TEST(ViewSnippet, CommentBlockThenBodyLinesWithCrLf) {
  fixture::TempDir d;
  Snip s{.subject = "Sub",
         .author = "Au",
         .origin = "Or",
         .date = "12-05-96 (14:30)",
         .code = "QB",
         .extract = "DEMO.BAS",
         .lines = {"A", "B"},
         .sizeText = "345"};
  Snip next{.subject = "Next", .lines = {"NEXT SNIPPET"}};
  const auto p = fixture::WritePacket(d, "misc.zup", {s, next});
  // Written as misc.zup but asked for as MISC.ZUP: the name is matched without regard to case, and
  // the block shows it as the request spelled it.
  const Viewed v = View(d, "MISC.ZUP", 0);
  ASSERT_FALSE(v.result.failure);
  EXPECT_TRUE(v.result.completed);
  EXPECT_EQ(v.text, Comment(s, "MISC.ZUP") + "A\r\nB\r\n");
  // Five comment lines plus two body lines give 7. The byte figure is the header's sizeText, not
  // the length of the body, which is 6 with its line ends.
  EXPECT_EQ(v.result.boxes.lines, "7  (345 bytes)");
  EXPECT_EQ(v.result.boxes.subject, Pad("Sub", 31));
  EXPECT_EQ(v.result.boxes.date, Pad("12-05-96 (14:30)", 23));
  EXPECT_EQ(v.result.extractName, Pad("DEMO.BAS", 12));
  EXPECT_FALSE(v.result.postitEnabled);

  // The fixture's header positions count from 1 and the request's from 0, hence the - 1. A full
  // path is passed here, yet the block shows only the file name.
  const Viewed second = View(d, d.At("misc.zup"), p.headerPos[1] - 1);
  EXPECT_EQ(second.text, Comment(next, "misc.zup") + "NEXT SNIPPET\r\n");
}

TEST(ViewSnippet, LongLinesSpanBlocksAndHighBytesPassThrough) {
  fixture::TempDir d;
  std::string longLine;
  // The bytes run from 128 to 226, so 227, the value of kSep, does not occur inside the line.
  for (int i = 0; i < 600; ++i) longLine += static_cast<char>(128 + i % 99);
  Snip s{.lines = {longLine, "x", std::string(250, 'y'), std::string(249, 'z'), ""}};
  fixture::WritePacket(d, "A.ZUP", {s, Snip{}});
  const Viewed v = View(d, "A.ZUP", 0);
  EXPECT_EQ(v.text, Comment(s, "A.ZUP") + longLine + "\r\nx\r\n" + std::string(250, 'y') + "\r\n" +
                        std::string(249, 'z') + "\r\n\r\n");
}

TEST(ViewSnippet, BlockRuleMatchesASimpleSplitForManyLineLengths) {
  // Lines of lengths around the block size in every alignment.
  fixture::TempDir d;
  std::vector<std::string> lines;
  // The lengths sit at and beside multiples of 250, where an end of line falls just before, on or
  // just after a block edge.
  for (int len : {0, 1, 248, 249, 250, 251, 499, 500, 501, 3, 750})
    lines.push_back(std::string(len, 'q'));
  for (int shift = 0; shift < 5; ++shift) {
    Snip s{.lines = lines};
    // A first line of 0, 61, 122, 183 or 244 characters moves the later lines to a different
    // offset within their blocks. Shift 0 still adds an empty line, which must show up as a bare
    // CR LF.
    s.lines.insert(s.lines.begin(), std::string(static_cast<std::size_t>(shift * 61), 'w'));
    fixture::WritePacket(d, "B.ZUP", {s, Snip{.lines = {"tail"}}});
    std::string body;
    for (const auto& l : s.lines) body += l + "\r\n";
    EXPECT_EQ(View(d, "B.ZUP", 0).text, Comment(s, "B.ZUP") + body) << shift;
  }
}

TEST(ViewSnippet, CorruptLineCountAndUnreadableHeader) {
  fixture::TempDir d;
  // The count is not a number, so the view fails after the header is read: the boxes are filled,
  // but nothing is written. The lines box shows 5, the comment block plus a body count of zero.
  Snip s{.subject = "Half", .headerCount = "NYBC"};
  fixture::WritePacket(d, "C.ZUP", {s});
  const Viewed v = View(d, "C.ZUP", 0);
  ASSERT_TRUE(v.result.failure);
  EXPECT_EQ(v.result.failure->message,
            "This ZUP Packet/Snippet may be corrupt or invalid.\nPlease report all errors to: "
            "me@x\nError in 1");
  EXPECT_TRUE(v.result.headerRead);
  EXPECT_EQ(v.result.boxes.subject, Pad("Half", 31));
  EXPECT_EQ(v.result.boxes.lines, "5  (10 bytes)");
  EXPECT_TRUE(v.text.empty());

  const std::string inaccessible =
      "An error has occurred which could be\nthe result of an inaccessible file, or\n"
      "a file that does not exist.\nPlease report error to: me@x";
  // Positions past the end, inside the packet and before its start all give the same message, and
  // headerRead stays false, unlike the corrupt count above.
  for (long pos : {100000L, 9L, -1L}) {
    const Viewed past = View(d, "C.ZUP", pos);
    ASSERT_TRUE(past.result.failure) << pos;
    EXPECT_EQ(past.result.failure->message, inaccessible) << pos;
    EXPECT_FALSE(past.result.headerRead);
  }
  const Viewed missing = View(d, "NONE.ZUP", 0);
  ASSERT_TRUE(missing.result.failure);
  EXPECT_EQ(missing.result.failure->message, inaccessible);
}

TEST(ViewSnippet, SinkThatCannotBeCreated) {
  fixture::TempDir d;
  fixture::WritePacket(d, "C.ZUP", {Snip{}});
  // The parent folders do not exist. Making the sink still succeeds; the error surfaces in the
  // view's result, with the path quoted in the message.
  auto sink = MakeFileSink(d.At("no/such/zuptemp.$$$"), false);
  const ViewResult r = ViewSnippet({"C.ZUP", 0, d.path(), true, "me@x"}, *sink);
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->message.substr(0, 17), "Could not create ");
  EXPECT_NE(r.failure->message.find("\"" + d.At("no/such/zuptemp.$$$") +
                                    "\"\nMake sure default drive is not write protected\n"
                                    "Change working directory to "),
            std::string::npos);
}

TEST(ViewSnippet, FileSinkWritesTheViewText) {
  fixture::TempDir d;
  fixture::WritePacket(d, "C.ZUP", {Snip{.lines = {"L1"}}});
  // The file is read back while the sink is in scope, so both kinds must have the full text in
  // place when ViewSnippet returns, not when the sink is destroyed.
  for (bool atomic : {false, true}) {
    auto sink = MakeFileSink(d.At("zuptemp.$$$"), atomic);
    ASSERT_TRUE(ViewSnippet({"C.ZUP", 0, d.path(), true, "c"}, *sink).completed);
    EXPECT_EQ(d.Read("zuptemp.$$$"), Comment(Snip{}, "C.ZUP") + "L1\r\n");
  }
}

TEST(ViewSnippet, PostitDetection) {
  fixture::TempDir d;
  const std::string sig = "'Created by PostIt! 7.1";
  auto body = [&](int markerLine) {
    std::vector<std::string> l(30, "REM");
    // The leading x puts the signature in mid-line, so it need not begin the line to be found.
    l[static_cast<std::size_t>(markerLine)] = "x" + sig;
    return l;
  };
  struct Case {
    bool flagged;
    int bodyLine;  // 0-based body line holding the marker; view line = 5 + it
    bool detect;
    bool enabled;
  } cases[] = {
      {true, 25, false, true},   // the mark alone enables it
      {false, 14, true, true},   // view line 20
      {false, 15, true, false},  // view line 21 is not examined
      {false, 0, false, false},  // detection off
  };
  for (const Case& c : cases) {
    fixture::WritePacket(d, "P.ZUP", {Snip{.postit = c.flagged, .lines = body(c.bodyLine)}});
    EXPECT_EQ(View(d, "P.ZUP", 0, c.detect).result.postitEnabled, c.enabled)
        << c.bodyLine << " " << c.detect;
  }
}

TEST(ViewSnippet, ShortBodyStopsAtTheEndOfThePacket) {
  fixture::TempDir d;
  // The header promises five lines but the body holds two. The appended tail has no line end, so
  // it counts as a third line, gains a CR LF, and the view still completes.
  Snip s{.lines = {"one", "two"}, .headerCount = "5"};
  const auto p = fixture::Build({s});
  d.Write("S.ZUP", p.zup + "tail");
  d.Write("S.IDX", p.idx);
  const Viewed v = View(d, "S.ZUP", 0);
  EXPECT_TRUE(v.result.completed);
  EXPECT_EQ(v.text, Comment(s, "S.ZUP") + "one\r\ntwo\r\ntail\r\n");
  // A last line longer than a block ends the same way.
  const std::string longTail(600, 't');
  d.Write("S.ZUP", p.zup + longTail);
  EXPECT_EQ(View(d, "S.ZUP", 0).text, Comment(s, "S.ZUP") + "one\r\ntwo\r\n" + longTail + "\r\n");
}

TEST(ViewSnippet, ZeroLineCountShowsOnlyTheComment) {
  fixture::TempDir d;
  // The header's count rules, not the body: the one stored line is not shown.
  Snip s{.lines = {"x"}, .headerCount = "0"};
  fixture::WritePacket(d, "Z.ZUP", {s});
  EXPECT_EQ(View(d, "Z.ZUP", 0).text, Comment(s, "Z.ZUP"));
  (void)kSep;
}

TEST(ViewSnippet, AReadErrorInTheBodyIsAFailureNamingTheFile) {
  Snip s{.lines = {std::string(3000, 'a'), "b"}};
  const auto p = fixture::Build({s});
  // A run without an error comes first, so the failures below can be put down to failAt alone.
  std::ostringstream good;
  fixture::TestSource whole(p.zup, "P.ZUP");
  auto sink = MakeStreamSink(good, "out");
  ASSERT_TRUE(ViewSnippet(whole, {"P.ZUP", 0, "", true, "c"}, *sink).completed);
  EXPECT_EQ(good.str(), Comment(s, "P.ZUP") + std::string(3000, 'a') + "\r\nb\r\n");

  // Offset 100 falls in the header and 2000 within the 3000-character line. The first gives the
  // general warning with the file named in detail; the second names it in the message itself.
  for (std::uint64_t failAt : {std::uint64_t{100}, std::uint64_t{2000}}) {
    fixture::TestSource failing(p.zup, "P.ZUP", failAt);
    std::ostringstream out;
    auto s2 = MakeStreamSink(out, "out");
    const ViewResult r = ViewSnippet(failing, {"P.ZUP", 0, "", true, "c"}, *s2);
    EXPECT_FALSE(r.completed) << failAt;
    ASSERT_TRUE(r.failure) << failAt;
    if (failAt < 165) {
      // The header itself: the warning of an unreadable packet.
      EXPECT_EQ(r.failure->message.substr(0, 36), "An error has occurred which could be");
      EXPECT_NE(r.failure->detail.find("P.ZUP"), std::string::npos);
    } else {
      EXPECT_EQ(r.failure->message, "Cannot read file \"P.ZUP\". Input/output error.");
    }
  }
}

TEST(ViewSnippet, AtomicFileSinkLeavesTheTargetWholeWhenTheViewFails) {
  fixture::TempDir d;
  Snip s{.lines = {std::string(3000, 'a')}};
  const auto p = fixture::Build({s});
  d.Write("out.bas", "old text");
  fixture::TestSource failing(p.zup, "P.ZUP", 2000);
  {
    // The inner scope destroys the sink before the checks, so they also cover its clean-up: the
    // old text is intact and out.bas is the only entry, with no temporary file left over.
    auto sink = MakeFileSink(d.At("out.bas"), true);
    EXPECT_TRUE(ViewSnippet(failing, {"P.ZUP", 0, "", true, "c"}, *sink).failure);
  }
  EXPECT_EQ(d.Read("out.bas"), "old text");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(ViewSnippet, PostitSignatureIsFoundAcrossReadBlocksButNotAcrossALineBreak) {
  const std::string sig = "'Created by PostIt! 7.1";
  const std::size_t block = 1 << 18;  // how much of the body one read takes
  struct Case {
    const char* what;
    std::string line;
    bool enabled;
  } cases[] = {
      {"straddling two reads", std::string(block - 5, 'x') + sig, true},
      {"at the very end of a read", std::string(block - sig.size(), 'x') + sig, true},
      {"broken by a lone CR", std::string(block - 5, 'x') + "'Crea\rted by PostIt! 7.1", false},
  };
  for (const Case& c : cases) {
    const auto p = fixture::Build({Snip{.lines = {c.line}}});
    fixture::TestSource src(p.zup, "P.ZUP");
    std::ostringstream out;
    auto sink = MakeStreamSink(out, "out");
    const ViewResult r = ViewSnippet(src, {"P.ZUP", 0, "", true, "c"}, *sink);
    ASSERT_TRUE(r.completed) << c.what;
    EXPECT_EQ(r.postitEnabled, c.enabled) << c.what;
  }
}

TEST(ViewSnippet, AFileIsReadAndWrittenInBlocksWithoutChangingAByte) {
  // A header at an odd offset, lines of every size around the shortest
  // written from where it was read (1 KiB), the reads of the body (256 KiB)
  // and the written blocks (1 MiB), and a snippet behind it: the text is the
  // same on a stream, in a file and through an atomic file.
  fixture::TempDir d;
  std::vector<std::string> lines;
  std::size_t len = 1;
  for (std::size_t size : {std::size_t{1} << 10, std::size_t{1} << 18, std::size_t{1} << 20}) {
    for (std::size_t off : {size - 1, size, size + 1, size - 2, std::size_t{3}})
      lines.push_back(std::string(off, static_cast<char>('a' + lines.size() % 26)));
  }
  for (int i = 0; i < 300; ++i, len = len * 7 % 1999) lines.push_back(std::string(len, '#'));
  lines.push_back(std::string(3 << 20, static_cast<char>(0xE2)));
  const Snip big{.lines = lines};
  const auto p = fixture::WritePacket(d, "B.ZUP", {Snip{.lines = {"first"}}, big, Snip{}});
  std::string want = Comment(big, "B.ZUP");
  for (const std::string& l : lines) want += l + "\r\n";
  const long at = p.headerPos[1] - 1;
  EXPECT_EQ(View(d, "B.ZUP", at).text, want);
  for (bool atomic : {false, true}) {
    auto sink = MakeFileSink(d.At("out.bas"), atomic);
    ASSERT_TRUE(ViewSnippet({"B.ZUP", at, d.path(), true, "c"}, *sink).completed) << atomic;
    EXPECT_TRUE(d.Read("out.bas") == want) << atomic;
  }
}
