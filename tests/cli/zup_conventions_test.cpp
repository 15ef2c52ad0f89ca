// zup's conventions, run as a program: the numbers the tables show, the
// --charset table, --json lines, messages and exit statuses, -o -, help and
// suggestions, and tables on a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/zup_runner.h"
#include "support/fixtures.h"

namespace {

using fixture::Snip;
using zuptest::RunOptions;
using zuptest::RunZup;
using zuptest::ZupRun;

const char kSpecial = static_cast<char>(175);

Snip S(std::string subject, std::string author, std::string code, char mark = ' ') {
  Snip s;
  s.subject = std::move(subject);
  s.author = std::move(author);
  s.code = std::move(code);
  s.mark = mark;
  s.lines = {"PRINT \"" + s.subject + "\""};
  return s;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& a : args) out += a + " ";
  return out;
}

class ZupConventions : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = dir_.Mkdir("work");
    // Without a contact setting: the built-in address is never shown.
    algor_ = fixture::WritePacket(dir_, "work/ALGOR.ZUP",
                                  {S("Quicksort", "Nadia", "QB"), S("Shell sort", "Gus", "QB"),
                                   S("Binary search", "Tomas", "PB"), S("Gcd", "Dale", "QB"),
                                   S("Fr\x94hlich \xE9\x1B[1m", "Ren\x82", "PB", kSpecial)});
    dir_.Mkdir("work/MORE");
  }
  ZupRun Zup(const std::vector<std::string>& args, const RunOptions& options = {}) const {
    return RunZup(args, work_, dir_.At("config"), options);
  }

  fixture::TempDir dir_;
  std::string work_;
  fixture::Packet algor_;
};

