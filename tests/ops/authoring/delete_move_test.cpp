// Deleting and moving snippets, checked against packets composed by hand:
// deleting snippet k of Build(s) must give Build(s without k) byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ops/authoring/delete_snippet.h"
#include "ops/authoring/move_snippet.h"
#include "support/fixtures.h"

using namespace zup;
using namespace zup::authoring;
using fixture::Snip;

namespace {

// Index marks as char values, cast because 251 and 175 lie outside the range of a signed char.
const char kNew = static_cast<char>(251);
const char kSpecial = static_cast<char>(175);

// Gives four snippets that differ in subject, author, mark, line count and line length, so a wrong
// piece copied or a position shifted by the wrong amount shows up in the byte comparison. They
// have 2, 3, 4 and 5 lines of 10, 20, 30 and 40 characters, and the third is a Postit! snippet.
std::vector<Snip> Four() {
  std::vector<Snip> s(4);
  const char* subjects[] = {"Alpha", "Bravo", "Charlie", "Delta"};
  const char marks[] = {' ', kNew, kSpecial, ' '};
  for (int i = 0; i < 4; ++i) {
    s[i].subject = subjects[i];
    s[i].author = std::string("Author ") + subjects[i];
    s[i].mark = marks[i];
    s[i].postit = i == 2;
    s[i].lines.assign(static_cast<std::size_t>(i + 2), std::string(10 * (i + 1), 'a' + i));
  }
  return s;
}

// Counts k from 1, as record numbers do, and needs k between 1 and the size. The list is taken by
// value, so the caller's copy keeps all its snippets.
std::vector<Snip> Without(std::vector<Snip> s, std::size_t k) {
  s.erase(s.begin() + static_cast<long>(k - 1));
  return s;
}

// Every entry of the folder: name -> bytes.
std::map<std::string, std::string> Files(const fixture::TempDir& d) {
  // Holding names and bytes together lets one comparison notice a changed, missing or additional
  // file.
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(d.path()))
    out[e.path().filename().string()] = d.Read(e.path().filename().string());
  return out;
}

}  // namespace

// Deleting must also lower the positions of the snippets behind the gap. With 165-byte headers and
// one byte per line end the four take 187, 228, 289 and 370 bytes and start at 1, 188, 416 and
// 705; without the second, Charlie starts at 188 and Delta at 477.
TEST(DeleteSnippet, EachPositionLeavesTheOthersAsIfAddedAlone) {
  for (std::size_t k = 1; k <= 4; ++k) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Four());
    auto done = DeleteSnippet({d.path(), "MISC.ZUP", k, ""});
    ASSERT_TRUE(done.ok()) << k << ": " << done.failure().message;
    EXPECT_FALSE(done->packetRemoved);
    const auto want = fixture::Build(Without(Four(), k));
    EXPECT_EQ(d.Read("MISC.ZUP"), want.zup) << "deleting " << k;
    EXPECT_EQ(d.Read("MISC.IDX"), want.idx) << "deleting " << k;
    // The packet and its index are the two files that may remain.
    EXPECT_EQ(Files(d).size(), 2u) << "no scratch file stays, deleting " << k;
  }
}

TEST(DeleteSnippet, TheOnlySnippetRemovesThePacket) {
  fixture::TempDir d;
  fixture::WritePacket(d, "ONE.ZUP", {Snip{}});
  // The name is given in lower case and must still find ONE.ZUP. With its last snippet gone, the
  // packet disappears together with its index and no empty files stay behind.
  auto done = DeleteSnippet({d.path(), "one.zup", 1, ""});
  ASSERT_TRUE(done.ok());
  EXPECT_TRUE(done->packetRemoved);
  EXPECT_TRUE(Files(d).empty());
}

// Record numbers start at 1, so 0 stands for a number that did not convert, and 5 is one past the
// four entries.
TEST(DeleteSnippet, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::string packet;
    std::uint64_t k;
    std::string message;
  } cases[] = {
      {"record number that did not convert", "MISC.ZUP", 0,
       "Unknown error has occurred.  Process stopped."},
      {"a number past the index", "MISC.ZUP", 5, "Unknown error has occurred.  Process stopped."},
      {"the search results' packet", "searched", 1, "File error, process halted."},
      {"a packet without index", "LONE.ZUP", 1, "File error, process halted."},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Four());
    d.Write("LONE.ZUP", fixture::Build(Four()).zup);
    // The snapshot is taken after both packets are in place, so the comparison at the end covers
    // the packet that was asked for and the one beside it.
    const auto before = Files(d);
    auto done = DeleteSnippet({d.path(), c.packet, c.k, ""});
    ASSERT_FALSE(done.ok()) << c.name;
    EXPECT_EQ(done.failure().message, c.message) << c.name;
    EXPECT_EQ(Files(d), before) << c.name;
  }
}

TEST(DeleteSnippet, ADamagedPositionIsRefusedBeforeWriting) {
  fixture::TempDir d;
  auto snips = Four();
  // The damage is in the fourth entry while the second is deleted. The fourth position has to be
  // lowered as well, so it must be read as a number before anything is written; otherwise the
  // packet could be left half changed.
  snips[3].indexPos = "12x";
  fixture::WritePacket(d, "MISC.ZUP", snips);
  const auto before = Files(d);
  auto done = DeleteSnippet({d.path(), "MISC.ZUP", 2, "me@x"});
  ASSERT_FALSE(done.ok());
  EXPECT_NE(done.failure().message.find("The index file may be corrupt"), std::string::npos);
  EXPECT_EQ(Files(d), before);
}

