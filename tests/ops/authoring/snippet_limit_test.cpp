// A packet holds at most 9,999 snippets: add and move refuse, before any
// write, a change that would take a packet past that.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ops/authoring/add_snippet.h"
#include "ops/authoring/move_snippet.h"
#include "support/fixtures.h"

using namespace zup;
using namespace zup::authoring;
using fixture::Snip;

namespace {

// NAME.ZUP with one snippet whose index entry is repeated to `entries`.
void WriteHolding(const fixture::TempDir& d, const std::string& name, std::size_t entries) {
  const fixture::Packet p = fixture::WritePacket(d, name + ".ZUP", {Snip{}});
  std::string idx;
  for (std::size_t i = 0; i < entries; ++i) idx += p.idx;
  d.Write(name + ".IDX", idx);
}

std::map<std::string, std::string> Files(const fixture::TempDir& d) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(d.path()))
    out[e.path().filename().string()] = d.Read(e.path().filename().string());
  return out;
}

AddInput Input() {
  AddInput in;
  in.packetName = "FULL";
  in.sourceFile = "a.bas";
  in.extractName = "A.BAS";
  in.subject = "Subject";
  in.author = "Author";
  return in;
}

}  // namespace

TEST(SnippetLimit, AddAndMoveRefuseAPacketPast9999WithNothingWritten) {
  for (const std::size_t held : {9998u, 9999u, 10005u}) {
    SCOPED_TRACE(held);
    const bool room = held < 9999;
    const std::string refusal = "FULL.ZUP would hold " + std::to_string(held + 1) +
                                " snippets; a packet holds at most 9999.\nNothing was ";
    const std::string refusedAdd = refusal + "added.", refusedMove = refusal + "moved.";
    {
      fixture::TempDir d;
      WriteHolding(d, "FULL", held);
      d.Write("a.bas", "PRINT 1\r\n");
      const auto before = Files(d);
      const Result<AddCheck> check = CheckAddition(Input(), d.path());
      if (room) {
        ASSERT_TRUE(check.ok()) << check.failure().message;
        ASSERT_TRUE(PerformAddition(Input(), *check).ok());
        EXPECT_EQ(d.Read("FULL.IDX").size(), 9999u * 78);
      } else {
        ASSERT_FALSE(check.ok());
        EXPECT_EQ(check.failure().message, refusedAdd);
        EXPECT_EQ(Files(d), before);
      }
    }
    {
      // The check at the write, for a packet that filled up since the check.
      fixture::TempDir d;
      WriteHolding(d, "FULL", 9998);
      d.Write("a.bas", "PRINT 1\r\n");
      const Result<AddCheck> check = CheckAddition(Input(), d.path());
      ASSERT_TRUE(check.ok());
      WriteHolding(d, "FULL", held);
      const auto before = Files(d);
      const Result<std::string> added = PerformAddition(Input(), *check);
      EXPECT_EQ(added.ok(), room);
      if (!room) {
        EXPECT_EQ(added.failure().message, refusedAdd);
        EXPECT_EQ(Files(d), before);
      }
    }
    {
      fixture::TempDir d;
      WriteHolding(d, "FULL", held);
      fixture::WritePacket(d, "OTHER.ZUP", {Snip{}, Snip{}});
      const auto before = Files(d);
      const Result<MoveOutcome> moved = MoveSnippet({d.path(), "OTHER.ZUP", 2, "FULL", ""});
      EXPECT_EQ(moved.ok(), room);
      if (!room) {
        EXPECT_EQ(moved.failure().message, refusedMove);
        EXPECT_EQ(Files(d), before);
      }
    }
  }
}
