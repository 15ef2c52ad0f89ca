// A packet and its index are either as before or as after a replacement,
// whichever step fails and whether the process dies there or cleans up.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/packet_writer.h"
#include "core/snippet_append.h"
#include "core/snippet_list.h"
#include "ops/authoring/delete_snippet.h"
#include "ops/authoring/edit_header.h"
#include "ops/packet_check.h"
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

const ReplaceStep kSteps[] = {
    ReplaceStep::BeginJournal, ReplaceStep::CreatePacketScratch, ReplaceStep::CreateIndexScratch,
    ReplaceStep::WritePacket,  ReplaceStep::WriteIndex,          ReplaceStep::SyncPacket,
    ReplaceStep::SyncIndex,    ReplaceStep::ReadyJournal,        ReplaceStep::RenamePacket,
    ReplaceStep::RenameIndex,  ReplaceStep::DropJournal,
};

// Steps after which the packet is the new one, whatever stops the change.
bool PastFirstRename(ReplaceStep step) {
  return step == ReplaceStep::RenameIndex || step == ReplaceStep::DropJournal;
}

// What readers see of MISC.ZUP, without a change of any file.
struct Seen {
  std::size_t items = 0;
  std::vector<std::string> notes;
};
Seen ReadAsEveryReaderDoes(const fixture::TempDir& d) {
  const auto before = Files(d);
  Seen seen;
  LoadOptions o;
  const LoadResult list = LoadSnippetList("MISC.ZUP", o, {d.path() + "/", d.path(), ""});
  EXPECT_FALSE(list.failure) << list.failure->message;
  seen.items = list.items.size();
  for (const PacketDefect& defect : CheckPacket("MISC.ZUP", d.path())) {
    // Whatever a change left is named for what it is; the pair itself is whole.
    EXPECT_FALSE(defect.damage) << defect.text;
    seen.notes.push_back(defect.text);
  }
  EXPECT_EQ(Files(d), before) << "a reader changed a file";
  return seen;
}

}  // namespace

TEST(PacketReplacement, AFailedStepLeavesTheOldPairAndNothingBesideIt) {
  for (const ReplaceStep step : kSteps) {
    if (PastFirstRename(step)) continue;  // the packet is new by then; below
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Three());
    const auto before = Files(d);
    const FaultPlan plan = [step](ReplaceStep s) {
      return s == step ? FaultAction::Fail : FaultAction::None;
    };
    auto done = authoring::DeleteSnippet({d.path(), "MISC.ZUP", 2, ""}, {}, &plan);
    ASSERT_FALSE(done.ok()) << static_cast<int>(step);
    EXPECT_NE(done.failure().detail.find("MISC"), std::string::npos) << done.failure().detail;
    EXPECT_EQ(Files(d), before) << "failing step " << static_cast<int>(step);
  }
}

TEST(PacketReplacement, AKillAtAnyStepIsReadAsTheNextChangeLeavesItAndCompletedByIt) {
  const auto old = fixture::Build(Three());
  const auto now = ThreeWithoutTheSecond();
  for (const ReplaceStep step : kSteps) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Three());
    const FaultPlan plan = [step](ReplaceStep s) {
      return s == step ? FaultAction::Crash : FaultAction::None;
    };
    ASSERT_FALSE(authoring::DeleteSnippet({d.path(), "MISC.ZUP", 2, ""}, {}, &plan).ok());
    const bool renamed = PastFirstRename(step);
    EXPECT_EQ(ReadAsEveryReaderDoes(d).items, renamed ? 2u : 3u) << static_cast<int>(step);

    // The next change of the packet finishes the story.
    ASSERT_TRUE(RecoverPacket(d.At("MISC.ZUP")).ok()) << static_cast<int>(step);
    const auto files = Files(d);
    ASSERT_EQ(files.size(), 2u) << "a file stayed after a kill at step " << static_cast<int>(step);
    EXPECT_EQ(files.at("MISC.ZUP"), renamed ? now.zup : old.zup) << static_cast<int>(step);
    EXPECT_EQ(files.at("MISC.IDX"), renamed ? now.idx : old.idx) << static_cast<int>(step);
  }
}

TEST(PacketReplacement, AHeaderEditStoppedAtAnyStepNeverLeavesHeaderAndEntryApart) {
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
      const bool renamed = PastFirstRename(step);
      ReadAsEveryReaderDoes(d);
      ASSERT_TRUE(RecoverPacket(d.At("MISC.ZUP")).ok());
      const auto files = Files(d);
      ASSERT_EQ(files.size(), 2u) << static_cast<int>(step);
      EXPECT_EQ(files.at("MISC.ZUP"), renamed ? now.zup : old.zup) << static_cast<int>(step);
      EXPECT_EQ(files.at("MISC.IDX"), renamed ? now.idx : old.idx) << static_cast<int>(step);
    }
  }
}

