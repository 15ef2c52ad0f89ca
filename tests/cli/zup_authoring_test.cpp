// zup add, delete, move, edit and remove run as a program: what they print,
// their exit status, and every file of the folder afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/zup_runner.h"
#include "support/fixtures.h"

namespace {

using fixture::Pad;
using fixture::Snip;
using zuptest::RunZup;
using zuptest::ZupRun;

// The configuration folder sits beside the work folder, not in it, so Files() shows what zup did
// to the packets and nothing else.
class ZupAuthoring : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Mkdir("config");
    work_ = dir_.Mkdir("work");
  }
  ZupRun Zup(const std::vector<std::string>& args) const {
    return RunZup(args, work_, dir_.At("config"));
  }
  std::string Read(const std::string& name) const { return dir_.Read("work/" + name); }
  void Write(const std::string& name, const std::string& bytes) const {
    dir_.Write("work/" + name, bytes);
  }
  // Maps each file name in the work folder to its bytes, so comparing two results shows an added,
  // lost or changed file alike. Subfolders are not descended into.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(work_))
      out[e.path().filename().string()] = Read(e.path().filename().string());
    return out;
  }
  void Packet(const std::string& name, const std::vector<Snip>& snips) const {
    const auto p = fixture::Build(snips);
    Write(name + ".ZUP", p.zup);
    Write(name + ".IDX", p.idx);
  }

  fixture::TempDir dir_;
  std::string work_;
};

// Fields left alone keep the Snip defaults, so a test can call this again to build the packet it
// expects.
std::vector<Snip> Two() {
  std::vector<Snip> s(2);
  s[0].subject = "First";
  s[1].subject = "Second";
  s[1].lines = {"A", "B"};
  return s;
}

}  // namespace

TEST_F(ZupAuthoring, AddPrintsTheVerificationAndWritesTheSnippet) {
  Write("prog.bas", "PRINT 1\nPRINT 2\n");
  const std::vector<std::string> args = {"add",      "misc.zup",  "prog.bas", "--extract-name",
                                         "PROG.BAS", "--subject", "Sub",      "--author",
                                         "Au",       "--special"};
  auto dry = args;
  dry.push_back("--dry-run");
  ZupRun r = Zup(dry);
  EXPECT_EQ(r.status, 0) << r.err;
  // Size is 16 because the file has two lines of 7 characters with a bare line feed each. The ends
  // are not counted as CR LF, which would give 18.
  EXPECT_EQ(r.out,
            "Adding to: MISC.ZUP (New Packet)\nThe file:  PROG.BAS\nSize:      16\n"
            "Mode:      ASCII (Unknown)\nPostit:    N/A\nErrors:    None\n");
  EXPECT_EQ(Files().size(), 1u) << "a dry run writes nothing";

  r = Zup(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Successfully added toMISC.ZUP\n"), std::string::npos);
  Snip want;
  want.subject = "Sub";
  want.author = "Au";
  // Without --code the code stays blank, and without --date the field holds the date mask with no
  // digits.
  want.code = "";
  want.date = "  -  -   (  :  )";
  want.extract = "PROG.BAS";
  want.mark = static_cast<char>(175);
  want.lines = {"PRINT 1", "PRINT 2"};
  want.sizeText = "16";
  EXPECT_EQ(Read("MISC.ZUP"), fixture::Build({want}).zup);
  EXPECT_EQ(Read("MISC.IDX"), fixture::Build({want}).idx);
}

TEST_F(ZupAuthoring, AddRefusesBinaryFilesAndBadDates) {
  Write("prog.exe", "MZ" + std::string(100, '\0'));
  ZupRun r =
      Zup({"add", "X", "prog.exe", "--extract-name", "P", "--subject", "S", "--author", "A"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Binary (EXE?)"), std::string::npos);
  EXPECT_EQ(r.err, "zup: Can't add binary files\n");
  r = Zup({"add", "X", "prog.exe", "--extract-name", "P", "--subject", "S", "--author", "A",
           "--date", "1997-01-01"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Files().size(), 1u);
}

TEST_F(ZupAuthoring, DeleteMoveAndRemove) {
  Packet("MISC", Two());
  ZupRun r = Zup({"move", "misc", "1", "OTHER.ZUP"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zup: Please do not add an extension!\n");
  r = Zup({"move", "misc", "1", " "});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zup: no destination packet given: nothing moved.\n");
  EXPECT_EQ(Files().size(), 2u);

  r = Zup({"move", "MISC.ZUP", "1", "other"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Read("other.zup"), fixture::Build({Two()[0]}).zup);
  EXPECT_EQ(Read("MISC.ZUP"), fixture::Build({Two()[1]}).zup);
  EXPECT_EQ(Read("MISC.IDX"), fixture::Build({Two()[1]}).idx);

  r = Zup({"delete", "MISC.ZUP", "2"});
  EXPECT_EQ(r.status, 1);
  r = Zup({"delete", "MISC.ZUP", "1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Files().size(), 2u) << "the last snippet took its packet along";

  r = Zup({"remove", "other.zup"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zup: Really delete other.zup? (--yes deletes it)\n");
  EXPECT_EQ(Files().size(), 2u);
  r = Zup({"remove", "OTHER.ZUP", "--yes"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Files().empty());
}

TEST_F(ZupAuthoring, EditKeepsFieldsNotGivenAndRefusesUnfinishedHeaders) {
  auto snips = Two();
  // Leading and trailing spaces show whether edit carries the untouched field over byte for byte
  // or trims it on the way.
  snips[1].origin = "  spaced  ";
  Packet("MISC", snips);
  ZupRun r = Zup({"edit", "MISC.ZUP", "2", "--subject", "New subject", "--code", "PB"});
  EXPECT_EQ(r.status, 0) << r.err;
  snips[1].subject = "New subject";
  snips[1].code = "PB";
  EXPECT_EQ(Read("MISC.ZUP"), fixture::Build(snips).zup);
  EXPECT_EQ(Read("MISC.IDX"), fixture::Build(snips).idx);

  // With a header count that is not a number, edit refuses the snippet. The error names the value
  // found, and the folder must compare equal to the copy taken before.
  snips[0].headerCount = "NYBC";
  Packet("MISC", snips);
  const auto before = Files();
  r = Zup({"edit", "MISC.ZUP", "1", "--author", "X"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("NYBC"), std::string::npos);
  EXPECT_EQ(Files(), before);
}
