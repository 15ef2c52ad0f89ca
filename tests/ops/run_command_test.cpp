/*
 * Checks how a run request turns into a command: as one line of text, as separate words, and as a
 * prepared run holding both. The tests build requests and test ok() on the result before reading
 * its value. PrepareRun looks for the program on disk, so its tests work in a temporary folder.
 */
#include "ops/run_command.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace {

using zup::BuildRunCommandLine;
using zup::PrepareRun;
using zup::RunRequest;
using zup::SplitCommandWords;

TEST(BuildRunCommandLine, RunsOrLoadsTheViewFile) {
  // The third field picks the form: false puts /run before the file, true leaves it out.
  // Parameters follow the file name directly, so a blank between them has to come with the
  // parameters.
  const auto run = BuildRunCommandLine({"c:\\qb\\qb.exe", "", false, "C:\\PACKETS\\"});
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(*run, "c:\\qb\\qb.exe /run C:\\PACKETS\\zuptemp.$$$");

  const auto load = BuildRunCommandLine({"c:\\qb\\qb.exe", "/L qb.qlb", true, "C:\\PACKETS\\"});
  ASSERT_TRUE(load.ok());
  EXPECT_EQ(*load, "c:\\qb\\qb.exe C:\\PACKETS\\zuptemp.$$$/L qb.qlb");
}

TEST(BuildRunCommandLine, RefusesMoreThan255Characters) {
  // "q /run /h/zuptemp.$$$" is 21 characters; parameters fill up the rest.
  RunRequest r{"q", std::string(255 - 21, 'p'), false, "/h/"};
  // The limit is inclusive: 21 + 234 = 255 characters pass, and one more is refused.
  const auto fits = BuildRunCommandLine(r);
  ASSERT_TRUE(fits.ok());
  EXPECT_EQ(fits->size(), 255u);

  r.params += 'p';
  const auto refused = BuildRunCommandLine(r);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.failure().message.find("256"), std::string::npos);
  EXPECT_NE(refused.failure().message.find("255"), std::string::npos);
}

TEST(SplitCommandWords, SplitsAsAShellDoes) {
  struct Case {
    const char* what;
    const char* line;
    std::vector<std::string> words;
  };
  // The program comes first in each expected list. Inside double quotes a backslash vanishes
  // before a quote or a dollar sign but stays before q, so \q keeps both characters.
  const Case cases[] = {
      {"blanks and tabs separate", "qb  /run\tfile", {"qb", "/run", "file"}},
      {"single quotes keep everything", "qb 'a b' '$x \\n'", {"qb", "a b", "$x \\n"}},
      {"double quotes keep blanks and escape four characters",
       "qb \"a \\\"b\\\" \\$x \\q\"",
       {"qb", "a \"b\" $x \\q"}},
      {"a backslash keeps the next character", "qb a\\ b \\'c", {"qb", "a b", "'c"}},
      {"quoted pieces join one word", "qb x'y z'\"w\"", {"qb", "xy zw"}},
      {"an empty quoted word is a word", "qb '' \"\"", {"qb", "", ""}},
      {"nothing is expanded",
       "qb $HOME ~ * `ls` ; rm",
       {"qb", "$HOME", "~", "*", "`ls`", ";", "rm"}},
      {"leading and trailing blanks", "  qb  ", {"qb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto w = SplitCommandWords(c.line);
    ASSERT_TRUE(w.ok()) << w.failure().message;
    std::vector<std::string> all{w->program};
    all.insert(all.end(), w->arguments.begin(), w->arguments.end());
    EXPECT_EQ(all, c.words);
  }
}

TEST(SplitCommandWords, RefusesWhatAShellWouldNotFinish) {
  // An open quote, a backslash with nothing after it and a line without words must each fail, not
  // yield an empty program.
  for (const char* line : {"qb 'open", "qb \"open", "qb trailing\\", "", "   "}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(SplitCommandWords(line).ok());
  }
}

TEST(PrepareRun, ChecksTheInterpreterFirst) {
  fixture::TempDir dir;
  // A blank program is no failure: the result is ok but holds an empty optional, so callers must
  // test both levels before using the command.
  const auto blank = PrepareRun({"   ", "", false, dir.path() + "/"}, dir.path());
  ASSERT_TRUE(blank.ok());
  EXPECT_FALSE(blank->has_value());

  const auto missing = PrepareRun({"c:\\none\\qb.exe", "", false, dir.path() + "/"}, dir.path());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.failure().message, "c:\\none\\qb.exe not found.");
}

TEST(PrepareRun, KeepsBothPathsWholeAndSplitsOnlyTheParameters) {
  fixture::TempDir dir;
  // The blank here and the apostrophe below would split a path or open a quote if the whole joined
  // line went through the word splitter.
  const std::string bin = dir.Mkdir("my bin");
  dir.Write("my bin/QB.EXE", "");
  const std::string home = dir.Mkdir("it's home") + "/";

  const auto run = PrepareRun({bin + "/qb.exe", " -x 'a b'", false, home}, dir.path());
  ASSERT_TRUE(run.ok()) << run.failure().message;
  ASSERT_TRUE(run->has_value());
  const zup::RunCommand& c = **run;
  EXPECT_EQ(c.commandLine, bin + "/qb.exe /run " + home + "zuptemp.$$$ -x 'a b'");
  EXPECT_EQ(c.words.program, bin + "/QB.EXE");  // found without regard to case
  EXPECT_EQ(c.words.arguments,
            (std::vector<std::string>{"/run", home + "zuptemp.$$$", "-x", "a b"}));

  // Parameters appended without a blank continue the file's word.
  const auto glued = PrepareRun({bin + "/qb.exe", "/L qb.qlb", true, home}, dir.path());
  ASSERT_TRUE(glued.ok());
  EXPECT_EQ((*glued)->words.arguments,
            (std::vector<std::string>{home + "zuptemp.$$$/L", "qb.qlb"}));
}

TEST(PrepareRun, RefusesAnOverlongLineAndUnfinishedParameters) {
  fixture::TempDir dir;
  // The program exists here, so neither refusal can come from a missing file.
  const std::string qb = dir.Write("qb", "");
  EXPECT_FALSE(PrepareRun({qb, std::string(300, 'x'), false, "/h/"}, dir.path()).ok());
  EXPECT_FALSE(PrepareRun({qb, " 'open", false, "/h/"}, dir.path()).ok());
}

}  // namespace