TEST(PacketReplacement, ASecondRenameThatFailsIsCompletedByTheNextChange) {
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", Three());
  const FaultPlan plan = [](ReplaceStep s) {
    return s == ReplaceStep::RenameIndex ? FaultAction::Fail : FaultAction::None;
  };
  auto done = authoring::DeleteSnippet({d.path(), "MISC.ZUP", 1, ""}, {}, &plan);
  ASSERT_FALSE(done.ok());
  EXPECT_TRUE(d.Exists("MISC.ZUP.$tempidx"));
  const Seen seen = ReadAsEveryReaderDoes(d);
  EXPECT_EQ(seen.items, 2u);  // the completed pair
  ASSERT_FALSE(seen.notes.empty());
  EXPECT_NE(seen.notes[0].find("a change cut short, which the next change of this packet "
                               "completes"),
            std::string::npos)
      << seen.notes[0];
  ASSERT_TRUE(RecoverPacket(d.At("MISC.ZUP")).ok());
  auto rest = Three();
  rest.erase(rest.begin());
  EXPECT_EQ(d.Read("MISC.ZUP"), fixture::Build(rest).zup);
  EXPECT_EQ(d.Read("MISC.IDX"), fixture::Build(rest).idx);
  EXPECT_EQ(Files(d).size(), 2u);
}

TEST(PacketReplacement, AReaderAtAnyStepSeesTheOldOrTheNewPairAndLeavesTheWriterAlone) {
  const auto now = ThreeWithoutTheSecond();
  for (const ReplaceStep step : kSteps) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Three());
    // The reader runs at the instant the writer reaches `step`, as a second
    // program opening the packet then would.
    std::size_t seen = 0;
    const FaultPlan plan = [step, &d, &seen](ReplaceStep s) {
      if (s == step) seen = ReadAsEveryReaderDoes(d).items;
      return FaultAction::None;
    };
    auto done = authoring::DeleteSnippet({d.path(), "MISC.ZUP", 2, ""}, {}, &plan);
    ASSERT_TRUE(done.ok()) << "reader at step " << static_cast<int>(step) << ": "
                           << done.failure().detail;
    EXPECT_EQ(seen, PastFirstRename(step) ? 2u : 3u) << static_cast<int>(step);
    const auto files = Files(d);
    ASSERT_EQ(files.size(), 2u) << static_cast<int>(step);
    EXPECT_EQ(files.at("MISC.ZUP"), now.zup) << static_cast<int>(step);
    EXPECT_EQ(files.at("MISC.IDX"), now.idx) << static_cast<int>(step);
  }
}

namespace {

Status Append(const fixture::TempDir& d, std::string_view bytes, std::string_view entry,
              const FaultPlan* faults = nullptr) {
  Result<PacketChange> change = PacketChange::Begin(d.At("MISC.ZUP"));
  if (!change) return change.failure();
  return AppendToPacket(*change, bytes, entry, nullptr, faults);
}

}  // namespace

TEST(PacketAppend, AnAppendThatCannotWriteTheIndexDropsItsPacketBytes) {
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", Three());
  std::filesystem::remove(d.At("MISC.IDX"));
  std::filesystem::create_directory(d.At("MISC.IDX"));  // the index cannot be opened
  const std::string before = d.Read("MISC.ZUP");
  EXPECT_FALSE(Append(d, "new bytes", "entry").ok());
  EXPECT_EQ(d.Read("MISC.ZUP"), before);
}

