// Hostile file systems: every zup command run on a packet whose files are not
// what they seem. Each command either does its work or fails with a message
// and exit status 1; none may hang (each run has a time limit), crash or
// wait for input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cli/zup_planted_files.h"
#include "cli/zup_runner.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using fixture::Snip;
using zuptest::Bundle;
using zuptest::BundleOf;
using zuptest::FolderSnapshot;
using zuptest::RunOptions;
using zuptest::RunZup;
using zuptest::TwoSnippets;
using zuptest::ZupRun;

// The packet with its first snippet's line count (header and index copy) set
// to `count`, or its index position set to `pos`.
fixture::Packet WriteHost(const fixture::TempDir& dir, const std::string& name,
                          const std::string& count = {}, const std::string& pos = {}) {
  std::vector<Snip> snips = TwoSnippets();
  snips[0].headerCount = count;
  snips[0].indexPos = pos;
  return fixture::WritePacket(dir, "work/" + name, snips);
}

struct Command {
  std::string label;
  std::vector<std::string> args;  // PACKET stands for the case's packet name
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"folder", {"folder"}},
      {"totals", {"totals"}},
      {"list", {"list", "PACKET"}},
      {"list-plain", {"list", "PACKET", "--no-extras"}},
      {"show", {"show", "PACKET", "1"}},
      {"postit", {"postit", "PACKET", "1", "-o", "OUT.BIN"}},
      {"check", {"check", "PACKET"}},
      {"add",
       {"add", "PACKET", "SRC.BAS", "--extract-name", "X.BAS", "--subject", "s", "--author", "a"}},
      {"edit", {"edit", "PACKET", "1", "--author", "x"}},
      {"move", {"move", "PACKET", "1", "DEST"}},
      {"delete", {"delete", "PACKET", "1"}},
      {"remove", {"remove", "PACKET", "--yes"}},
      {"bundle", {"bundle", "NEWB", "PACKET"}},
      {"html", {"html", "PACKET"}},
      // Reads every header and body: the text is in the first snippet.
      {"search", {"search", "--in", "PACKET", "--text", "PRINT"}},
      // Installs the bundle of a sound packet named like the case's packet
      // over it (BundleOf), without the duplicate check.
      {"install", {"install", "INBOX.CDE", "--keep", "--no-duplicate-check"}},
  };
  return commands;
}

struct HostileCase {
  std::string name;
  // Makes the folder `work` of the case; `work` is its path.
  std::function<void(const fixture::TempDir&, const std::string& work)> setup;
  // The commands that rightly do their work here (exit 0); every other one
  // must fail with a message and exit 1.
  std::set<std::string> succeed;
  // Commands not run: `move`, `delete` and `bundle` of a packet of several
  // GB copy all of it, which is their job but no test's.
  std::set<std::string> skip{};
  std::string packet = "HOST.ZUP";
  bool unreadable = false;  // run as "nobody" when the tests run as root
};

void Link(const std::string& target, const std::string& at) {
  fs::create_symlink(target, at);
}

void Fifo(const std::string& at) {
  ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at;
}

