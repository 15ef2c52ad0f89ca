// Files beside a packet that no change of it wrote: journals naming other
// files, sizes past the packet, garbage, lone and paired scratch files, a
// journal of another packet copied in. Every command that reads leaves every
// file as it was and sees the packet whole; every command that writes
// refuses, names the file, and writes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/zup_planted_files.h"
#include "cli/zup_runner.h"
#include "core/checksum.h"
#include "core/packet_journal.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using zuptest::Bundle;
using zuptest::BundleOf;
using zuptest::FolderSnapshot;
using zuptest::RunZup;
using zuptest::TwoSnippets;
using zuptest::ZupRun;

struct Command {
  std::string label;
  std::vector<std::string> args;
  bool writes = false;
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"folder", {"folder"}},
      {"totals", {"totals"}},
      {"list", {"list", "MISC.ZUP"}},
      {"show", {"show", "MISC.ZUP", "2"}},
      {"postit", {"postit", "MISC.ZUP", "1", "-o", "../OUT.BIN"}},
      {"check", {"check", "MISC.ZUP"}},
      {"search", {"search", "--text", "PRINT"}},
      {"bundle", {"bundle", "NEWB", "MISC.ZUP", "--out", ".."}},
      {"html", {"html", "--out", ".."}},
      {"add",
       {"add", "MISC.ZUP", "SRC.BAS", "--extract-name", "X.BAS", "--subject", "s", "--author", "a"},
       true},
      {"edit", {"edit", "MISC.ZUP", "1", "--author", "x"}, true},
      {"move", {"move", "MISC.ZUP", "1", "DEST"}, true},
      {"move-in", {"move", "OTHER.ZUP", "1", "MISC"}, true},
      {"delete", {"delete", "MISC.ZUP", "1"}, true},
      {"remove", {"remove", "MISC.ZUP", "--yes"}, true},
      {"install", {"install", "../INBOX.CDE", "--keep", "--no-duplicate-check"}, true},
  };
  return commands;
}

// A journal record of the packet as the files are, with `change` applied.
std::string Journal(const fixture::TempDir& d, const std::string& name, zup::journal::Kind kind,
                    const std::function<void(zup::journal::Record&)>& change) {
  zup::journal::Record r;
  r.kind = kind;
  r.packetName = name;
  r.before[0] = *zup::journal::MarkOf(d.At("work/MISC.ZUP"));
  r.before[1] = *zup::journal::MarkOf(d.At("work/MISC.IDX"));
  r.afterSize[0] = r.before[0].size + 100;
  r.afterSize[1] = r.before[1].size + 78;
  r.entries = std::string(78, 'E');
  change(r);
  return zup::journal::Compose(r);
}

struct Planted {
  std::string name;
  // Plants the leftovers beside work/MISC.ZUP; returns the file a writer
  // must name.
  std::function<std::string(const fixture::TempDir&)> plant;
};

