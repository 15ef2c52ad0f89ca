#include <gtest/gtest.h>

#include <functional>

#include "ops/packet_check.h"
#include "support/fixtures.h"
#include "support/test_sources.h"

using namespace zup;
using fixture::Snip;

namespace {

// Built, these take 169, 167 and 171 bytes, so they start at bytes 1, 170 and 337 of 507, and the
// index has 3 * 78 = 234 bytes. The numbers in the expected texts rest on this, so changing a line
// here changes them.
std::vector<Snip> Three() {
  return {Snip{.subject = "One", .lines = {"a", "b"}}, Snip{.subject = "Two", .lines = {"c"}},
          Snip{.subject = "Three", .lines = {"d", "e", "f"}}};
}

std::vector<std::string> Check(const fixture::TempDir& d) {
  std::vector<std::string> texts;
  for (const PacketDefect& x : CheckPacket("P.ZUP", d.path())) texts.push_back(x.text);
  return texts;
}

}  // namespace

TEST(CheckPacket, ASoundPacketHasNoDefect) {
  fixture::TempDir d;
  // Written under lower-case names while Check asks for P.ZUP, so finding the pair must not depend
  // on letter case.
  fixture::WritePacket(d, "p.zup", Three(), "p.idx");
  EXPECT_TRUE(Check(d).empty());
}

TEST(CheckPacket, EachDamageIsReportedWithItsEvidence) {
  struct Case {
    const char* what;
    // Changes the snippets before the packet is built, for instance a position that goes into the
    // index or a count that goes into the header. Empty means no change.
    std::function<void(std::vector<Snip>&)> snips;
    // Changes the finished bytes. Offsets count from 0: idx[78 + 16] is the first letter of entry
    // 2's subject, and idx[20] is column 21 of entry 1.
    std::function<void(fixture::Packet&)> bytes;
    // One damage can give several texts: a snippet that cannot be located or measured also leaves
    // its bytes unclaimed, as with bytes 170 to 336 for the position "17x".
    std::vector<std::string> defects;
  } cases[] = {
      {"index with a partial entry",
       {},
       [](fixture::Packet& p) { p.idx += "xyz"; },
       {"the index is 237 bytes long, not a multiple of 78 (3 bytes past the last whole entry)"}},
      {"position that does not convert",
       [](auto& s) { s[1].indexPos = "17x"; },
       {},
       {"entry 2: the header position \"17x       \" does not convert (column 3)",
        "bytes 170 to 336 belong to no snippet"}},
      {"position past the end",
       [](auto& s) { s[2].indexPos = "9999"; },
       {},
       {"entry 3: the header at 9999 lies outside the packet (507 bytes)",
        "bytes 337 to 507 belong to no snippet"}},
      {"unfinished line count",
       [](auto& s) { s[2].headerCount = "NYBC"; },
       {},
       {"entry 3: the header's line count is unfinished (\"NYBC\")",
        "entry 3: the index's line count \"3\" differs from the header's \"NYBC\"",
        "bytes 337 to 507 belong to no snippet"}},
      {"body shorter than its count",
       [](auto& s) { s[2].headerCount = "5"; },
       {},
       {"entry 3: the index's line count \"3\" differs from the header's \"5\"",
        "entry 3: the body ends with the packet after 3 of 5 lines"}},
      {"index copy that differs",
       {},
       [](fixture::Packet& p) { p.idx[78 + 16] = 't'; },
       {"entry 2: the index's subject \"two\" differs from the header's \"Two\""}},
      {"two entries on one snippet",
       {},
       [](fixture::Packet& p) { p.idx.replace(78 + 1, 10, fixture::Pad("1", 10)); },
       {"entry 2: the index's line count \"1\" differs from the header's \"2\"",
        "entry 2: the index's subject \"Two\" differs from the header's \"One\"",
        "entries 1 and 2 overlap from byte 1", "bytes 170 to 336 belong to no snippet"}},
      {"bytes after the last snippet",
       {},
       [](fixture::Packet& p) { p.zup += "junk"; },
       {"bytes 508 to 511 belong to no snippet"}},
      {"carriage return in an entry",
       {},
       [](fixture::Packet& p) { p.idx[20] = '\r'; },
       {"entry 1: column 21 holds the byte 13, which ends the entry for a reader",
        "entry 1: the index's subject \"One \r\" differs from the header's \"One\""}},
  };
  for (Case& c : cases) {
    fixture::TempDir d;
    // A fresh copy for each case, so that one case's damage does not reach the next.
    std::vector<Snip> snips = Three();
    if (c.snips) c.snips(snips);
    fixture::Packet p = fixture::Build(snips);
    if (c.bytes) c.bytes(p);
    d.Write("P.ZUP", p.zup);
    d.Write("P.IDX", p.idx);
    const std::vector<std::string> got = Check(d);
    EXPECT_EQ(got, c.defects) << c.what;
  }
}

TEST(CheckPacket, MissingIndex) {
  fixture::TempDir d;
  d.Write("P.ZUP", "x");
  // The missing index is the sole report, although the packet's single byte is no valid snippet
  // either.
  EXPECT_EQ(Check(d), std::vector<std::string>{"the index P.idx is missing or unreadable"});
}

