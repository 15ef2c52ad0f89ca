/*
 * Checks header editing and packet removal on small packets built in a temporary folder. The edit
 * tests write a two-snippet pair, pass EditHeader a header offset, an entry number counted from 1
 * and the new texts, and compare packet and index with the bytes they should then hold. Where a
 * test starts from the texts as stored, ReadStoredHeader supplies them together with the offset.
 * The removal test drives RemovePacket with scripted answers in place of a user.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "ops/authoring/edit_header.h"
#include "ops/authoring/remove_packet.h"
#include "support/fixtures.h"

using namespace zup;
using namespace zup::authoring;
using fixture::Pad;
using fixture::Snip;

namespace {

std::vector<Snip> Two() {
  std::vector<Snip> s(2);
  s[0].subject = "First";
  s[0].mark = static_cast<char>(175);
  s[0].postit = true;
  s[0].date = "01-02-97 (10:00)";
  s[1].subject = "Second";
  s[1].indexPos = "  174";  // a position with leading blanks is rewritten plainly
  return s;
}

// Gives the same answer to each question and keeps the text of the latest one, so that a test can
// check the wording.
class Answer final : public Questions {
 public:
  explicit Answer(bool yes) : yes_(yes) {}
  bool Ask(const Question& q) override {
    asked = q.text;
    return yes_;
  }
  std::string asked;

 private:
  bool yes_;
};

}  // namespace

TEST(EditHeader, RewritesOnlyTheTextColumnsOfHeaderAndEntry) {
  fixture::TempDir d;
  auto snips = Two();
  const auto built = fixture::WritePacket(d, "MISC.ZUP", snips);
  // The fixture counts header positions from 1, while EditHeader takes an offset from 0, hence the
  // minus one. ReadStoredHeader has to report the same offset.
  const long pos = built.headerPos[1] - 1;
  // From here on snips describes the wanted result, with the position in plain form instead of the
  // leading blanks of Two().
  snips[1].indexPos = "";
  snips[1].sizeText = "10";
  auto stored = ReadStoredHeader(d.path(), "misc.zup", 2, "");
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->headerPos, pos);
  EXPECT_EQ(stored->texts.subject, Pad("Second", 31));

  HeaderTexts t = stored->texts;
  t.author = "New Author";
  ASSERT_TRUE(EditHeader({d.path(), "MISC.ZUP", pos, 2, t}).ok());
  snips[1].author = "New Author";
  const auto want = fixture::Build(snips);
  EXPECT_EQ(d.Read("MISC.ZUP"), want.zup);
  EXPECT_EQ(d.Read("MISC.IDX"), want.idx);

  // The same texts again change nothing.
  ASSERT_TRUE(EditHeader({d.path(), "MISC.ZUP", pos, 2, t}).ok());
  EXPECT_EQ(d.Read("MISC.ZUP"), want.zup);
}

TEST(EditHeader, KeepsMarkCountsPostitSizeAndExtractName) {
  fixture::TempDir d;
  auto snips = Two();
  fixture::WritePacket(d, "MISC.ZUP", snips);
  HeaderTexts t{"A", "S", "O", "D", "C"};
  ASSERT_TRUE(EditHeader({d.path(), "MISC.ZUP", 0, 1, t}).ok());
  const std::string zup = d.Read("MISC.ZUP");
  const std::string idx = d.Read("MISC.IDX");
  // The five texts fill the first 139 bytes of a header: 31 + 31 + 31 + 23 + 23. What follows them
  // must stay as built.
  EXPECT_EQ(zup.substr(0, 139),
            Pad("A", 31) + Pad("S", 31) + Pad("O", 31) + Pad("D", 23) + Pad("C", 23));
  EXPECT_EQ(zup.substr(139), fixture::Build(snips).zup.substr(139));
  // An entry's first 16 bytes hold mark, position and count and must stay. The texts follow with
  // the subject before the author, the reverse of the header's order.
  EXPECT_EQ(idx.substr(0, 16), fixture::Build(snips).idx.substr(0, 16));
  EXPECT_EQ(idx.substr(16, 62), Pad("S", 31) + Pad("A", 31));
}

// Offset 0 and entry 1 are valid for this packet, so in the first two cases only the text can
// cause the refusal. Both files are read back, which would show an edit that got as far as one of
// them.
TEST(EditHeader, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    std::int64_t pos;
    std::uint64_t k;
    HeaderTexts texts;
  } cases[] = {
      {"a line break in the subject", 0, 1, {"A", "x\ry", "", "", ""}},
      {"a byte 26 in the dialects", 0, 1, {"A", "S", "", "", "QB\x1a"}},
      {"an entry past the index", 0, 3, {"A", "S", "", "", ""}},
      {"a header past the packet", 100000, 1, {"A", "S", "", "", ""}},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    const auto built = fixture::WritePacket(d, "MISC.ZUP", Two());
    EXPECT_FALSE(EditHeader({d.path(), "MISC.ZUP", c.pos, c.k, c.texts}).ok()) << c.name;
    EXPECT_EQ(d.Read("MISC.ZUP"), built.zup) << c.name;
    EXPECT_EQ(d.Read("MISC.IDX"), built.idx) << c.name;
  }
}

TEST(EditHeader, TextsAsStoredLeaveBothFilesUnwritten) {
  fixture::TempDir d;
  const auto built = fixture::WritePacket(d, "MISC.ZUP", Two());
  // A file replaced through a rename gets another inode even if its bytes are equal, so this shows
  // a rewrite that comparing contents would miss.
  const auto inode = [&d](const char* name) {
    struct stat st {};
    ::stat(d.At(name).c_str(), &st);
    return st.st_ino;
  };
  const auto packetBefore = inode("MISC.ZUP");
  const auto indexBefore = inode("MISC.IDX");
  auto stored = ReadStoredHeader(d.path(), "MISC.ZUP", 1, "");
  ASSERT_TRUE(stored.ok());
  ASSERT_TRUE(EditHeader({d.path(), "MISC.ZUP", stored->headerPos, 1, stored->texts}).ok());
  EXPECT_EQ(inode("MISC.ZUP"), packetBefore);  // not replaced
  EXPECT_EQ(inode("MISC.IDX"), indexBefore);
  EXPECT_EQ(d.Read("MISC.ZUP"), built.zup);
  EXPECT_EQ(d.Read("MISC.IDX"), built.idx);

  // One changed text writes the pair.
  HeaderTexts t = stored->texts;
  t.origin = "Elsewhere";
  ASSERT_TRUE(EditHeader({d.path(), "MISC.ZUP", stored->headerPos, 1, t}).ok());
  EXPECT_NE(d.Read("MISC.ZUP"), built.zup);
}

TEST(RemovePacket, AsksThenDeletesPacketAndIndexPassingOverMissingOnes) {
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", Two());
  d.Write("LONE.ZUP", "x");
  Answer no(false), yes(true);
  auto r = RemovePacket(d.path(), "MISC.ZUP", no);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(no.asked, "Really delete MISC.ZUP?");
  // Declining is a successful outcome with removed left false, not a failure.
  EXPECT_FALSE(r->removed);
  EXPECT_TRUE(d.Exists("MISC.IDX"));

  r = RemovePacket(d.path(), "MISC.ZUP", yes);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r->packetDeleted && r->indexDeleted);
  EXPECT_FALSE(d.Exists("MISC.ZUP") || d.Exists("MISC.IDX"));

  r = RemovePacket(d.path(), "LONE.ZUP", yes);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r->packetDeleted);
  // A packet without an index is deleted all the same; the missing file shows in indexDeleted but
  // is not reported as a failure.
  EXPECT_FALSE(r->indexDeleted);
  EXPECT_TRUE(r->failure.empty());

  r = RemovePacket(d.path(), "MORE", yes);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.failure().message, "You must first select a Packet by hi-lighting it.");
  // The item holds the packet name, padding, byte 0xFA and a description, of which just the name
  // comes back. An item that stands for no packet gives an empty string.
  EXPECT_EQ(PacketNameOfItem("MISC.ZUP     \xfa"
                             "Miscellaneous"),
            "MISC.ZUP");
  EXPECT_EQ(PacketNameOfItem("<HOME DIRECTORY>"), "");
}
