// zup bundle, install and html, run as a program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/zup_runner.h"
#include "support/fixtures.h"

using fixture::Pad;
using fixture::Snip;
using zuptest::RunZup;
using zuptest::ZupRun;

namespace {

// Marks compares this with a char read from the index, so the cast gives both sides the same type.
// Where char is signed, a bare 251 would never equal the stored byte.
const char kNew = static_cast<char>(251);

// Runs zup on a fresh temporary tree for each test: packets and bundles are made in src_,
// installed into dst_, and the results read back through dir_.
class ZupDistro : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Mkdir("config/zup95");
    // Both settings come back in zup's output: Contact ends the error text for GONE.CDE, and
    // AuthorCredit is the name credited on the html page.
    dir_.Write("config/zup95/zup95.conf",
               "[General]\nContact=me@example.invalid\nAuthorCredit=Ann Author\n");
    src_ = dir_.Mkdir("src");
    dst_ = dir_.Mkdir("dst");
  }
  // Runs in src_, so relative names in args start there: "../dst" is the same folder as dst_.
  ZupRun Zup(const std::vector<std::string>& args) const {
    return RunZup(args, src_, dir_.At("config"));
  }
  // Gives one character per 78-byte index entry, judged by the entry's first byte: 156 bytes that
  // both start with kNew give "NN". An empty index gives "".
  std::string Marks(const std::string& idxName) const {
    std::string m;
    const std::string idx = dir_.Read(idxName);
    for (std::size_t p = 0; p < idx.size(); p += 78) m += idx[p] == kNew ? 'N' : '.';
    return m;
  }

  fixture::TempDir dir_;
  std::string src_, dst_;
};

// Numbers subjects from 1, so Snips("A", 2) holds A1 and A2.
std::vector<Snip> Snips(const std::string& prefix, int n) {
  std::vector<Snip> s;
  for (int i = 1; i <= n; ++i) s.push_back(Snip{.subject = prefix + std::to_string(i)});
  return s;
}

}  // namespace