const std::vector<HostileCase>& Cases() {
  static const std::vector<HostileCase> cases = {
      {"IndexIsAFolder",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.IDX");
         fs::create_directory(w + "/HOST.IDX");
       },
       {"folder"}},
      {"PacketIsAFolder",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.ZUP");
         fs::create_directory(w + "/HOST.ZUP");
       },
       {"folder", "totals"}},
      {"IndexIsAFifo",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.IDX");
         Fifo(w + "/HOST.IDX");
       },
       {"folder"}},
      {"PacketIsAFifo",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.ZUP");
         Fifo(w + "/HOST.ZUP");
       },
       {"folder", "totals"}},
      // Removing the packet removes the link, never the device.
      {"IndexIsADevice",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.IDX");
         Link("/dev/zero", w + "/HOST.IDX");
       },
       {"folder", "remove"}},
      {"PacketIsADevice",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.ZUP");
         Link("/dev/zero", w + "/HOST.ZUP");
       },
       {"folder", "totals", "remove"}},
      {"IndexIsADanglingLink",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.IDX");
         Link("GONE.IDX", w + "/HOST.IDX");
       },
       {"folder", "remove"}},
      // An add must not take the link's place (and the index's) for a new
      // packet.
      {"PacketIsADanglingLink",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.ZUP");
         Link("GONE.ZUP", w + "/HOST.ZUP");
       },
       {"folder", "totals", "remove"}},
      {"IndexIsALoopingLink",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.IDX");
         Link("HOST.IDX", w + "/HOST.IDX");
       },
       {"folder", "remove"}},
      {"PacketIsALoopingLink",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::remove(w + "/HOST.ZUP");
         Link("HOST.ZUP", w + "/HOST.ZUP");
       },
       {"folder", "totals", "remove"}},
      {"IndexCannotBeRead",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::permissions(w + "/HOST.IDX", fs::perms::none);
       },
       {"folder", "remove"},
       {},
       "HOST.ZUP",
       true},
      {"PacketCannotBeRead",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::permissions(w + "/HOST.ZUP", fs::perms::none);
       },
       {"folder", "totals", "remove"},
       {},
       "HOST.ZUP",
       true},
      // The index names snippets the packet does not hold; an add appends at
      // the packet's real end.
      {"EmptyPacketWithAnIndex",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::resize_file(w + "/HOST.ZUP", 0);
       },
       {"folder", "totals", "list-plain", "add", "remove", "bundle", "html", "install"}},
      // A packet of 3 GB, nearly all of it a hole after the two snippets:
      // reading it costs what its snippets cost; the checker finds the bytes
      // that belong to no snippet; an add refuses a packet past 2 GB.
      {"SparsePacketOfSeveralGigabytes",
       [](auto& d, auto& w) {
         WriteHost(d, "HOST.ZUP");
         fs::resize_file(w + "/HOST.ZUP", 3ULL << 30);
       },
       {"folder", "totals", "list", "list-plain", "show", "edit", "remove", "html", "search"},
       {"move", "delete", "bundle"}},
      // Positions do not convert past 2^31 - 1: the reading commands name
      // the column; a delete drops the entry and its bytes.
      {"HeaderPosPast2To31",
       [](auto& d, auto&) { WriteHost(d, "HOST.ZUP", {}, "2147483649"); },
       {"folder", "totals", "list-plain", "add", "delete", "remove", "bundle", "install"}},
      {"HeaderPosPast2To32",
       [](auto& d, auto&) { WriteHost(d, "HOST.ZUP", {}, "4294967297"); },
       {"folder", "totals", "list-plain", "add", "delete", "remove", "bundle", "install"}},
      // 9999 lines counted and none stored: the view shows what there is,
      // the checker reports the count.
      {"LineCount9999WithNoBody",
       [](auto& d, auto& w) {
         fixture::Snip s;
         s.headerCount = "9999";
         s.lines = {};
         const fixture::Packet p = fixture::Build({s});
         d.Write("work/HOST.ZUP", p.zup.substr(0, 165));
         std::string idx = p.idx;
         idx.replace(11, 4, "9999");
         d.Write("work/HOST.IDX", idx);
         (void)w;
       },
       {"folder", "totals", "list", "list-plain", "show", "add", "edit", "move", "delete", "remove",
        "bundle", "html", "install"}},
      {"NamesThatAreNotUtf8",
       [](auto& d, auto&) { WriteHost(d, "H\xC9\xFF.ZUP"); },
       {"folder", "totals", "list", "list-plain", "show", "check", "add", "edit", "move", "delete",
        "remove", "bundle", "html", "install", "search"},
       {},
       "H\xC9\xFF.ZUP"},
      {"MissingPacketNamedNotInUtf8",
       [](auto&, auto&) {},
       {"folder", "totals", "add", "install"},
       {},
       "H\xC9\xFF.ZUP"},
  };
  return cases;
}

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

class ZupHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(ZupHostile, EveryCommandDoesItsWorkOrFailsWithAMessage) {
  const HostileCase& c = GetParam();
  const bool asNobody = c.unreadable && ::geteuid() == 0;
  for (const Command& cmd : Commands()) {
    if (c.skip.count(cmd.label)) continue;
    // A fresh folder for each command: commands change packets.
    fixture::TempDir dir;
    const std::string work = dir.Mkdir("work");
    dir.Mkdir("config/zup95");
    dir.Write("config/zup95/zup95.conf", "[General]\nContact=maint@example.org\n");
    dir.Write("work/SRC.BAS", "PRINT 1\r\n");
    c.setup(dir, work);
    if (cmd.label == "install") {
      const Bundle& b = BundleOf(c.packet);
      dir.Write("work/INBOX.CDE", b.cde);
      dir.Write("work/INBOX.UPD", b.upd);
    }
    if (asNobody) {
      // The folders are opened to the user the command runs as; the file
      // the case made unreadable stays so.
      fs::permissions(dir.path(), fs::perms::all);
      fs::permissions(work, fs::perms::all);
    }
    std::vector<std::string> args = cmd.args;
    for (std::string& a : args)
      if (a == "PACKET") a = c.packet;

    const std::string before = FolderSnapshot(work);
    RunOptions options;
    options.timeoutSeconds = 30;
    options.asNobody = asNobody;
    const ZupRun r = RunZup(args, work, dir.At("config"), options);
    const std::string what = c.name + ": zup " + cmd.label;
    EXPECT_FALSE(r.timedOut) << what << " hangs";
    EXPECT_EQ(r.signal, 0) << what << " was killed by a signal\n" << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << what << "\n" << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << what << "\n" << r.err;
    if (c.succeed.count(cmd.label)) {
      EXPECT_EQ(r.status, 0) << what << "\n" << r.err;
    } else {
      EXPECT_EQ(r.status, 1) << what << "\n" << r.out << r.err;
      // check reports defects on stdout; everything else says why on stderr.
      EXPECT_FALSE((cmd.label == "check" ? r.out : r.err).empty()) << what << " says nothing";
      EXPECT_EQ(FolderSnapshot(work), before) << what << " failed but changed the folder";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ZupHostile, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                           return param.param.name;
                         });

}  // namespace