// Tries all four snippets against three kinds of destination. The moved snippet is compared
// through the same Build as the others, so its mark and Postit! flag must travel with it.
TEST(MoveSnippet, IntoANewAnExistingAndItsOwnPacket) {
  const auto other = std::vector<Snip>{Snip{}, Snip{}};
  for (std::size_t k = 1; k <= 4; ++k) {
    {  // a new destination: created with this one snippet at HeaderPos 1
      fixture::TempDir d;
      fixture::WritePacket(d, "MISC.ZUP", Four());
      auto done = MoveSnippet({d.path(), "MISC.ZUP", k, "Fresh", ""});
      ASSERT_TRUE(done.ok()) << done.failure().message;
      const auto dest = fixture::Build({Four()[k - 1]});
      // A new packet keeps the name as typed and gets a lower-case extension.
      EXPECT_EQ(d.Read("Fresh.zup"), dest.zup) << k;
      EXPECT_EQ(d.Read("Fresh.idx"), dest.idx) << k;
      const auto src = fixture::Build(Without(Four(), k));
      EXPECT_EQ(d.Read("MISC.ZUP"), src.zup) << k;
      EXPECT_EQ(d.Read("MISC.IDX"), src.idx) << k;
      // Source and destination with their indexes make four files, so no scratch file may be left.
      EXPECT_EQ(Files(d).size(), 4u);
    }
    {  // an existing destination, named in another case
      fixture::TempDir d;
      fixture::WritePacket(d, "MISC.ZUP", Four());
      fixture::WritePacket(d, "OTHER.ZUP", other);
      // The trailing blanks must be dropped and the case ignored; otherwise a second packet would
      // appear beside OTHER.ZUP and the count of four files would fail.
      auto done = MoveSnippet({d.path(), "MISC.ZUP", k, "other  ", ""});
      ASSERT_TRUE(done.ok()) << done.failure().message;
      auto want = other;
      want.push_back(Four()[k - 1]);
      EXPECT_EQ(d.Read("OTHER.ZUP"), fixture::Build(want).zup) << k;
      EXPECT_EQ(d.Read("OTHER.IDX"), fixture::Build(want).idx) << k;
      EXPECT_EQ(d.Read("MISC.ZUP"), fixture::Build(Without(Four(), k)).zup) << k;
      EXPECT_EQ(Files(d).size(), 4u);
    }
    {  // its own packet: it goes to the end
      fixture::TempDir d;
      fixture::WritePacket(d, "MISC.ZUP", Four());
      auto done = MoveSnippet({d.path(), "MISC.ZUP", k, "MISC", ""});
      ASSERT_TRUE(done.ok()) << done.failure().message;
      // Moving the second snippet gives Alpha, Charlie, Delta, Bravo. Moving the fourth gives the
      // starting order again, and the files must then equal the original ones.
      auto want = Without(Four(), k);
      want.push_back(Four()[k - 1]);
      EXPECT_EQ(d.Read("MISC.ZUP"), fixture::Build(want).zup) << k;
      EXPECT_EQ(d.Read("MISC.IDX"), fixture::Build(want).idx) << k;
      EXPECT_EQ(Files(d).size(), 2u);
    }
  }
}

// Moving away the last snippet removes the old packet and its index just as deleting it does,
// while the destination holds the snippet.
TEST(MoveSnippet, TheOnlySnippetRemovesItsOldPacket) {
  fixture::TempDir d;
  fixture::WritePacket(d, "ONE.ZUP", {Snip{}});
  auto done = MoveSnippet({d.path(), "ONE.ZUP", 1, "TWO", ""});
  ASSERT_TRUE(done.ok());
  EXPECT_TRUE(done->packetRemoved);
  EXPECT_FALSE(d.Exists("ONE.ZUP"));
  EXPECT_FALSE(d.Exists("ONE.IDX"));
  EXPECT_EQ(d.Read("TWO.zup"), fixture::Build({Snip{}}).zup);
}

TEST(MoveSnippet, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::string destination;
    std::uint64_t k;
    // Tells a refusal from a request that does nothing: a blank destination succeeds with moved
    // false and has no message.
    bool failed;
    std::string message;
  } cases[] = {
      {"a name with an extension", "OTHER.ZUP", 1, true, "Please do not add an extension!"},
      {"an empty name does nothing", "   ", 1, false, ""},
      {"a record number that did not convert", "OTHER", 0, true,
       "Unknown error has occurred.  Process stopped."},
      {"a destination without its index", "NOIDX", 1, true, "File error, process halted."},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Four());
    // A packet without an index, for the case that names it as destination. The source must stay
    // whole when the destination can't be used.
    d.Write("NOIDX.ZUP", "x");
    const auto before = Files(d);
    auto done = MoveSnippet({d.path(), "MISC.ZUP", c.k, c.destination, ""});
    EXPECT_EQ(!done.ok(), c.failed) << c.name;
    if (done.ok()) {
      EXPECT_FALSE(done->moved) << c.name;
    } else {
      EXPECT_EQ(done.failure().message, c.message) << c.name;
    }
    // This also shows that a refused move does not create the destination, as with OTHER and
    // record number 0.
    EXPECT_EQ(Files(d), before) << c.name;
  }
}
