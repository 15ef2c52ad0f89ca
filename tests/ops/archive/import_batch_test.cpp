// The import writes its files in batches: whatever the size of a batch the
// packet is the same, a batch that fails or stops half-way is in whole or not
// at all, and the report names exactly the files that are in.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "core/packet_writer.h"
#include "core/records.h"
#include "ops/archive/import.h"
#include "support/fixtures.h"

using namespace zup;

namespace {

constexpr int kFiles = 7;

struct Tree {
  fixture::TempDir dir;
  std::string tree, work;
  Tree() {
    tree = dir.Mkdir("tree");
    work = dir.Mkdir("work");
    std::filesystem::create_directories(tree + "/sub");
    for (int i = 1; i <= kFiles; ++i)
      dir.Write("tree/" + std::string(i > 4 ? "sub/" : "") + "f" + std::to_string(i) + ".bas",
                std::string(static_cast<std::size_t>(i), 'A') + "\r\nPRINT " + std::to_string(i) +
                    "\r\n");
    dir.Write("tree/f3.bin", std::string(600, '\0'));  // a Postit! snippet among them
  }
  archive::ImportOptions Options(std::size_t batchFiles) const {
    archive::ImportOptions o;
    o.folder = work;
    o.tree = tree;
    o.packet = "IMP";
    o.batchFiles = batchFiles;
    return o;
  }
  // The subject of every entry of the index, in order.
  std::vector<std::string> Subjects() const {
    const std::string idx = dir.Read("work/IMP.IDX");
    std::vector<std::string> out;
    for (std::size_t at = 0; at + 78 <= idx.size(); at += 78) {
      std::string s = idx.substr(at + index_entry::Subject.offset(), index_entry::Subject.width);
      out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
    }
    return out;
  }
};

// The report claims a file exactly when the packet holds it under that
// number.
void ExpectReportIsThePacket(const archive::ImportResult& r, const Tree& t) {
  const std::vector<std::string> subjects = t.Subjects();
  std::size_t claimed = 0;
  for (const archive::ImportItem& item : r.items) {
    SCOPED_TRACE(item.path);
    if (item.number == 0) {
      EXPECT_FALSE(item.reason.empty());
      EXPECT_TRUE(item.storedAs.empty());
      continue;
    }
    ++claimed;
    EXPECT_TRUE(item.reason.empty());
    ASSERT_LE(item.number, subjects.size());
    EXPECT_EQ(subjects[item.number - 1], std::filesystem::path(item.path).filename().string());
  }
  EXPECT_EQ(claimed, subjects.size());
  EXPECT_EQ(r.added, claimed);
}

}  // namespace

TEST(ImportBatches, EveryBatchSizeWritesTheSamePacketAndReport) {
  std::string zup, idx;
  std::vector<std::string> report;
  for (const std::size_t size :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1000}}) {
    SCOPED_TRACE(size);
    Tree t;
    const archive::ImportResult r = archive::ImportTree(t.Options(size));
    ASSERT_EQ(r.added, kFiles + 1u);
    std::vector<std::string> lines;
    for (const auto& i : r.items)
      lines.push_back(i.path + "|" + std::to_string(i.number) + "|" + i.storedAs + "|" + i.kind);
    ExpectReportIsThePacket(r, t);
    if (zup.empty()) {
      zup = t.dir.Read("work/IMP.ZUP");
      idx = t.dir.Read("work/IMP.IDX");
      report = lines;
      continue;
    }
    EXPECT_EQ(t.dir.Read("work/IMP.ZUP"), zup);
    EXPECT_EQ(t.dir.Read("work/IMP.IDX"), idx);
    EXPECT_EQ(lines, report);
  }
}

TEST(ImportBatches, ABatchThatFailsOrIsKilledHalfWayIsNotInAndTheReportSaysSo) {
  for (const ReplaceStep step :
       {ReplaceStep::AppendJournal, ReplaceStep::AppendPacket, ReplaceStep::AppendIndex}) {
    for (const FaultAction action : {FaultAction::Fail, FaultAction::Crash}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(step)) +
                   (action == FaultAction::Crash ? " crash" : " fail"));
      Tree t;
      // The first batch makes the packet; the second, the first append to
      // it, stops at `step`; the third recovers what it left and goes on.
      int appends = 0;
      const FaultPlan plan = [&appends, step, action](ReplaceStep s) {
        if (s == ReplaceStep::AppendJournal) ++appends;
        return appends == 1 && s == step ? action : FaultAction::None;
      };
      archive::ImportOptions o = t.Options(3);
      o.faults = &plan;
      const archive::ImportResult r = archive::ImportTree(o);
      ASSERT_EQ(r.items.size(), kFiles + 1u);
      for (std::size_t i = 0; i < r.items.size(); ++i)
        EXPECT_EQ(r.items[i].number == 0, i >= 3 && i < 6) << r.items[i].path;
      EXPECT_EQ(r.items[3].reason.empty(), false);
      ExpectReportIsThePacket(r, t);
      ASSERT_TRUE(RecoverPacket(t.work + "/IMP.ZUP").ok());
      ExpectReportIsThePacket(r, t);
    }
  }
}

TEST(ImportBatches, AStopAddsTheFilesReadSoFarAndNoMore) {
  Tree t;
  std::atomic<bool> stop{false};
  const Progress progress(
      [&stop](const ProgressReport& p) {
        if (p.partsDone == 5) stop = true;
      },
      &stop);
  const archive::ImportResult r = archive::ImportTree(t.Options(3), progress);
  ASSERT_EQ(r.items.size(), kFiles + 1u);
  EXPECT_EQ(r.added, 5u);
  for (std::size_t i = 0; i < r.items.size(); ++i)
    EXPECT_EQ(r.items[i].reason, i < 5 ? "" : "stopped") << r.items[i].path;
  ExpectReportIsThePacket(r, t);
}

TEST(ImportBatches, TheLimitOfSnippetsIsCountedForEachFileAsOneAdditionAfterTheOtherWould) {
  // 9,997 snippets: two files more fit. The dry run says what the import does.
  std::vector<std::string> reports;
  for (const bool dry : {true, false}) {
    Tree t;
    const std::string entry(78, ' ');
    std::string index;
    for (int i = 0; i < 9997; ++i) index += entry;
    t.dir.Write("work/IMP.ZUP", std::string(200, 'x'));
    t.dir.Write("work/IMP.IDX", index);
    archive::ImportOptions o = t.Options(3);
    o.dryRun = dry;
    const archive::ImportResult r = archive::ImportTree(o);
    EXPECT_EQ(r.added, 2u);
    std::string report;
    for (const auto& i : r.items)
      report += i.path + "|" + std::to_string(i.number) + "|" + i.reason + "\n";
    reports.push_back(report);
    ASSERT_EQ(r.items.size(), kFiles + 1u);
    EXPECT_EQ(r.items[1].number, 9999u);
    EXPECT_EQ(
        r.items[2].reason,
        "IMP.ZUP would hold 10000 snippets; a packet holds at most 9999.\nNothing was added.");
    EXPECT_EQ(t.dir.Read("work/IMP.IDX").size(), (dry ? 9997u : 9999u) * 78);
  }
  EXPECT_EQ(reports[0], reports[1]);
}