TEST(PacketAppend, AnAppendStoppedAtAnyStepIsReadAsBeforeAndRolledBackByTheNextChange) {
  const ReplaceStep steps[] = {ReplaceStep::AppendJournal, ReplaceStep::AppendPacket,
                               ReplaceStep::AppendIndex, ReplaceStep::DropAppendJournal};
  auto more = Three();
  more.push_back(more[1]);
  const auto grown = fixture::Build(more);
  for (const ReplaceStep step : steps) {
    for (const FaultAction action : {FaultAction::Fail, FaultAction::Crash}) {
      fixture::TempDir d;
      const auto old = fixture::WritePacket(d, "MISC.ZUP", Three());
      const FaultPlan plan = [step, action](ReplaceStep s) {
        return s == step ? action : FaultAction::None;
      };
      const std::string bytes = grown.zup.substr(old.zup.size());
      const std::string entry = grown.idx.substr(old.idx.size());
      ASSERT_FALSE(Append(d, bytes, entry, &plan).ok()) << static_cast<int>(step);
      const bool whole = step == ReplaceStep::DropAppendJournal;
      EXPECT_EQ(ReadAsEveryReaderDoes(d).items, whole ? 4u : 3u) << static_cast<int>(step);
      ASSERT_TRUE(RecoverPacket(d.At("MISC.ZUP")).ok()) << static_cast<int>(step);
      EXPECT_EQ(Files(d).size(), 2u) << static_cast<int>(step);
      EXPECT_EQ(d.Read("MISC.ZUP"), whole ? grown.zup : old.zup) << static_cast<int>(step);
      EXPECT_EQ(d.Read("MISC.IDX"), whole ? grown.idx : old.idx) << static_cast<int>(step);
    }
  }

  // A whole append leaves no journal and both files longer.
  fixture::TempDir d;
  const auto old = fixture::WritePacket(d, "MISC.ZUP", Three());
  ASSERT_TRUE(Append(d, "bytes", "entry").ok());
  EXPECT_EQ(d.Read("MISC.ZUP"), old.zup + "bytes");
  EXPECT_EQ(d.Read("MISC.IDX"), old.idx + "entry");
  EXPECT_EQ(Files(d).size(), 2u);
}

namespace {

NewSnippet Batched(int i) {
  NewSnippet s;
  s.author = "Ann";
  s.subject = "Batched " + std::to_string(i);
  s.extractName = "B" + std::to_string(i) + ".BAS";
  s.special = i == 1;
  return s;
}

}  // namespace

TEST(SnippetBatchFaults, ABatchStoppedAtAnyStepIsAllOrNothingAsItsReportSays) {
  const ReplaceStep appendSteps[] = {ReplaceStep::AppendJournal, ReplaceStep::AppendPacket,
                                     ReplaceStep::AppendIndex, ReplaceStep::DropAppendJournal};
  for (const bool existing : {true, false}) {
    // The pair before and after three additions one by one.
    fixture::TempDir want;
    if (existing) fixture::WritePacket(want, "MISC.ZUP", Three());
    const std::string oldZup = existing ? want.Read("MISC.ZUP") : "";
    const std::string oldIdx = existing ? want.Read("MISC.IDX") : "";
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(AppendSnippet(want.At("MISC.ZUP"), Batched(i), {"PRINT " + std::to_string(i)}));
    const std::vector<ReplaceStep> steps =
        existing ? std::vector<ReplaceStep>(std::begin(appendSteps), std::end(appendSteps))
                 : std::vector<ReplaceStep>(std::begin(kSteps), std::end(kSteps));
    for (const ReplaceStep step : steps) {
      for (const FaultAction action : {FaultAction::Fail, FaultAction::Crash}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(step)) +
                     (action == FaultAction::Crash ? " crash" : " fail"));
        fixture::TempDir d;
        if (existing) fixture::WritePacket(d, "MISC.ZUP", Three());
        const FaultPlan plan = [step, action](ReplaceStep s) {
          return s == step ? action : FaultAction::None;
        };
        SnippetBatch batch(d.At("MISC.ZUP"));
        for (int i = 0; i < 3; ++i)
          ASSERT_TRUE(batch.Add(Batched(i), {"PRINT " + std::to_string(i)}).ok());
        const auto stored = batch.Commit(&plan);
        ASSERT_EQ(stored.size(), 3u);
        const bool in = !stored[0].failure;
        for (const auto& s : stored) {
          EXPECT_EQ(!s.failure, in) << "a batch is added whole or not at all";
          EXPECT_EQ(s.number != 0, in);
        }
        if (existing || d.Exists("MISC.ZUP")) {
          EXPECT_EQ(ReadAsEveryReaderDoes(d).items, in ? (existing ? 6u : 3u) : 3u);
        }
        ASSERT_TRUE(RecoverPacket(d.At("MISC.ZUP")).ok());
        // What the report says is what the next change leaves.
        if (in) {
          EXPECT_EQ(d.Read("MISC.ZUP"), want.Read("MISC.ZUP"));
          EXPECT_EQ(d.Read("MISC.IDX"), want.Read("MISC.IDX"));
          EXPECT_EQ(Files(d).size(), 2u);
        } else if (existing) {
          EXPECT_EQ(d.Read("MISC.ZUP"), oldZup);
          EXPECT_EQ(d.Read("MISC.IDX"), oldIdx);
          EXPECT_EQ(Files(d).size(), 2u);
        } else {
          EXPECT_TRUE(Files(d).empty()) << "no packet was made";
        }
      }
    }
  }
}
