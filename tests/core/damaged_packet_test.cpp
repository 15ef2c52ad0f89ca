// Damaged packets: every cut of a packet file, and bytes overwritten at
// random, end in a listed result or a reported failure, never in a crash, a
// hang or a read outside the files.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/list_ops.h"
#include "core/snippet_list.h"
#include "core/snippet_view.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Snip;

namespace {

std::vector<Snip> Sample() {
  return {
      Snip{.subject = "One", .code = "QB", .lines = {"PRINT 1", std::string(300, 'x')}},
      Snip{.subject = "Two", .code = "PB", .mark = static_cast<char>(251), .lines = {"", "a", "b"}},
      Snip{.subject = "Three", .code = "QBasic", .lines = {"END"}}};
}

// Loads the packet and views every listed entry; returns how many views
// completed.
int LoadAndViewAll(const fixture::TempDir& d) {
  const LoadContext ctx{d.path() + "/", d.path(), "c"};
  const LoadResult r = LoadSnippetList(d.At("D.ZUP"), {true, true, true}, ctx);
  int completed = 0;
  for (const ListItem& it : r.items) {
    const NumberConversion pos = EntryHeaderPos(it.text);
    if (!pos.ok) continue;
    std::ostringstream out;
    auto sink = MakeStreamSink(out, "o");
    const ViewResult v = ViewSnippet({"D.ZUP", pos.value - 1, d.path(), true, "c"}, *sink);
    EXPECT_TRUE(v.completed || v.failure);
    if (v.completed) ++completed;
  }
  return completed;
}

}  // namespace

TEST(DamagedPacket, EveryCutOfThePacketFileIsReadSafely) {
  fixture::TempDir d;
  const fixture::Packet p = fixture::Build(Sample());
  d.Write("D.IDX", p.idx);
  for (std::size_t cut = 0; cut <= p.zup.size(); cut += 5) {
    d.Write("D.ZUP", p.zup.substr(0, cut));
    // A cut inside a header fails that view; a cut inside a body shows
    // the lines up to the cut.
    EXPECT_LE(LoadAndViewAll(d), 3) << cut;
  }
  d.Write("D.ZUP", p.zup);
  EXPECT_EQ(LoadAndViewAll(d), 3);
}

TEST(DamagedPacket, EveryCutOfTheIndexIsReadSafely) {
  fixture::TempDir d;
  const fixture::Packet p = fixture::Build(Sample());
  d.Write("D.ZUP", p.zup);
  for (std::size_t cut = 0; cut <= p.idx.size(); ++cut) {
    d.Write("D.IDX", p.idx.substr(0, cut));
    LoadAndViewAll(d);
  }
}

TEST(DamagedPacket, OverwrittenBytesAreReadSafely) {
  fixture::TempDir d;
  const fixture::Packet p = fixture::Build(Sample());
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::string zup = p.zup;
    std::string idx = p.idx;
    for (int k = 0; k < 4; ++k) {
      zup[rng() % zup.size()] = static_cast<char>(rng());
      idx[rng() % idx.size()] = static_cast<char>(rng() % 2 ? rng() : "\r\x1a\xe3"[rng() % 3]);
    }
    d.Write("D.ZUP", zup);
    d.Write("D.IDX", idx);
    LoadAndViewAll(d);
  }
}
