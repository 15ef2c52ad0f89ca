#include <gtest/gtest.h>

#include <sstream>

#include "core/snippet_append.h"
#include "core/snippet_list.h"
#include "core/snippet_view.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Pad;

namespace {
NewSnippet Demo() {
  NewSnippet s;
  s.author = "Ann";
  s.subject = "Demo";
  s.origin = "Home";
  s.date = "01-02-97 (10:00)";
  s.codeOf = "QB";
  s.extractName = "DEMO.BAS";
  s.sourceSize = 12;
  return s;
}
}  // namespace

TEST(SplitSourceLines, LineEndsByTheTextRules) {
  // A line end at the close of the text adds no empty line, yet an empty text is one empty line.
  // "\r\n" is a single line end but "\n\r" is two. Byte 26 drops the rest, and byte E3 is kept as
  // data.
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\nb\r\n", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\nb\x1a"
       "c\r\n",
       {"a", "b"}},
      {"a\xe3"
       "b",
       {"a\xe3"
        "b"}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitSourceLines(c.text), c.lines) << c.text;
}

TEST(AppendSnippet, WritesHeaderBodyIndexAndCount) {
  fixture::TempDir d;
  const std::string zup = d.At("PERSONAL.ZUP");
  auto first = AppendSnippet(zup, Demo(), {});
  ASSERT_TRUE(first.ok()) << first.failure().detail;
  EXPECT_TRUE(first->newPacket);
  EXPECT_EQ(first->headerPos, 1);
  // An empty list of lines is stored as one empty line.
  EXPECT_EQ(first->lineCount, 1u);
  ASSERT_TRUE(d.Exists("PERSONAL.IDX"));
  // The header takes 31 + 31 + 31 + 23 + 23 + 4 + 1 + 9 + 12 = 165 bytes. With the single body
  // byte the packet has 166, so the next header is at 167.
  const std::string h = Pad("Ann", 31) + Pad("Demo", 31) + Pad("Home", 31) +
                        Pad("01-02-97 (10:00)", 23) + Pad("QB", 23) + "1   " + " " + Pad("12", 9) +
                        Pad("DEMO.BAS", 12);
  EXPECT_EQ(d.Read("PERSONAL.ZUP"), h + "\xe3");

  NewSnippet s2 = Demo();
  s2.special = true;
  s2.postit = true;
  const std::vector<std::string> lines(12, "PRINT");
  auto second = AppendSnippet(zup, s2, lines);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->headerPos, 167);
  const std::string idx = d.Read("PERSONAL.IDX");
  ASSERT_EQ(idx.size(), 156u);
  // One index entry is 1 + 10 + 4 + 1 + 31 + 31 = 78 bytes. The zero byte for the post-it is built
  // as a string(1, '\0') because a literal would end at it.
  EXPECT_EQ(idx.substr(78), "\xaf" + Pad("167", 10) + "12  " + std::string(1, '\0') +
                                Pad("Demo", 31) + Pad("Ann", 31));
  const std::string packet = d.Read("PERSONAL.ZUP");
  EXPECT_EQ(packet.substr(166 + 139, 5), std::string("12  ") + '\0');
  // Twelve lines of five characters take six bytes each, 72 in total.
  EXPECT_EQ(packet.size(), 166u + 165 + 12 * 6);
}

TEST(AppendSnippet, ExistingPacketWithoutIndexIsRefusedUntouched) {
  fixture::TempDir d;
  d.Write("LOST.ZUP", "abc");
  auto r = AppendSnippet(d.At("LOST.ZUP"), Demo(), {"x"});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.failure().message,
            "A file error has occurred.\nMissing .IDX file and/or inaccessible file.");
  EXPECT_EQ(d.Read("LOST.ZUP"), "abc");
  EXPECT_FALSE(d.Exists("LOST.IDX"));
}

TEST(AppendSnippet, TooManyLinesIsRefused) {
  fixture::TempDir d;
  // The line count has four columns in the header, and 10000 needs five. The refusal must not
  // leave a packet behind.
  auto r = AppendSnippet(d.At("BIG.ZUP"), Demo(), std::vector<std::string>(10000, "x"));
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(d.Exists("BIG.ZUP"));
}

TEST(AppendSnippet, RoundTripThroughListAndView) {
  fixture::TempDir d;
  d.Write("misc.zup", "");
  // An empty packet is accepted because its index exists, in contrast to LOST.ZUP above.
  d.Write("misc.idx", "");
  const std::string zup = d.At("misc.zup");
  for (int i = 0; i < 5; ++i) {
    NewSnippet s = Demo();
    s.subject = "Snippet " + std::to_string(i);
    std::vector<std::string> lines;
    for (int k = 0; k <= i; ++k) lines.push_back("LINE " + std::to_string(k) + " \xff");
    ASSERT_TRUE(AppendSnippet(zup, s, lines).ok());
  }
  EXPECT_EQ(d.Read("misc.idx").size(), 5u * 78);
  const LoadResult r =
      LoadSnippetList(d.At("MISC.ZUP"), {true, false, true}, {d.path() + "/", d.path(), "c"});
  ASSERT_EQ(r.items.size(), 5u);
  const std::string last = r.items[4].text;
  EXPECT_EQ(last.substr(4, 31), Pad("Snippet 4", 31));
  // Column 66, counted from 0, starts the four columns of the line count; the flags follow, with
  // the first one set by "QB".
  EXPECT_EQ(last.substr(66, 7), "5   100");
  const long pos = std::stol(last.substr(89));
  std::ostringstream out;
  auto sink = MakeStreamSink(out, "o");
  const ViewResult v = ViewSnippet({"MISC.ZUP", pos - 1, d.path(), true, "c"}, *sink);
  ASSERT_TRUE(v.completed);
  EXPECT_NE(out.str().find("LINE 4 \xff\r\n"), std::string::npos);
  EXPECT_EQ(out.str().substr(out.str().size() - 10), "LINE 4 \xff\r\n");
}