const std::vector<Planted>& Cases() {
  using zup::journal::Kind;
  static const std::vector<Planted> cases = {
      {"AppendJournalNamingAnotherFile",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempadd", "0\n-\n" + d.At("victim") + "\n");
         return std::string("MISC.ZUP.$tempadd");
       }},
      {"AppendJournalOfGarbage",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempadd", std::string("\x00\xff garbage\n\x1a", 12));
         return std::string("MISC.ZUP.$tempadd");
       }},
      {"AppendJournalOfAnotherPacket",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempadd", Journal(d, "OTHER.ZUP", Kind::Append, [](auto& r) {
                   r.before[0].size = 0;  // would cut MISC.ZUP to nothing
                   r.before[1].size = 0;
                   r.afterSize[1] = 78;
                 }));
         return std::string("MISC.ZUP.$tempadd");
       }},
      {"AppendJournalWithSizesPastThePacket",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempadd", Journal(d, "MISC.ZUP", Kind::Append, [](auto& r) {
                   r.before[0].size += 5000;
                   r.afterSize[0] += 5000;
                 }));
         return std::string("MISC.ZUP.$tempadd");
       }},
      {"AppendJournalOfAPacketOfTheSameNameElsewhere",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempadd", Journal(d, "MISC.ZUP", Kind::Append, [](auto& r) {
                   r.before[0].tail ^= 1;  // other bytes before the append
                   r.before[0].size -= 10;
                 }));
         return std::string("MISC.ZUP.$tempadd");
       }},
      {"LoneIndexScratchFile",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempidx", d.Read("work/MISC.IDX").substr(0, 78));
         return std::string("MISC.ZUP.$tempidx");
       }},
      {"LonePacketScratchFile",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempzup", "not a packet");
         return std::string("MISC.ZUP.$tempzup");
       }},
      {"BothScratchFilesWithoutAJournal",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempzup", d.Read("work/MISC.ZUP").substr(0, 200));
         d.Write("work/MISC.ZUP.$tempidx", d.Read("work/MISC.IDX").substr(0, 78));
         return std::string("MISC.ZUP.$tempzup");
       }},
      {"ChangeJournalOfGarbageWithAnIndexScratchFile",
       [](auto& d) {
         d.Write("work/MISC.ZUP.$tempjnl", "zup packet journal 1\nkind C\nnonsense");
         d.Write("work/MISC.ZUP.$tempidx", d.Read("work/MISC.IDX").substr(0, 78));
         return std::string("MISC.ZUP.$tempjnl");
       }},
      {"ChangeJournalOfAnotherPairWithAnIndexScratchFile",
       [](auto& d) {
         const std::string idx = d.Read("work/MISC.IDX").substr(0, 78);
         auto other = [&](auto& r) {
           r.before[0].size += 1;  // a pair that is not this one
           r.afterSize[0] = r.before[0].size;
           r.afterSize[1] = idx.size();
           r.afterSum[1] = zup::ChecksumOf(idx);
           r.entries.clear();
         };
         d.Write("work/MISC.ZUP.$tempjnl", Journal(d, "MISC.ZUP", Kind::Begun, other) +
                                               Journal(d, "MISC.ZUP", Kind::Ready, other));
         d.Write("work/MISC.ZUP.$tempidx", idx);
         return std::string("MISC.ZUP.$tempjnl");
       }},
      // Under the lock's name: nothing a writer can lock.
      {"FifoAsTheLock",
       [](auto& d) {
         EXPECT_EQ(::mkfifo(d.At("work/MISC.ZUP.$templck").c_str(), 0600), 0);
         return std::string("MISC.ZUP.$templck");
       }},
      {"FolderAsTheLock",
       [](auto& d) {
         d.Mkdir("work/MISC.ZUP.$templck");
         return std::string("MISC.ZUP.$templck");
       }},
      {"LinkAsTheLock",
       [](auto& d) {
         fs::create_symlink("../victim", d.At("work/MISC.ZUP.$templck"));
         return std::string("MISC.ZUP.$templck");
       }},
  };
  return cases;
}

void PrintTo(const Planted& c, std::ostream* os) {
  *os << c.name;
}

class ZupLeftovers : public ::testing::TestWithParam<Planted> {};

TEST_P(ZupLeftovers, ReadersChangeNothingAndWritersRefuseNamingTheFile) {
  const Planted& c = GetParam();
  const Bundle& inbox = BundleOf("MISC.ZUP");
  ASSERT_FALSE(inbox.cde.empty());
  for (const Command& cmd : Commands()) {
    fixture::TempDir dir;
    const std::string work = dir.Mkdir("work");
    fixture::WritePacket(dir, "work/MISC.ZUP", TwoSnippets());
    fixture::WritePacket(dir, "work/OTHER.ZUP", TwoSnippets());
    dir.Write("work/SRC.BAS", "PRINT 1\r\n");
    dir.Write("victim", "the victim's bytes");
    dir.Write("INBOX.CDE", inbox.cde);
    dir.Write("INBOX.UPD", inbox.upd);
    const std::string leftover = c.plant(dir);
    const std::string before = FolderSnapshot(work);
    const std::string what = c.name + ": zup " + cmd.label;

    const ZupRun r = RunZup(cmd.args, work, dir.At("config"));
    EXPECT_EQ(r.signal, 0) << what;
    EXPECT_EQ(FolderSnapshot(work), before) << what << " changed the folder\n" << r.err;
    EXPECT_EQ(dir.Read("victim"), "the victim's bytes") << what;
    if (cmd.writes) {
      EXPECT_EQ(r.status, 1) << what;
      EXPECT_NE(r.err.find(leftover), std::string::npos) << what << "\n" << r.err;
    } else if (cmd.label == "check") {
      EXPECT_NE(r.out.find(leftover + ": not written by a change of this packet; not used"),
                std::string::npos)
          << what << "\n"
          << r.out;
    } else if (cmd.label != "postit") {
      EXPECT_EQ(r.status, 0) << what << "\n" << r.err;
    }
    if (cmd.label == "list") {
      EXPECT_NE(r.out.find("Second"), std::string::npos) << what;
    }
    if (cmd.label == "totals") {
      EXPECT_NE(r.out.find("4"), std::string::npos) << what << r.out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ZupLeftovers, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Planted>& param) {
                           return param.param.name;
                         });

}  // namespace
