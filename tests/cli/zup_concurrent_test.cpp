// Writers started at once on one folder take turns: every one succeeds, the
// pair holds exactly what they leave (the snippets, each under its own
// subject), and nothing is left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/zup_runner.h"
#include "core/records.h"
#include "core/text.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using fixture::Snip;
using zuptest::RunZup;
using zuptest::ZupRun;

std::vector<Snip> Snippets(int n, const std::string& stem) {
  std::vector<Snip> out(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    out[static_cast<std::size_t>(i)].subject = stem + std::to_string(i + 1);
    out[static_cast<std::size_t>(i)].lines = {"PRINT " + std::to_string(i), "END"};
  }
  return out;
}

std::vector<std::string> Add(const std::string& packet, int i) {
  return {"add",
          packet,
          "SRC.BAS",
          "--extract-name",
          "X.BAS",
          "--subject",
          "Added " + std::to_string(i),
          "--author",
          "Racer"};
}

struct Race {
  std::string name;
  std::function<void(const fixture::TempDir&)> setup;
  std::vector<std::vector<std::string>> runs;  // started at once
  std::map<std::string, int> snippets;         // packet -> snippets after
  std::multiset<std::string> subjects;         // of all its packets after, in any order
};

std::multiset<std::string> Subjects(const std::string& stem, int first, int last,
                                    std::multiset<std::string> more = {}) {
  for (int i = first; i <= last; ++i) more.insert(stem + std::to_string(i));
  return more;
}

std::vector<std::vector<std::string>> Times(int n,
                                            const std::function<std::vector<std::string>(int)>& f) {
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < n; ++i) out.push_back(f(i));
  return out;
}

std::vector<std::vector<std::string>> Mixed(std::vector<std::vector<std::string>> a,
                                            const std::vector<std::vector<std::string>>& b) {
  std::vector<std::vector<std::string>> out;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i < a.size()) out.push_back(a[i]);
    if (i < b.size()) out.push_back(b[i]);
  }
  return out;
}

const std::vector<Race>& Races() {
  static const std::vector<Race> races = {
      {"AddsIntoANewPacket",
       [](auto&) {},
       Times(30, [](int i) { return Add("NEW", i); }),
       {{"NEW.ZUP", 30}},
       Subjects("Added ", 0, 29)},
      {"AddsIntoAnExistingPacket",
       [](auto& d) { fixture::WritePacket(d, "work/CONC.ZUP", Snippets(2, "Old ")); },
       Times(30, [](int i) { return Add("CONC", i); }),
       {{"CONC.ZUP", 32}},
       Subjects("Added ", 0, 29, Subjects("Old ", 1, 2))},
      {"DeletesRacingAdds",
       [](auto& d) { fixture::WritePacket(d, "work/CONC.ZUP", Snippets(12, "Old ")); },
       Mixed(Times(10,
                   [](int) {
                     return std::vector<std::string>{"delete", "CONC.ZUP", "1"};
                   }),
             Times(10, [](int i) { return Add("CONC", i); })),
       {{"CONC.ZUP", 12}},
       Subjects("Added ", 0, 9, Subjects("Old ", 11, 12))},
      {"MovesInBothDirections",
       [](auto& d) {
         fixture::WritePacket(d, "work/LEFT.ZUP", Snippets(10, "Left "));
         fixture::WritePacket(d, "work/RIGHT.ZUP", Snippets(10, "Right "));
       },
       Mixed(Times(10,
                   [](int) {
                     return std::vector<std::string>{"move", "LEFT.ZUP", "1", "RIGHT"};
                   }),
             Times(10,
                   [](int) {
                     return std::vector<std::string>{"move", "RIGHT.ZUP", "1", "LEFT"};
                   })),
       {{"LEFT.ZUP", 10}, {"RIGHT.ZUP", 10}},
       Subjects("Left ", 1, 10, Subjects("Right ", 1, 10))},
      {"AnInstallationRacingAdds",
       [](auto& d) { fixture::WritePacket(d, "work/CONC.ZUP", Snippets(2, "Old ")); },
       Mixed({{"install", "../INBOX.CDE", "--keep", "--no-duplicate-check"}},
             Times(10, [](int i) { return Add("CONC", i); })),
       {{"CONC.ZUP", 2 + 3 + 10}},
       Subjects("Added ", 0, 9, Subjects("Bundled ", 1, 3, Subjects("Old ", 1, 2)))},
      {"EditsRacingDeletes",
       [](auto& d) { fixture::WritePacket(d, "work/CONC.ZUP", Snippets(12, "Old ")); },
       Mixed(Times(10,
                   [](int i) {
                     return std::vector<std::string>{"edit", "CONC.ZUP", "1", "--author",
                                                     "Editor " + std::to_string(i)};
                   }),
             Times(10,
                   [](int) {
                     return std::vector<std::string>{"delete", "CONC.ZUP", "1"};
                   })),
       {{"CONC.ZUP", 2}},
       Subjects("Old ", 11, 12)},
  };
  return races;
}

