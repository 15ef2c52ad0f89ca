// A packet and its index are either as before or as after a replacement,
// whichever step fails and whether the process dies there or cleans up.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/packet_writer.h"
#include "core/snippet_list.h"
#include "ops/authoring/delete_snippet.h"
#include "ops/authoring/edit_header.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Snip;

namespace {

// Maps each file name in the folder to its bytes, so comparing two maps also reveals a scratch
// file that was left behind.
std::map<std::string, std::string> Files(const fixture::TempDir& d) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(d.path()))
    out[e.path().filename().string()] = d.Read(e.path().filename().string());
  return out;
}

std::vector<Snip> Three() {
  std::vector<Snip> s(3);
  s[0].subject = "One";
  s[1].subject = "Two";
  s[2].subject = "Three";
  s[1].lines = {"PRINT 2", "END"};
  return s;
}

// The pair as deleting snippet 2 of Three() leaves it.
fixture::Packet ThreeWithoutTheSecond() {
  auto rest = Three();
  rest.erase(rest.begin() + 1);
  return fixture::Build(rest);
}

// RenamePacket is the turning point of this list. A fault there or earlier leaves the old packet
// in place, so the old pair must survive. At RenameIndex the new packet is already there, and the
// only consistent end is the new pair.
const ReplaceStep kSteps[] = {
    ReplaceStep::CreatePacketScratch, ReplaceStep::CreateIndexScratch, ReplaceStep::WritePacket,
    ReplaceStep::WriteIndex,          ReplaceStep::SyncPacket,         ReplaceStep::SyncIndex,
    ReplaceStep::RenamePacket,        ReplaceStep::RenameIndex,
};

}  // namespace

// With Fail the writer is still running and has to clean up after itself, so the folder is
// compared at once, with no recovery call in between.
TEST(PacketReplacement, AFailedStepLeavesTheOldPairAndNoScratchFile) {
  for (const ReplaceStep step : kSteps) {
    if (step == ReplaceStep::RenameIndex) continue;  // the packet is new by then; below
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Three());
    const auto before = Files(d);
    // The plan is asked as the writer reaches each step and faults just the chosen one. A rename
    // faulted this way does not take place.
    const FaultPlan plan = [step](ReplaceStep s) {
      return s == step ? FaultAction::Fail : FaultAction::None;
    };
    // Snippets are numbered from 1, so 2 removes the middle one.
    auto done = authoring::DeleteSnippet({d.path(), "MISC.ZUP", 2, ""}, {}, &plan);
    ASSERT_FALSE(done.ok()) << static_cast<int>(step);
    EXPECT_NE(done.failure().detail.find("MISC"), std::string::npos) << done.failure().detail;
    EXPECT_EQ(Files(d), before) << "failing step " << static_cast<int>(step);
  }
}

TEST(PacketReplacement, AKillAtAnyStepIsCompletedOrDroppedByTheNextReader) {
  const auto old = fixture::Build(Three());
  const auto now = ThreeWithoutTheSecond();
  for (const ReplaceStep step : kSteps) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Three());
    // Unlike Fail, Crash stops the writer without any cleaning up, as a kill would, so scratch
    // files may still lie in the folder when the reader comes.
    const FaultPlan plan = [step](ReplaceStep s) {
      return s == step ? FaultAction::Crash : FaultAction::None;
    };
    ASSERT_FALSE(authoring::DeleteSnippet({d.path(), "MISC.ZUP", 2, ""}, {}, &plan).ok());

    // The next reader of the packet finishes the story.
    LoadOptions o;
    // Loading the list is what sets off the recovery here; the test makes no separate call for it.
    const LoadResult list = LoadSnippetList("MISC.ZUP", o, {d.path() + "/", d.path(), ""});
    ASSERT_FALSE(list.failure) << list.failure->message;
    const auto files = Files(d);
    ASSERT_EQ(files.size(), 2u) << "a scratch file stayed after a kill at step "
                                << static_cast<int>(step);
    // Up to RenamePacket the scratch files are dropped and the reader still lists 3 snippets. At
    // RenameIndex the waiting index is put in place, and it lists 2.
    const bool renamed = step == ReplaceStep::RenameIndex;
    EXPECT_EQ(files.at("MISC.ZUP"), renamed ? now.zup : old.zup) << static_cast<int>(step);
    EXPECT_EQ(files.at("MISC.IDX"), renamed ? now.idx : old.idx) << static_cast<int>(step);
    EXPECT_EQ(list.items.size(), renamed ? 2u : 3u);
  }
}