namespace {

NewSnippet Numbered(int i) {
  NewSnippet s = Demo();
  s.subject = "Snippet " + std::to_string(i);
  s.special = i % 2 == 1;
  s.postit = i % 3 == 2;
  return s;
}
std::vector<std::string> LinesOf(int i) {
  return std::vector<std::string>(static_cast<std::size_t>(i % 4), "PRINT " + std::to_string(i));
}

}  // namespace

TEST(SnippetBatch, WritesWhatOneAdditionAfterTheOtherWrites) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "to a packet" : "a new packet");
    fixture::TempDir one, batched;
    if (existing) {
      ASSERT_TRUE(AppendSnippet(one.At("MISC.ZUP"), Demo(), {"A"}).ok());
      ASSERT_TRUE(AppendSnippet(batched.At("MISC.ZUP"), Demo(), {"A"}).ok());
    }
    SnippetBatch batch(batched.At("MISC.ZUP"));
    std::vector<std::int64_t> positions;
    for (int i = 0; i < 7; ++i) {
      auto added = AppendSnippet(one.At("MISC.ZUP"), Numbered(i), LinesOf(i));
      ASSERT_TRUE(added.ok());
      positions.push_back(added->headerPos);
      ASSERT_TRUE(batch.Add(Numbered(i), LinesOf(i)).ok());
    }
    const auto stored = batch.Commit();
    EXPECT_EQ(batch.createdPacket(), !existing);
    ASSERT_EQ(stored.size(), 7u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
      EXPECT_FALSE(stored[i].failure);
      EXPECT_EQ(stored[i].number, i + 1 + (existing ? 1 : 0));
      EXPECT_EQ(stored[i].headerPos, positions[i]);
    }
    EXPECT_EQ(batched.Read("MISC.ZUP"), one.Read("MISC.ZUP"));
    EXPECT_EQ(batched.Read("MISC.IDX"), one.Read("MISC.IDX"));
    EXPECT_EQ(batch.size(), 0u) << "a commit empties the batch";
  }
}

TEST(SnippetBatch, RefusesInTurnWhatOneAdditionWouldAndWritesTheRest) {
  // 9,997 entries: two more fit, then the limit; a line with a byte 227 is
  // refused when queued, a source size too large for its field in its turn.
  fixture::TempDir d, one;
  for (fixture::TempDir* t : {&d, &one}) {
    ASSERT_TRUE(AppendSnippet(t->At("FULL.ZUP"), Demo(), {"A"}).ok());
    const std::string entry = t->Read("FULL.IDX");
    std::string index;
    for (int i = 0; i < 9997; ++i) index += entry;
    t->Write("FULL.IDX", index);
  }
  SnippetBatch batch(d.At("FULL.ZUP"));
  EXPECT_FALSE(batch.Add(Demo(), {"PI \xe3"}).ok());
  NewSnippet huge = Demo();
  huge.sourceSize = 10'000'000'000ULL;
  ASSERT_TRUE(batch.Add(huge, {"X"}).ok());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(batch.Add(Numbered(i), LinesOf(i)).ok());
  const auto stored = batch.Commit();
  ASSERT_EQ(stored.size(), 4u);
  const auto alone = AppendSnippet(one.At("FULL.ZUP"), huge, {"X"});
  ASSERT_FALSE(alone.ok());
  ASSERT_TRUE(stored[0].failure);
  EXPECT_EQ(stored[0].failure->message, alone.failure().message);
  EXPECT_EQ(stored[1].number, 9998u);
  EXPECT_EQ(stored[2].number, 9999u);
  ASSERT_TRUE(stored[3].failure);
  EXPECT_EQ(stored[3].failure->message,
            "FULL.ZUP would hold 10000 snippets; a packet holds at most 9999.\nNothing was added.");
  for (int i = 0; i < 3; ++i) {
    const auto r = AppendSnippet(one.At("FULL.ZUP"), Numbered(i), LinesOf(i));
    EXPECT_EQ(r.ok(), i < 2);
  }
  EXPECT_EQ(d.Read("FULL.ZUP"), one.Read("FULL.ZUP"));
  EXPECT_EQ(d.Read("FULL.IDX"), one.Read("FULL.IDX"));
}