TEST(CheckPacket, AReadErrorIsAFailureNotADefect) {
  const fixture::Packet p = fixture::Build(Three());
  // The failing offsets lie inside the data: 100 of 234 index bytes, then 200 of 507 packet bytes,
  // which is within the second snippet.
  for (const bool indexFails : {true, false}) {
    fixture::TestSource idx(p.idx, "P.IDX", indexFails ? 100 : fixture::TestSource::kNever);
    fixture::TestSource zup(p.zup, "P.ZUP", indexFails ? fixture::TestSource::kNever : 200);
    std::vector<std::string> defects;
    const Status s = CheckPacket(zup, idx, [&](PacketDefect&& d) { defects.push_back(d.text); });
    ASSERT_FALSE(s.ok()) << indexFails;
    EXPECT_EQ(s.failure().message, std::string("Cannot read file \"") +
                                       (indexFails ? "P.IDX" : "P.ZUP") +
                                       "\". Input/output error.");
    EXPECT_TRUE(defects.empty()) << indexFails;
  }
  // The same bytes without a failing offset pass, so the failures above come from the read error
  // alone.
  fixture::TestSource idx(p.idx, "P.IDX");
  fixture::TestSource zup(p.zup, "P.ZUP");
  int n = 0;
  EXPECT_TRUE(CheckPacket(zup, idx, [&](PacketDefect&&) { ++n; }).ok());
  EXPECT_EQ(n, 0);
}

TEST(CheckPacket, PastAHundredOfAKindOneLineCountsTheRest) {
  // 250 entries whose headers lie outside the packet, then every entry's
  // copies differing too (a kind of their own, bounded on its own).
  const fixture::Packet p = fixture::Build(Three());
  std::string idx = p.idx;
  std::string outside = p.idx.substr(0, 78);
  outside.replace(1, 10, fixture::Pad("999999", 10));
  for (int i = 0; i < 250; ++i) idx += outside;
  std::string differs = p.idx.substr(0, 78);
  differs.replace(20, 5, "Other");
  for (int i = 0; i < 120; ++i) idx += differs;
  for (const bool all : {false, true}) {
    MemorySource zupSource(p.zup, "P.ZUP"), idxSource(idx, "P.IDX");
    std::vector<std::string> defects;
    ASSERT_TRUE(CheckPacket(
                    zupSource, idxSource, [&](PacketDefect&& d) { defects.push_back(d.text); },
                    CheckOptions{all})
                    .ok());
    std::size_t outsideLines = 0, differLines = 0;
    for (const std::string& d : defects) {
      outsideLines += d.find("lies outside the packet") != std::string::npos;
      differLines += d.find("differs from the header's") != std::string::npos;
    }
    EXPECT_EQ(outsideLines, all ? 250u : 100u) << all;
    EXPECT_EQ(differLines, all ? 120u : 100u) << all;
    // The counts come last, one for each kind past a hundred (the entries
    // at header 1 also overlap the first snippet).
    const std::vector<std::string> counts{
        "and 150 more headers outside the packet (--all lists every one)",
        "and 20 more index copies that differ from their headers (--all lists every one)",
        "and 20 more overlapping entries (--all lists every one)"};
    if (all) {
      EXPECT_EQ(defects.back().rfind("and ", 0), std::string::npos);
    } else {
      ASSERT_GE(defects.size(), 3u);
      EXPECT_EQ(std::vector<std::string>(defects.end() - 3, defects.end()), counts);
    }
  }
}

TEST(CheckPacket, AnIndexOfZeroBytesFromSomeEntryOnIsToldOnce) {
  const fixture::Packet p = fixture::Build(Three());
  const std::string zeros(78 * 1000, '\0');
  const std::string zeroEntry(78, '\0');
  struct Case {
    std::string idx;
    std::vector<std::string> defects;
  } cases[] = {
      {p.idx + zeros, {"the index holds only zero bytes from entry 4 on"}},
      {zeros,
       {"the index holds only zero bytes from entry 1 on",
        "bytes 1 to " + std::to_string(p.zup.size()) + " belong to no snippet"}},
      // A zero entry with others after it is told as it is.
      {p.idx.substr(0, 156) + zeroEntry + p.idx.substr(156),
       {"entry 3: the header position \"" + std::string(10, '\0') +
        "\" does not convert (column 1)"}},
  };
  for (const Case& c : cases) {
    MemorySource zupSource(p.zup, "P.ZUP"), idxSource(c.idx, "P.IDX");
    std::vector<std::string> defects;
    ASSERT_TRUE(CheckPacket(zupSource, idxSource, [&](PacketDefect&& d) {
                  defects.push_back(d.text);
                }).ok());
    EXPECT_EQ(defects, c.defects);
  }
}

TEST(CheckPackets, ParallelWorkersHandOnWhatOneWorkerWould) {
  // Sound and damaged packets, a missing index and a long body among them.
  fixture::TempDir d;
  std::vector<std::string> paths;
  for (int k = 0; k < 12; ++k) {
    std::vector<Snip> snips = Three();
    if (k % 3 == 1) snips[2].headerCount = "5";
    if (k == 5) snips[0].lines.assign(30000, "PRINT \"a line of a long body\"");
    fixture::Packet p = fixture::Build(snips);
    if (k % 4 == 2) p.zup += "junk";
    const std::string name = "P" + std::to_string(k);
    d.Write(name + ".ZUP", p.zup);
    if (k != 7) d.Write(name + ".IDX", p.idx);
    paths.push_back(name + ".ZUP");
  }
  auto run = [&](unsigned jobs) {
    std::vector<std::string> out;
    CheckPackets(
        paths, d.path(), jobs,
        [&](std::size_t i, PacketDefect&& x) { out.push_back(paths[i] + ": " + x.text); },
        [&](std::size_t i, const Failure& f) { out.push_back(paths[i] + "! " + f.message); });
    return out;
  };
  const std::vector<std::string> one = run(1);
  EXPECT_EQ(one.size(), 10u);
  EXPECT_EQ(one[0],
            "P1.ZUP: entry 3: the index's line count \"3\" differs from the header's \"5\"");
  for (unsigned jobs : {2u, 5u, 0u}) EXPECT_EQ(run(jobs), one) << jobs << " workers";
}