// The author stands both in the packet's header and in the index entry, so an edit of it must
// change both files or neither. Once recovery has run, Fail and Crash have to end alike.
TEST(PacketReplacement, AHeaderEditKilledAtAnyStepNeverLeavesHeaderAndEntryApart) {
  const auto old = fixture::Build(Three());
  auto edited = Three();
  edited[0].author = "New Author";
  const auto now = fixture::Build(edited);
  for (const ReplaceStep step : kSteps) {
    for (const FaultAction action : {FaultAction::Fail, FaultAction::Crash}) {
      fixture::TempDir d;
      fixture::WritePacket(d, "MISC.ZUP", Three());
      auto stored = authoring::ReadStoredHeader(d.path(), "MISC.ZUP", 1, "");
      ASSERT_TRUE(stored.ok());
      authoring::HeaderTexts t = stored->texts;
      t.author = "New Author";
      const FaultPlan plan = [step, action](ReplaceStep s) {
        return s == step ? action : FaultAction::None;
      };
      ASSERT_FALSE(
          authoring::EditHeader({d.path(), "MISC.ZUP", stored->headerPos, 1, t}, &plan).ok());
      // After a Fail at an early step nothing is left to recover, and the call must succeed all
      // the same.
      ASSERT_TRUE(RecoverPacketReplacement(d.At("MISC.ZUP")).ok());
      const auto files = Files(d);
      ASSERT_EQ(files.size(), 2u) << static_cast<int>(step);
      const bool renamed = step == ReplaceStep::RenameIndex;
      EXPECT_EQ(files.at("MISC.ZUP"), renamed ? now.zup : old.zup) << static_cast<int>(step);
      EXPECT_EQ(files.at("MISC.IDX"), renamed ? now.idx : old.idx) << static_cast<int>(step);
    }
  }
}

// The writer cannot go back here, since the packet has already been replaced. It reports a
// failure, yet the deletion takes effect at the next recovery.
TEST(PacketReplacement, ASecondRenameThatFailsIsCompletedAtTheNextOpen) {
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", Three());
  const FaultPlan plan = [](ReplaceStep s) {
    return s == ReplaceStep::RenameIndex ? FaultAction::Fail : FaultAction::None;
  };
  auto done = authoring::DeleteSnippet({d.path(), "MISC.ZUP", 1, ""}, {}, &plan);
  ASSERT_FALSE(done.ok());
  // This scratch file holds the new index. Were it cleaned up like those of an earlier failure,
  // the new packet would be left with the old index and no means to complete the pair.
  EXPECT_TRUE(d.Exists("MISC.ZUP.$tempidx"));
  ASSERT_TRUE(RecoverPacketReplacement(d.At("MISC.ZUP")).ok());
  auto rest = Three();
  rest.erase(rest.begin());
  EXPECT_EQ(d.Read("MISC.ZUP"), fixture::Build(rest).zup);
  EXPECT_EQ(d.Read("MISC.IDX"), fixture::Build(rest).idx);
  EXPECT_EQ(Files(d).size(), 2u);
}