// Each row of the readable list starts with the number that show takes.
TEST_F(ZupConventions, TheNumbersShownAreTheNumbersTheCommandsTake) {
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, {"--filter", "pb"}, {"--sort", "subject"}, {"--new"}}) {
    std::vector<std::string> args{"list", "ALGOR.ZUP"};
    args.insert(args.end(), extra.begin(), extra.end());
    SCOPED_TRACE(Joined(args));
    const ZupRun r = Zup(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t subject = r.out.find("Subject");
    std::size_t at = r.out.find('\n') + 1;  // after the title row
    int rows = 0;
    for (std::size_t end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string row = r.out.substr(at, end - at);
      const std::string number = row.substr(0, row.find(' '));
      const ZupRun shown = Zup({"show", "ALGOR.ZUP", number});
      ASSERT_EQ(shown.status, 0) << shown.err;
      // The subject of the row (its first letters) is in the view's comment block.
      const std::string word = row.substr(subject, 2);
      EXPECT_NE(shown.out.substr(0, 160).find(word), std::string::npos) << row;
      ++rows;
    }
    EXPECT_GT(rows, 0);
  }
  // The packet column, empty in a packet's own list, is left out.
  EXPECT_EQ(Zup({"list", "ALGOR.ZUP"}).out.find("Packet"), std::string::npos);

  const ZupRun hits = Zup({"search", "--code", "PB", "-o", "found"});
  ASSERT_EQ(hits.status, 0) << hits.err;
  EXPECT_NE(hits.out.find("\nALGOR.ZUP  3  "), std::string::npos) << hits.out;
  EXPECT_NE(hits.out.find("\nALGOR.ZUP  5  "), std::string::npos) << hits.out;
  // A list of hits: the hit's number, then the packet and the snippet's.
  const ZupRun listed = Zup({"list", "--hits", "found"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out.substr(0, listed.out.find('\n', listed.out.find('\n') + 1) + 1),
            "Hit  Packet     No.  Subject         Contributor  Lines  QB  QBas  PB\n"
            "1    ALGOR.ZUP  3    Binary search   Tomas        1      -   -     x\n");
}

TEST_F(ZupConventions, ReadableTextGoesThroughTheCharsetTableAndBytesStayBytes) {
  struct Case {
    std::vector<std::string> args;
    std::string shown;     // in stdout
    std::string notShown;  // never in stdout
  };
  const Case cases[] = {
      // 148 is o-umlaut in code page 437, 233 Theta, 130 e-acute, ESC an arrow.
      {{"list", "ALGOR.ZUP"}, "Fr\u00f6hlich \u0398\u2190[1m", "\x1b"},
      {{"list", "ALGOR.ZUP", "--charset", "CP437"}, "Ren\u00e9", "\x94"},
      {{"list", "ALGOR.ZUP", "--charset", "latin1"}, "Fr\ufffdhlich \u00e9\ufffd[1m", "\x1b"},
      {{"search", "--code", "PB", "--charset", "latin1"}, "\u00e9", "\x1b"},
      {{"show", "ALGOR.ZUP", "5"}, "Fr\x94hlich \xE9\x1B[1m", "\u00f6"},  // piped: the bytes
      {{"list", "ALGOR.ZUP", "--raw"}, "Fr\x94hlich", "\u00f6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ZupRun r = Zup(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(c.notShown), std::string::npos) << r.out;
  }
  // On a terminal show converts too, and keeps its line ends.
  RunOptions terminal;
  terminal.terminalColumns = 80;
  const ZupRun shown = Zup({"show", "ALGOR.ZUP", "5"}, terminal);
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("PRINT \"Fr\u00f6hlich \u0398\u2190[1m\"\r\n"), std::string::npos)
      << shown.out;
  EXPECT_EQ(Zup({"list", "ALGOR.ZUP", "--charset", "koi8"}).status, 2);
}

TEST_F(ZupConventions, JsonLinesWithNumbersAsNumbers) {
  fixture::WritePacket(dir_, "work/MORE/A.ZUP", {S("Tiny", "Al", "QB PB")});
  dir_.Write("work/MORE/LOST.ZUP", "x");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{"totals", "--json"}, 0, "{\"snippets\":5,\"packets\":1}\n"},
      {{"-C", "MORE", "folder", "--json"},
       0,
       "{\"kind\":\"parent\",\"name\":\"..\",\"description\":\"<HOME DIRECTORY>\"}\n"
       "{\"kind\":\"packet\",\"name\":\"A.ZUP\",\"description\":\"Unclassified Packet\"}\n"
       "{\"kind\":\"packet\",\"name\":\"LOST.ZUP\",\"description\":\"Unclassified Packet\"}\n"},
      {{"-C", "MORE", "list", "A.ZUP", "--json"},
       0,
       "{\"number\":1,\"packet\":\"A.ZUP\",\"subject\":\"Tiny\",\"author\":\"Al\",\"lines\":1,"
       "\"origin\":\"\",\"date\":\"\",\"code\":\"QB PB\",\"extract\":\"SNIP.BAS\","
       "\"postit\":false,\"special\":false,\"new\":false,\"qb\":true,\"qbasic\":false,"
       "\"pb\":true,\"position\":1}\n"},
      {{"search", "--subject", "hlich", "--json"},
       0,
       "{\"packet\":\"ALGOR.ZUP\",\"number\":5,\"position\":" +
           std::to_string(algor_.headerPos[4]) +
           ",\"lines\":1,\"postit\":false,\"subject\":\"Fr\u00f6hlich \u0398\u2190[1m\","
           "\"author\":\"Ren\u00e9\"}\n"},
      {{"-C", "MORE", "check", "LOST", "--json"},
       1,
       "{\"packet\":\"LOST.ZUP\",\"defect\":\"the index LOST.idx is missing or unreadable\"}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ZupRun r = Zup(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

TEST_F(ZupConventions, MessagesNameTheRealCauseOnStderrWithTheExitStatus) {
  dir_.Write("work/SRC.BAS", "PRINT 1\r\n");
  const std::vector<std::string> addArgs{"--subject", "S", "--author", "A"};
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the start of stderr
  };
  const Case cases[] = {
      {{"show", "ALGOR.ZUP", "3", "-o", "/nonexist/x.bas"},
       1,
       "zup: cannot write /nonexist/x.bas: the folder /nonexist does not exist.\n"},
      {{"postit", "ALGOR.ZUP", "3", "-o", "SRC.BAS/x"},
       1,
       "zup: cannot write SRC.BAS/x: the folder SRC.BAS is not a folder.\n"},
      {{"list", "MORE"}, 1, "zup: MORE is a folder, not a packet"},
      {{"list", "NOPE"},
       1,
       "zup: An error has occurred which could be\nthe result of an inaccessible file, or\n"
       "NOPE.idx does not exist.\n"},
      {{"add", "ALGOR", "nope.bas", "--extract-name", "X.BAS", "--subject", "S", "--author", "A"},
       1,
       "zup: cannot read nope.bas: No such file or directory.\n"},
      {{"add", "ALGOR", "SRC.BAS", "--subject", "S", "--author", "A"},
       2,
       "zup: add: the option --extract-name NAME is required.\n"},
      {{"delete", "ALGOR", "9"}, 1, "zup: There is no snippet 9; the packet holds 5.\n"},
      {{"move", "ALGOR", "9", "NEW"}, 1, "zup: There is no snippet 9; the packet holds 5.\n"},
      {{"edit", "ALGOR", "9", "--author", "X"},
       1,
       "zup: There is no snippet 9; the packet holds 5.\n"},
      {{"postit", "ALGOR", "1"}, 1, "zup: snippet 1 carries no Postit! file"},
      {{"search"}, 1, "zup: nothing to search for: give --subject"},
      {{"search", "--text", "   "}, 1, "zup: nothing to search for: give --subject"},
      {{"show", "ALGOR", "-1"}, 2, "zup: show: no snippet -1\n"},
      {{"show", "ALGOR", "0"}, 2, "zup: show: not a snippet number: 0\n"},
      {{"lst"}, 2, "zup: unknown command 'lst'; did you mean 'list'?\nTry 'zup help'.\n"},
      {{"xyzzy"}, 2, "zup: unknown command 'xyzzy'.\n"},
      {{"list", "ALGOR", "--sortt", "subject"},
       2,
       "zup: list: unknown option '--sortt'; did you mean '--sort'?\nTry 'zup help list'.\n"},
      {{"help", "lst"}, 2, "zup: unknown command 'lst'; did you mean 'list'?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ZupRun r = Zup(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(r.err.find("users.invalid"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(dir_.Exists("work/NEW.ZUP"));
  EXPECT_EQ(dir_.Read("work/ALGOR.ZUP"), algor_.zup);
}

TEST_F(ZupConventions, DashWritesToStdoutByteForByte) {
  Snip carrier = S("Carrier", "Di", "QB");
  carrier.lines = {"'Created by PostIt! 7.1", "OPEN \"O\", #1, \"HI.BIN\"", "U\"%ABCD"};
  fixture::WritePacket(dir_, "work/MORE/P.ZUP", {carrier});
  const ZupRun file = Zup({"show", "ALGOR.ZUP", "5", "-o", "five.bas"});
  ASSERT_EQ(file.status, 0) << file.err;
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"show", "ALGOR.ZUP", "5", "-o", "-"}, dir_.Read("work/five.bas")},
      {{"-C", "MORE", "postit", "P", "1", "-o", "-"}, "\x1c\x1d\x1e\x1f"},
      {{"search", "--subject", "gcd", "-o", "-"},
       fixture::Hit("ALGOR.ZUP", algor_.idx.substr(3 * 78, 78))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ZupRun r = Zup(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_FALSE(dir_.Exists("work/-"));
  }
}

TEST_F(ZupConventions, HelpAsACommand) {
  struct Case {
    std::vector<std::string> args;
    std::string outStart;
  };
  const Case cases[] = {
      {{"help"}, "Usage: zup [-C DIR] COMMAND"},
      {{"help", "list"}, "Usage: zup list "},
      {{"help", "help"}, "Usage: zup help [COMMAND]"},
      {{"add", "--help"}, "Usage: zup add "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const ZupRun r = Zup(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart);
  }
  EXPECT_NE(Zup({"help", "add"}).out.find("Subject or title. (required)"), std::string::npos);
}

TEST_F(ZupConventions, TablesFitATerminalAndAreWholeWhenPiped) {
  fixture::WritePacket(dir_, "work/MORE/LONG.ZUP",
                       {S(std::string(31, 's'), std::string(31, 'a'), "QB")});
  const ZupRun piped = Zup({"-C", "MORE", "list", "LONG"});
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(piped.out.find(std::string(31, 's') + "  " + std::string(31, 'a')), std::string::npos);
  for (int columns : {80, 60, 40}) {
    SCOPED_TRACE(columns);
    RunOptions terminal;
    terminal.terminalColumns = columns;
    const ZupRun r = Zup({"-C", "MORE", "list", "LONG"}, terminal);
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t at = 0;
    for (std::size_t end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string row = r.out.substr(at, end - at);
      std::size_t width = 0;
      for (const char c : row) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      EXPECT_LE(width, static_cast<std::size_t>(columns)) << row;
    }
    if (columns < 80) {
      EXPECT_NE(r.out.find("\u2026"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
