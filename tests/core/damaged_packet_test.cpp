// Damaged packets, read in memory: every cut of a packet file and of its
// index ends in the result or the failure that the damage calls for, and
// bytes overwritten at random end in a listed result or a reported failure,
// never in a crash, a hang or a read outside the bytes.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/list_ops.h"
#include "core/records.h"
#include "core/snippet_list.h"
#include "core/snippet_view.h"
#include "support/fixtures.h"
#include "support/test_sources.h"

using namespace zup;
using fixture::Snip;

namespace {

constexpr std::size_t kHeader = 165;
const char kSep = static_cast<char>(227);

std::vector<Snip> Sample() {
  return {
      Snip{.subject = "One", .code = "QB", .lines = {"PRINT 1", std::string(300, 'x')}},
      Snip{.subject = "Two", .code = "PB", .mark = static_cast<char>(251), .lines = {"", "a", "b"}},
      Snip{.subject = "Three", .code = "QBasic", .lines = {"END"}}};
}

struct Loaded {
  std::vector<ListItem> items;
  LoadStatus status;
};

Loaded Load(const std::string& idx, const std::string& zup, bool extras = true) {
  MemorySource records(idx, "D.IDX");
  MemorySource packet(zup, "D.ZUP");
  Loaded l;
  l.status = LoadRecords({records, false, &packet, {}}, {extras, true, true},
                         [&l](ListItem&& it) { l.items.push_back(std::move(it)); });
  return l;
}

struct Viewed {
  ViewResult result;
  std::string text;
};

Viewed View(const std::string& zup, long headerPos0) {
  MemorySource packet(zup, "D.ZUP");
  std::ostringstream out;
  auto sink = MakeStreamSink(out, "o");
  Viewed v;
  v.result = ViewSnippet(packet, {"D.ZUP", headerPos0, "", true, "c"}, *sink);
  v.text = out.str();
  return v;
}

// The body lines a view shows of a body cut at `end`: each whole line, then
// what is left of a cut line, each ended with CR LF.
std::string BodyText(const std::string& zup, std::size_t from, std::size_t end, std::size_t lines) {
  std::string out, line;
  std::size_t n = 0;
  for (std::size_t i = from; i < end && n < lines; ++i) {
    if (zup[i] == kSep) {
      out += line + "\r\n";
      line.clear();
      ++n;
    } else {
      line += zup[i];
    }
  }
  if (n < lines && !line.empty()) out += line + "\r\n";
  return out;
}

}  // namespace

TEST(DamagedPacket, EveryCutOfThePacketFileGivesWhatTheCutLeaves) {
  const std::vector<Snip> snips = Sample();
  const fixture::Packet p = fixture::Build(snips);
  // The comment block has the same length for every snippet of the packet.
  const std::string full = View(p.zup, 0).text;
  const std::size_t comment = full.size() - BodyText(p.zup, kHeader, p.zup.size(), 2).size();
  for (std::size_t cut = 0; cut <= p.zup.size(); ++cut) {
    const std::string zup = p.zup.substr(0, cut);
    // The load lists the snippets whose headers are whole and stops, with
    // the framework's error, at the first that is not.
    std::size_t whole = 0;
    while (whole < snips.size() &&
           static_cast<std::size_t>(p.headerPos[whole]) - 1 + kHeader <= cut)
      ++whole;
    const Loaded l = Load(p.idx, zup);
    EXPECT_EQ(l.items.size(), whole) << cut;
    EXPECT_EQ(l.status.completed, whole == snips.size()) << cut;
    if (whole < snips.size()) {
      ASSERT_TRUE(l.status.failure) << cut;
      EXPECT_EQ(l.status.failure->message, "Read beyond end of file \"D.ZUP\" (index entry " +
                                               std::to_string(whole + 1) + ").");
    }
    // Each view: a cut header is the inaccessible-file warning; a cut body
    // shows the lines up to the cut.
    for (std::size_t i = 0; i < snips.size(); ++i) {
      const auto at = static_cast<std::size_t>(p.headerPos[i] - 1);
      const Viewed v = View(zup, static_cast<long>(at));
      if (at + kHeader > cut) {
        ASSERT_TRUE(v.result.failure) << cut << " snippet " << i;
        EXPECT_EQ(v.result.failure->message.substr(0, 36), "An error has occurred which could be");
        EXPECT_FALSE(v.result.headerRead);
        EXPECT_TRUE(v.text.empty());
        continue;
      }
      EXPECT_TRUE(v.result.completed) << cut << " snippet " << i;
      EXPECT_EQ(v.text.substr(comment), BodyText(zup, at + kHeader, cut, snips[i].lines.size()))
          << cut << " snippet " << i;
    }
  }
}

