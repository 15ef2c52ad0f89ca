// A packet cut short or grown by another program while zup reads it: each
// reader ends with its result or a failure, never killed by a signal (a
// mapped page that vanished raised SIGBUS).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/zup_runner.h"
#include "support/fixtures.h"

namespace {

using fixture::Snip;
using zuptest::RunZup;
using zuptest::ZupRun;

// About 13 MB: 2,000 snippets of 60 lines of 100 bytes, the last one of
// 40,000 lines, so that show and postit read for a while too.
const fixture::Packet& Big() {
  static const fixture::Packet p = [] {
    std::vector<Snip> snips(2000);
    for (std::size_t i = 0; i < snips.size(); ++i) {
      snips[i].subject = "Snippet " + std::to_string(i + 1);
      snips[i].lines.assign(60,
                            "PRINT \"" + std::string(90, 'a' + static_cast<char>(i % 26)) + "\"");
    }
    snips.back().lines.assign(40000, "DATA " + std::string(95, 'z'));
    return fixture::Build(snips);
  }();
  return p;
}

}  // namespace

TEST(ZupChanged, APacketCutShortOrGrownUnderEachReaderNeverKillsIt) {
  fixture::TempDir dir;
  dir.Mkdir("config");
  const std::string work = dir.Mkdir("work");
  const fixture::Packet& p = Big();
  dir.Write("work/BIG.IDX", p.idx);
  const std::string last = std::to_string(p.headerPos.size());
  const std::vector<std::vector<std::string>> readers = {
      {"list", "BIG"},  {"show", "BIG", last},   {"search", "--text", "nowhere to be found"},
      {"check", "BIG"}, {"postit", "BIG", last}, {"html", "BIG"},
  };
  // What each reader ends with on the packet left alone.
  dir.Write("work/BIG.ZUP", p.zup);
  std::vector<ZupRun> alone;
  for (const std::vector<std::string>& args : readers)
    alone.push_back(RunZup(args, work, dir.At("config")));
  std::mt19937 rng(16);
  int changed = 0;
  for (int run = 0; run < 160; ++run) {
    const std::vector<std::string>& args = readers[static_cast<std::size_t>(run) % readers.size()];
    dir.Write("work/BIG.ZUP", p.zup);
    const auto delay = std::chrono::microseconds(rng() % 12000);
    const auto cutTo = static_cast<off_t>(rng() % p.zup.size());
    // Every other round of the readers the packet grows instead.
    const bool grow = run / static_cast<int>(readers.size()) % 2 == 1;
    std::thread cutter([&] {
      std::this_thread::sleep_for(delay);
      if (grow) {
        std::ofstream(dir.At("work/BIG.ZUP"), std::ios::binary | std::ios::app)
            << std::string(1 << 20, 'x');
      } else {
        ASSERT_EQ(::truncate(dir.At("work/BIG.ZUP").c_str(), cutTo), 0);
      }
    });
    const ZupRun r = RunZup(args, work, dir.At("config"));
    cutter.join();
    ASSERT_EQ(r.signal, 0) << args[0] << " run " << run << " died: " << r.err;
    // Bytes added behind the packet are not read: the result is the one
    // of the packet before (check alone may meet them, as bytes of no
    // snippet).
    if (grow && args[0] != "check") {
      const ZupRun& before = alone[static_cast<std::size_t>(run) % readers.size()];
      EXPECT_EQ(r.status, before.status) << args[0] << " run " << run << ": " << r.err;
      EXPECT_EQ(r.out, before.out) << args[0] << " run " << run;
    }
    ASSERT_FALSE(r.timedOut) << args[0] << " run " << run;
    // Done, or failed with a message (check's defects of the cut packet go
    // to its output).
    EXPECT_TRUE(r.status == 0 || (r.status == 1 && !(r.err + r.out).empty()))
        << args[0] << " run " << run << ": " << r.status << " " << r.err;
    if (r.err.find("BIG.ZUP changed while it was being read.") != std::string::npos) ++changed;
  }
  std::printf("%d of 160 reads ended with \"BIG.ZUP changed while it was being read.\"\n", changed);
}