TEST_F(ZupDistro, BundleAndInstallCarryThePacketsAndAskNothing) {
  const fixture::Packet a = fixture::WritePacket(dir_, "src/ALGOR.ZUP", Snips("A", 2));
  const fixture::Packet m = fixture::WritePacket(dir_, "src/MOUSE.ZUP", Snips("M", 1));
  fixture::WritePacket(dir_, "src/TEXT.ZUP", Snips("T", 1));

  ZupRun r = Zup({"bundle", "news", "mouse", "ALGOR.ZUP"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // In the folder's packet order, whatever order they were named in.
  EXPECT_EQ(dir_.Read("src/NEWS.CDE"), a.zup + m.zup + a.idx + m.idx);

  r = Zup({"install", "NEWS.CDE", "--to", "../dst", "--keep"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir_.Read("dst/ALGOR.ZUP"), a.zup);
  EXPECT_EQ(Marks("dst/ALGOR.IDX"), "NN");
  EXPECT_TRUE(dir_.Exists("src/NEWS.CDE"));

  // Installed once already: the duplicate ends it, nothing is written.
  r = Zup({"install", "NEWS.CDE", "--to", dst_, "--keep"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zup: Warning!!!  Possible duplicate packet.\n");
  EXPECT_EQ(dir_.Read("dst/ALGOR.ZUP"), a.zup);
  EXPECT_EQ(Marks("dst/ALGOR.IDX"), "NN");

  r = Zup({"install", "NEWS.CDE", "--to", dst_, "--continue-on-duplicate"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir_.Read("dst/ALGOR.ZUP"), a.zup + a.zup);
  EXPECT_EQ(Marks("dst/ALGOR.IDX"), "..NN");
  EXPECT_FALSE(dir_.Exists("src/NEWS.CDE"));
  EXPECT_FALSE(dir_.Exists("src/NEWS.UPD"));
}

TEST_F(ZupDistro, InstallAllLeavesTheNewMarksOfTheLastBundle) {
  fixture::WritePacket(dir_, "src/ALGOR.ZUP", Snips("A", 1));
  ASSERT_EQ(Zup({"bundle", "B1"}).status, 0);
  // Replaces the packet, so B1 carries one snippet and B2 two.
  fixture::WritePacket(dir_, "src/ALGOR.ZUP", Snips("B", 2));
  ASSERT_EQ(Zup({"bundle", "B2"}).status, 0);
  const ZupRun r = Zup({"install", "--all", "--to", dst_});
  ASSERT_EQ(r.status, 0) << r.err;
  // B1 goes in first and loses its mark when B2 arrives. The reverse order would give "..N".
  EXPECT_EQ(Marks("dst/ALGOR.IDX"), ".NN");
  EXPECT_FALSE(dir_.Exists("src/B1.CDE"));
}

TEST_F(ZupDistro, RefusalsAndFailuresExitWithOne) {
  EXPECT_EQ(Zup({"bundle", "X"}).err, "zup: No .ZUP Packets in current directory.\n");
  fixture::WritePacket(dir_, "src/ALGOR.ZUP", Snips("A", 1));
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // the start of stderr
  } cases[] = {
      {{"bundle", "X", "NOPE"}, 1, "zup: There is no packet NOPE in this folder."},
      {{"bundle"}, 2, "zup: bundle: the bundle NAME is missing."},
      {{"install"}, 2, "zup: install: the BUNDLE is missing"},
      {{"install", "GONE.CDE"},
       1,
       "zup: An error has occurred which could be\nthe result of an inaccessible file, or\nthe "
       "file "
       "GONE.upd does not exist.\nPlease report error to: me@example.invalid\n"},
      {{"install", "X.CDE", "--to", "nowhere"}, 1, "zup: the folder nowhere does not exist."},
  };
  for (const auto& c : cases) {
    const ZupRun r = Zup(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
  }
  // A hostile update file: refused, naming its line.
  dir_.Write("src/EVIL.CDE", "");
  dir_.Write("src/EVIL.UPD", Pad("../ALGOR", 15) + Pad("0", 14) + "0\r\n");
  const ZupRun r = Zup({"install", "EVIL.CDE", "--to", dst_});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Line 1 of EVIL.UPD names \"../ALGOR\""), std::string::npos) << r.err;
  EXPECT_TRUE(dir_.Exists("src/EVIL.CDE"));
}

TEST_F(ZupDistro, HtmlDatesThePageBySourceDateEpochAndCreditsTheSetting) {
  fixture::WritePacket(dir_, "src/ALGOR.ZUP", Snips("A", 2));
  fixture::WritePacket(dir_, "src/MOUSE.ZUP", Snips("M", 1));
  setenv("SOURCE_DATE_EPOCH", "851472000", 1);  // 1996-12-25 00:00 UTC
  const ZupRun r = Zup({"html", "mouse", "--out", dst_});
  // Cleared before the ASSERT, which returns from the test on failure and would leave the date set
  // for later tests in this process.
  unsetenv("SOURCE_DATE_EPOCH");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, dst_ + "/preview.html\n");
  const std::string page = dir_.Read("dst/preview.html");
  EXPECT_NE(page.find("\r\nThis list generated at 12/25/1996, by <B>ZUP2HTML</B><BR>\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("<B>ZUP2HTML</B> By Ann Author</FONT>\r\n"), std::string::npos);
  EXPECT_NE(page.find("<B>MOUSE.ZUP</B>"), std::string::npos);
  EXPECT_EQ(page.find("<B>ALGOR.ZUP</B>"), std::string::npos);
  // The totals cover only the packet named: MOUSE's one snippet, not ALGOR's two.
  EXPECT_NE(page.find("Total # of snippets:<B>1</B> \r\nout of <B>1</B> ZUP Packets ("),
            std::string::npos);
}