TEST(PacketReplacement, AnotherProgramOpeningThePacketMeanwhileLeavesTheWriterAlone) {
#ifdef _WIN32
  GTEST_SKIP() << "scratch files are locked where the system has flock";
#endif
  // Recovery must tell the scratch file of a dead writer from one still in use, and the lock makes
  // the difference. flock ties a lock to the open file and not to the process, so a reader that
  // opens the file anew in this same process meets the lock as a second program would.
  const auto now = ThreeWithoutTheSecond();
  for (const ReplaceStep step : kSteps) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Three());
    // The reader runs at the instant the writer reaches `step`, as a second
    // program opening the packet then would; a scratch file it took for a
    // leftover and dropped would make the writer fail or part the pair.
    const FaultPlan plan = [step, &d](ReplaceStep s) {
      if (s == step) {
        // Meeting a writer at work is no error: recovery reports success and leaves the scratch
        // files alone.
        EXPECT_TRUE(RecoverPacketReplacement(d.At("MISC.ZUP")).ok());
        LoadOptions o;
        (void)LoadSnippetList("MISC.ZUP", o, {d.path() + "/", d.path(), ""});
      }
      // No fault is injected, so the writer goes on after the reader's visit and has to finish
      // with the new pair.
      return FaultAction::None;
    };
    auto done = authoring::DeleteSnippet({d.path(), "MISC.ZUP", 2, ""}, {}, &plan);
    ASSERT_TRUE(done.ok()) << "reader at step " << static_cast<int>(step) << ": "
                           << done.failure().detail;
    const auto files = Files(d);
    ASSERT_EQ(files.size(), 2u) << static_cast<int>(step);
    EXPECT_EQ(files.at("MISC.ZUP"), now.zup) << static_cast<int>(step);
    EXPECT_EQ(files.at("MISC.IDX"), now.idx) << static_cast<int>(step);
  }
}

// A directory in the place of the index makes the index part of the append fail. The packet must
// then end with its former bytes, or it would hold a snippet that no entry points to.
TEST(PacketReplacement, AnAppendThatCannotWriteTheIndexDropsItsPacketBytes) {
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", Three());
  std::filesystem::remove(d.At("MISC.IDX"));
  std::filesystem::create_directory(d.At("MISC.IDX"));  // the index cannot be opened
  const std::string before = d.Read("MISC.ZUP");
  EXPECT_FALSE(AppendToPacket(d.At("MISC.ZUP"), d.At("MISC.IDX"), "new bytes", "entry").ok());
  EXPECT_EQ(d.Read("MISC.ZUP"), before);
}

TEST(PacketAppend, AnAppendCutShortIsRolledBackByTheNextReader) {
  fixture::TempDir d;
  const auto old = fixture::WritePacket(d, "MISC.ZUP", Three());
  // A kill after the packet bytes and before the index entry leaves this.
  d.Write("MISC.ZUP", old.zup + "half a snippet");
  // The journal has three lines: the packet's size before the append, the index's size before it
  // and the path of the index. Going back to these sizes removes the 14 bytes of "half a snippet",
  // while the index already has its recorded length.
  d.Write("MISC.ZUP.$tempadd", std::to_string(old.zup.size()) + "\n" +
                                   std::to_string(old.idx.size()) + "\n" + d.At("MISC.IDX") + "\n");
  LoadOptions o;
  const LoadResult list = LoadSnippetList("MISC.ZUP", o, {d.path() + "/", d.path(), ""});
  ASSERT_FALSE(list.failure);
  EXPECT_EQ(d.Read("MISC.ZUP"), old.zup);
  EXPECT_EQ(d.Read("MISC.IDX"), old.idx);
  EXPECT_EQ(Files(d).size(), 2u);

  // A whole append leaves no journal and both files longer.
  ASSERT_TRUE(AppendToPacket(d.At("MISC.ZUP"), d.At("MISC.IDX"), "bytes", "entry").ok());
  EXPECT_EQ(d.Read("MISC.ZUP"), old.zup + "bytes");
  EXPECT_EQ(d.Read("MISC.IDX"), old.idx + "entry");
  EXPECT_EQ(Files(d).size(), 2u);
}
