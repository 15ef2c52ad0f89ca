// zup decode and zup add --decode on QuickBASIC binary saves assembled from
// listings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/zup_runner.h"
#include "support/fixtures.h"
#include "support/qb_listing.h"

namespace {

using zup::qb::Version;
using zuptest::RunZup;
using zuptest::ZupRun;

class ZupDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Mkdir("config/zup95");
    dir_.Write("config/zup95/zup95.conf", "[General]\nContact=maint@example.org\n");
    work_ = dir_.Mkdir("work");
  }
  ZupRun Zup(const std::vector<std::string>& args) const {
    return RunZup(args, work_, dir_.At("config"));
  }
  fixture::TempDir dir_;
  std::string work_;
};

qbfixture::Save Program() {
  return {Version::QB45,
          "L 0044 w=0 n=Hello w=0100 w=1 n=who w=0200 w=5 L c=0\" greets\" L 016D \"Bob\" 0038 w=1 "
          "n=Hello",
          {{"Hello", false,
            "L 0076 w=0 n=Hello w=0100 w=1 n=who w=0200 w=5 L2 016D \"Hi \" 0095 000B/5 n=who 0096 "
            "L 0051"}}};
}

const char* const kProgramText =
    "DECLARE SUB Hello (who$)\r\n' greets\r\nHello \"Bob\"\r\n\r\nSUB Hello (who$)\r\n  PRINT \"Hi "
    "\"; who$\r\nEND SUB\r\n";

TEST_F(ZupDecode, WritesTheTextWithCrLfToStdoutOrAFile) {
  dir_.Write("work/HELLO.BAS", qbfixture::Assemble(Program()));
  const ZupRun out = Zup({"decode", "HELLO.BAS"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, kProgramText);
  EXPECT_EQ(out.err, "");

  const ZupRun file = Zup({"decode", "HELLO.BAS", "-o", "hello.txt"});
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(file.out, "");
  EXPECT_EQ(dir_.Read("work/hello.txt"), kProgramText);
}

TEST_F(ZupDecode, AnUnreadablePartIsMarkedAndFails) {
  dir_.Write("work/BAD.BAS", qbfixture::Assemble({Version::QB45, "L 009A L w=017F L 009A"}));
  const ZupRun run = Zup({"decode", "BAD.BAS", "-o", "bad.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(dir_.Read("work/bad.txt"),
            "BEEP\r\n' [unreadable: opcode 0x017F at byte 36]\r\nBEEP\r\n");
  EXPECT_NE(run.err.find("BAD.BAS: 1 part could not be read"), std::string::npos) << run.err;

  // A file cut inside its stream still gives what it holds.
  const std::string whole = qbfixture::Assemble(Program());
  dir_.Write("work/CUT.BAS", whole.substr(0, whole.size() / 2));
  const ZupRun cut = Zup({"decode", "CUT.BAS"});
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out.rfind("DECLARE SUB Hello (who$)\r\n", 0), 0u) << cut.out;
}

TEST_F(ZupDecode, RefusesWhatIsNoBinarySave) {
  dir_.Write("work/TEXT.BAS", "PRINT 1\r\n");
  const ZupRun text = Zup({"decode", "TEXT.BAS"});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out, "");
  EXPECT_NE(text.err.find("TEXT.BAS is not a QuickBASIC binary save file."), std::string::npos)
      << text.err;

  const ZupRun missing = Zup({"decode", "NONE.BAS"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(Zup({"decode"}).status, 2);
  EXPECT_EQ(Zup({"decode", "a", "b"}).status, 2);
}

TEST_F(ZupDecode, AddDecodeStoresTheTextWithItsSize) {
  dir_.Write("work/HELLO.BAS", qbfixture::Assemble(Program()));
  const std::vector<std::string> add = {"add",       "NEW",       "HELLO.BAS", "--extract-name",
                                        "HELLO.BAS", "--subject", "Hello",     "--author",
                                        "Ann"};
  const ZupRun refused = Zup(add);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("Mode:      Binary (Quick Save)\n"), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find("Errors:    Can't add binary files\n"), std::string::npos)
      << refused.out;

  std::vector<std::string> decode = add;
  decode.push_back("--decode");
  const ZupRun added = Zup(decode);
  EXPECT_EQ(added.status, 0) << added.err;
  const std::string size = std::to_string(std::string(kProgramText).size());
  EXPECT_NE(added.out.find("Size:      " + size +
                           "\nMode:      Binary (Quick Save)\nPostit:    N/A\n"
                           "Errors:    None\nStored as: Quick Save, decoded to 7 lines\n"),
            std::string::npos)
      << added.out;
  const ZupRun shown = Zup({"show", "NEW", "1"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find(kProgramText), std::string::npos) << shown.out;

  // A file of which nothing reads is refused.
  dir_.Write("work/JUNK.BAS", std::string("\xFC\x00\x01", 3) + std::string(40, '\xFF'));
  std::vector<std::string> junk = decode;
  junk[2] = "JUNK.BAS";
  const ZupRun refusedJunk = Zup(junk);
  EXPECT_EQ(refusedJunk.status, 1);
  EXPECT_NE(refusedJunk.err.find("Nothing of JUNK.BAS reads as QuickBASIC code."),
            std::string::npos)
      << refusedJunk.err;

  // A text source is added as it is.
  dir_.Write("work/PLAIN.BAS", "PRINT 1\r\n");
  std::vector<std::string> plain = decode;
  plain[2] = "PLAIN.BAS";
  const ZupRun text = Zup(plain);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.find("Stored as:"), std::string::npos) << text.out;
}

// The report's rows of one path: packet, number, stored as, kind.
std::vector<std::string> RowsOf(const std::string& report, const std::string& path) {
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < report.size();) {
    const std::size_t end = report.find('\n', at);
    const std::string line = report.substr(at, end - at);
    if (line.rfind(path + "\t", 0) == 0) rows.push_back(line.substr(path.size() + 1));
    at = end == std::string::npos ? report.size() : end + 1;
  }
  return rows;
}