void PrintTo(const Race& r, std::ostream* os) {
  *os << r.name;
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> out;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    out.insert(e.path().filename().string());
  return out;
}

class ZupConcurrent : public ::testing::TestWithParam<Race> {};

TEST_P(ZupConcurrent, EveryWriterSucceedsInItsTurnAndThePairIsWhole) {
  const Race& race = GetParam();
  fixture::TempDir dir;
  const std::string work = dir.Mkdir("work");
  dir.Write("work/SRC.BAS", "PRINT \"raced\"\r\nEND\r\n");
  {
    // A bundle of three snippets for CONC.ZUP.
    fixture::TempDir b;
    b.Mkdir("w");
    fixture::WritePacket(b, "w/CONC.ZUP", Snippets(3, "Bundled "));
    ASSERT_EQ(RunZup({"bundle", "INBOX", "CONC.ZUP"}, b.At("w"), b.At("c")).status, 0);
    dir.Write("INBOX.CDE", b.Read("w/INBOX.CDE"));
    dir.Write("INBOX.UPD", b.Read("w/INBOX.UPD"));
  }
  race.setup(dir);
  std::vector<ZupRun> results(race.runs.size());
  std::vector<std::thread> started;
  for (std::size_t i = 0; i < race.runs.size(); ++i)
    started.emplace_back([&, i] { results[i] = RunZup(race.runs[i], work, dir.At("config")); });
  for (std::thread& t : started) t.join();
  for (std::size_t i = 0; i < results.size(); ++i) {
    std::string cmd;
    for (const std::string& a : race.runs[i]) cmd += a + " ";
    EXPECT_EQ(results[i].status, 0) << race.name << ": zup " << cmd << "\n" << results[i].err;
  }

  std::set<std::string> expected{"SRC.BAS"};
  std::multiset<std::string> subjects;
  for (const auto& [packet, count] : race.snippets) {
    const std::string stem = packet.substr(0, packet.size() - 4);
    expected.insert(packet);
    expected.insert(stem + ".IDX");
    const std::string index = dir.Read("work/" + stem + ".IDX");
    EXPECT_EQ(index.size(), static_cast<std::size_t>(count) * 78) << race.name << " " << packet;
    for (std::size_t at = 0; at + 78 <= index.size(); at += 78)
      subjects.emplace(zup::TrimTrailingBlanks(
          zup::GetField(std::string_view(index).substr(at, 78), zup::index_entry::Subject)));
    const ZupRun check = RunZup({"check", packet}, work, dir.At("config"));
    EXPECT_EQ(check.status, 0) << race.name << "\n" << check.out << check.err;
    EXPECT_EQ(check.out, "") << race.name;
  }
  // An edit that kept a stale subject writes it into another snippet.
  EXPECT_EQ(subjects, race.subjects) << race.name;
  EXPECT_EQ(Names(work), expected) << race.name << ": a file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Table, ZupConcurrent, ::testing::ValuesIn(Races()),
                         [](const ::testing::TestParamInfo<Race>& param) {
                           return param.param.name;
                         });

}  // namespace
