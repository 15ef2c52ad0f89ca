// zup search run as a program: the hit records, the search-result file and
// the exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/zup_runner.h"
#include "support/fixtures.h"

namespace {

using fixture::Snip;
using zuptest::RunZup;
using zuptest::ZupRun;

Snip S(std::string subject, std::string author, std::string code, std::vector<std::string> lines) {
  Snip s;
  s.subject = std::move(subject);
  s.author = std::move(author);
  s.code = std::move(code);
  s.lines = std::move(lines);
  return s;
}

// Two packets in a fresh temporary folder for each test: three snippets in ALPHA.ZUP, one in
// beta.zup. Subjects and packet names mix upper and lower case so that the searches also show that
// case is ignored.
class ZupSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = dir_.Mkdir("work");
    alpha_ = fixture::WritePacket(dir_, "work/ALPHA.ZUP",
                                  {S("Mouse driver", "Ann", "QBasic", {"CALL INTERRUPT"}),
                                   S("Sort strings", "Bob", "PB", {"SWAP A$, B$"}),
                                   S("mouse hide", "Cy", "QB PB", {"X", "Y"})});
    beta_ = fixture::WritePacket(
        dir_, "work/beta.zup", {S("Hidden MOUSE", "Ann", "PBCC", {"REM mouse"})}, "work/beta.idx");
  }
  // The program runs inside the work folder, so packet names and the -o file in the arguments are
  // relative to it.
  ZupRun Zup(const std::vector<std::string>& args) const {
    return RunZup(args, work_, dir_.At("config"));
  }
  std::string Entry(const fixture::Packet& p, int n) const {
    // Index entries are 78 bytes each with nothing between them: entry 2 starts at byte 156.
    return p.idx.substr(static_cast<std::size_t>(n) * 78, 78);
  }

  fixture::TempDir dir_;
  std::string work_;
  fixture::Packet alpha_, beta_;
};

TEST_F(ZupSearch, RawHitsInPacketOrderAndTheSameBytesInTheFile) {
  const std::string hits = fixture::Hit("ALPHA.ZUP", Entry(alpha_, 0)) +
                           fixture::Hit("ALPHA.ZUP", Entry(alpha_, 2)) +
                           fixture::Hit("beta.zup", Entry(beta_, 0));
  const ZupRun r = Zup({"search", "--subject", "MOUSE", "--raw", "-o", "found"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            hits.substr(0, 89) + "\t\n" + hits.substr(89, 89) + "\t\n" + hits.substr(178) + "\t\n");
  EXPECT_EQ(dir_.Read("work/found"), hits);

  // The readable table leads with the packet and the snippet's number in it.
  const ZupRun table = Zup({"search", "--in", "alpha.zup", "--code", "QB", "--jobs", "1"});
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("\nALPHA.ZUP  1  "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\nALPHA.ZUP  3  "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("mouse hide"), std::string::npos);
  EXPECT_EQ(table.out.find("beta"), std::string::npos);
}

// A packet searched in another folder is numbered from its own index, not
// from one of the same name in the current folder.
TEST_F(ZupSearch, APacketInAnotherFolderIsNumberedByItsOwnIndex) {
  dir_.Mkdir("other");
  fixture::WritePacket(dir_, "other/ALPHA.ZUP",
                       {S("First", "Ann", "QB", {"A"}), S("Second", "Bob", "QB", {"B"}),
                        S("Wanted one", "Cy", "QB", {"C"})});
  for (const char* jobs : {"1", "3"}) {
    const ZupRun table =
        Zup({"search", "--in", "../other/ALPHA.ZUP", "--subject", "wanted", "--jobs", jobs});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("\nALPHA.ZUP  3  "), std::string::npos) << table.out;
  }
  const ZupRun json =
      Zup({"search", "--in", "../other/ALPHA.ZUP", "--subject", "wanted", "--json"});
  EXPECT_NE(json.out.find("\"number\":3"), std::string::npos) << json.out;
}

TEST_F(ZupSearch, RulesAndCriteriaFromTheOptions) {
  struct Case {
    std::vector<std::string> args;
    std::size_t hits;
  };
  // By default all words must occur, in any order: "driver mouse" finds "Mouse driver", but as an
  // exact phrase it finds nothing. With "any", one word is enough, so "sort hide" finds two
  // subjects. Different criteria must all hold. No shell is involved, so the program itself
  // expands "*.zup".
  const Case cases[] = {
      {{"--subject", "driver mouse"}, 1},
      {{"--subject", "driver mouse", "--subject-match", "exact"}, 0},
      {{"--subject", "sort hide", "--subject-match", "any"}, 2},
      {{"--author", "ann", "--text", "mouse interrupt", "--text-match", "any"}, 2},
      {{"--code", "PB"}, 3},
      {{"--in", "*.zup", "--text", "swap a$"}, 1},
      {{"--subject", "mouse   "}, 3},  // trailing blanks are dropped
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"search", "--raw"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ZupRun r = Zup(args);
    // Each raw hit is 91 bytes, the 89-byte record with its tab and line feed, so the size gives
    // the number of hits. In the message, args[2] and args[3] are the case's first option and its
    // value.
    EXPECT_EQ(r.out.size(), c.hits * 91) << args[2] << " " << args[3];
    EXPECT_EQ(r.status, c.hits ? 0 : 1);
  }
}

TEST_F(ZupSearch, NothingFoundNothingAskedAndFailures) {
  dir_.Write("work/old", "previous hits");
  const ZupRun none = Zup({"search", "--subject", "zebra", "-o", "old"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "zup: No Matches found.\n");
  EXPECT_EQ(dir_.Read("work/old"), "");

  // All texts blank: nothing is searched and no file is written.
  const ZupRun blank = Zup({"search", "--subject", "  ", "-o", "new"});
  EXPECT_EQ(blank.status, 1);
  EXPECT_EQ(blank.out, "");
  EXPECT_NE(blank.err.find("nothing to search for: give --subject"), std::string::npos);
  EXPECT_FALSE(dir_.Exists("work/new"));

  // A packet without its index ends the run; the old file stays whole.
  dir_.Write("work/old", "previous hits");
  dir_.Write("work/GAMMA.ZUP", "no index");
  const ZupRun broken = Zup({"search", "--author", "ann", "-o", "old"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  EXPECT_EQ(broken.err, "zup: Cannot open file \"GAMMA.idx\". No such file or directory.\n");
  EXPECT_EQ(dir_.Read("work/old"), "previous hits");

  const ZupRun usage = Zup({"search", "--subject", "x", "--subject-match", "some"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(Zup({"search", "--subject", "x", "--jobs", "0"}).status, 2);
}

}  // namespace