TEST_F(ZupDecode, ImportStoresBinarySavesDecodedAndKeepsTheFileWhenAsked) {
  dir_.Mkdir("tree");
  dir_.Write("tree/HELLO.BAS", qbfixture::Assemble(Program()));
  dir_.Write("tree/BAD.BAS", qbfixture::Assemble({Version::QB45, "L 009A L w=017F L 009A"}));
  const std::string tree = dir_.At("tree");

  const ZupRun plain = Zup({"import", tree, "--packet", "imp"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(RowsOf(plain.out, "HELLO.BAS"),
            std::vector<std::string>{"IMP.ZUP\t3\ttext\tBinary (Quick Save)\t"});
  // What could not be read whole is kept as the file too.
  EXPECT_EQ(RowsOf(plain.out, "BAD.BAS"),
            (std::vector<std::string>{"IMP.ZUP\t1\ttext\tBinary (Quick Save)\t",
                                      "IMP.ZUP\t2\tpostit\tBinary (Quick Save)\t"}))
      << plain.out;
  const ZupRun shown = Zup({"show", "IMP", "3"});
  EXPECT_NE(shown.out.find(kProgramText), std::string::npos) << shown.out;

  const ZupRun kept = Zup({"import", tree, "--packet", "kept", "--keep-binary"});
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(RowsOf(kept.out, "HELLO.BAS"),
            (std::vector<std::string>{"KEPT.ZUP\t3\ttext\tBinary (Quick Save)\t",
                                      "KEPT.ZUP\t4\tpostit\tBinary (Quick Save)\t"}))
      << kept.out;
  dir_.Write("work/again.bin", "");
  const ZupRun file = Zup({"postit", "KEPT", "4", "-o", "again.bin"});
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(dir_.Read("work/again.bin"), qbfixture::Assemble(Program()));
}

}  // namespace