TEST(DamagedPacket, EveryCutOfTheIndexListsItsRecordsOrStopsAtTheCutOne) {
  const fixture::Packet p = fixture::Build(Sample());
  for (std::size_t cut = 0; cut <= p.idx.size(); ++cut) {
    const std::string idx = p.idx.substr(0, cut);
    const std::size_t records = (cut + 77) / 78;
    // Without headers every record is listed, the short last one too.
    const Loaded plain = Load(idx, p.zup, false);
    EXPECT_TRUE(plain.status.completed) << cut;
    EXPECT_EQ(plain.items.size(), records) << cut;
    for (const ListItem& it : plain.items) EXPECT_EQ(it.text.size(), 99u);

    // With headers, the short record's position decides: none left is
    // "Error: 1"; a prefix of its digits that still points at a whole
    // header lists it; one that points past the end is the framework's error.
    const Loaded l = Load(idx, p.zup);
    const std::size_t last = cut % 78;
    if (last == 0) {
      EXPECT_TRUE(l.status.completed) << cut;
      EXPECT_EQ(l.items.size(), records) << cut;
      continue;
    }
    const std::string digits(TrimTrailingBlanks(idx.substr(cut - last).substr(1, 10)));
    if (digits.empty()) {
      ASSERT_TRUE(l.status.failure) << cut;
      EXPECT_EQ(l.status.failure->message, "Error: 1") << cut;
      EXPECT_EQ(l.items.size(), records - 1) << cut;
    } else if (std::stoul(digits) - 1 + kHeader <= p.zup.size()) {
      EXPECT_TRUE(l.status.completed) << cut;
      EXPECT_EQ(l.items.size(), records) << cut;
    } else {
      ASSERT_TRUE(l.status.failure) << cut;
      EXPECT_EQ(l.status.failure->message.substr(0, 23), "Read beyond end of file") << cut;
      EXPECT_EQ(l.items.size(), records - 1) << cut;
    }
  }
}

TEST(DamagedPacket, OverwrittenBytesEndInAListOrAReportedFailure) {
  const fixture::Packet p = fixture::Build(Sample());
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    std::string zup = p.zup;
    std::string idx = p.idx;
    for (int k = 0; k < 4; ++k) {
      zup[rng() % zup.size()] = static_cast<char>(rng());
      idx[rng() % idx.size()] = static_cast<char>(rng() % 2 ? rng() : "\r\x1a\xe3"[rng() % 3]);
    }
    const Loaded l = Load(idx, zup);
    EXPECT_NE(l.status.completed, l.status.failure.has_value()) << round;
    for (const ListItem& it : l.items) {
      EXPECT_EQ(it.text.size(), 99u);
      const NumberConversion pos = EntryHeaderPos(it.text);
      if (!pos.ok) continue;
      const Viewed v = View(zup, pos.value - 1);
      EXPECT_NE(v.result.completed, v.result.failure.has_value()) << round;
    }
  }
}

TEST(DamagedPacket, WholeFilesAndBlockReadsListAlike) {
  // Files in memory are read whole, each header position read once ahead of
  // its entry; other sources are read block by block. Carriage returns and
  // byte 26 put in the index cut and shift its records, and both ways must
  // still list the same entries and end alike.
  std::vector<Snip> snips;
  for (int i = 0; i < 20; ++i)
    snips.push_back(Snip{.subject = "S" + std::to_string(i), .code = i % 3 ? "QB" : "PB"});
  const fixture::Packet p = fixture::Build(snips);
  std::mt19937 rng(11);
  for (int round = 0; round < 500; ++round) {
    std::string idx = p.idx;
    for (int k = 0; k < 3; ++k) {
      const std::size_t at = rng() % idx.size();
      const char byte = "\r\r\x1a"[rng() % 3];
      if (rng() % 2)
        idx[at] = byte;
      else
        idx.insert(at, 1, byte);
    }
    const Loaded whole = Load(idx, p.zup);
    fixture::TestSource records(idx, "D.IDX"), packet(p.zup, "D.ZUP");
    Loaded blocks;
    blocks.status =
        LoadRecords({records, false, &packet, {}}, {true, true, true},
                    [&blocks](ListItem&& it) { blocks.items.push_back(std::move(it)); });
    EXPECT_EQ(whole.items, blocks.items) << round;
    EXPECT_EQ(whole.status.completed, blocks.status.completed) << round;
    ASSERT_EQ(whole.status.failure.has_value(), blocks.status.failure.has_value()) << round;
    if (whole.status.failure) {
      EXPECT_EQ(whole.status.failure->message, blocks.status.failure->message) << round;
      EXPECT_EQ(whole.status.failure->detail, blocks.status.failure->detail) << round;
    }
  }
}
