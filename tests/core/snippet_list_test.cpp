#include <gtest/gtest.h>

#include "core/snippet_list.h"
#include "support/fixtures.h"
#include "support/test_sources.h"

using namespace zup;
using fixture::Pad;
using fixture::Snip;
using fixture::TestSource;

namespace {

// The entry as it must read, composed from its parts independently.
std::string Entry(int seq, std::string_view subject, std::string_view author,
                  std::string_view lines, std::string_view flags, std::string_view packet,
                  int recordNo, std::string_view pos) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04d", seq);
  // The text is 99 characters long. flags goes in unpadded and must therefore be three characters.
  return std::string(buf) + Pad(subject, 31) + Pad(author, 31) + Pad(lines, 4) +
         std::string(flags) + Pad(packet, 12) + Pad(std::to_string(recordNo), 4) + Pad(pos, 10);
}

struct Loaded {
  fixture::TempDir dir;
  LoadResult r;
};

// The last field is the contact that appears at the end of the failure messages.
LoadContext Ctx(const fixture::TempDir& d) {
  return {d.path() + "/", d.path(), "me@x"};
}

// Covers the cases the loader must tell apart. "QBasic PDS" sets the first two flags, "PB" the
// third, and "qb" none, since the match respects case. Mark 251 becomes the picture New, 175
// becomes Special, and the first snippet sets no mark.
std::vector<Snip> ThreeMarked() {
  Snip a{.subject = "HELLO World", .author = "Ann", .code = "QBasic PDS"};
  Snip b{.subject = "Second",
         .author = "Bob",
         .code = "PB",
         .mark = static_cast<char>(251),
         .lines = {"a", "b"}};
  Snip c{.subject = "Third", .author = "Cy", .code = "qb", .mark = static_cast<char>(175)};
  return {a, b, c};
}

}  // namespace

TEST(LoadSnippetList, ShowAllListsEveryRecordWithPicturesAndFlags) {
  fixture::TempDir d;
  const auto p = fixture::WritePacket(d, "MISC.ZUP", ThreeMarked());
  const LoadResult r = LoadSnippetList(d.At("MISC.ZUP"), {true, false, true}, Ctx(d));
  ASSERT_FALSE(r.failure);
  EXPECT_TRUE(r.completed);
  // Each item carries its record and header position as numbers.
  auto at = [](auto pos) { return NumberConversion{true, static_cast<std::int64_t>(pos), 0}; };
  auto entry = [&p](std::size_t i) { return p.idx.substr(i * 78, 78); };
  const std::vector<ListItem> expected{
      {Entry(1, "HELLO World", "Ann", "1", "110", "", 1, "1"), Picture::None, 1, at(1), "",
       entry(0)},
      {Entry(2, "Second", "Bob", "2", "001", "", 2, std::to_string(p.headerPos[1])), Picture::New,
       2, at(p.headerPos[1]), "", entry(1)},
      {Entry(3, "Third", "Cy", "1", "000", "", 3, std::to_string(p.headerPos[2])), Picture::Special,
       3, at(p.headerPos[2]), "", entry(2)},
  };
  EXPECT_EQ(r.items, expected);
}

TEST(LoadSnippetList, MarkedOnlyRenumbersAndKeepsRecordNumbers) {
  fixture::TempDir d;
  const auto p = fixture::WritePacket(d, "MISC.ZUP", ThreeMarked());
  const LoadResult r = LoadSnippetList(d.At("MISC.ZUP"), {false, true, false}, Ctx(d));
  ASSERT_EQ(r.items.size(), 2u);
  // The entry is number 1 in the list but still record 2 of the packet. Its flags are zero because
  // the extras are off.
  EXPECT_EQ(r.items[0].text,
            Entry(1, "Second", "Bob", "2", "000", "", 2, std::to_string(p.headerPos[1])));
  EXPECT_EQ(r.items[0].picture, Picture::New);
  EXPECT_EQ(r.items[1].text.substr(0, 4), "0002");
  EXPECT_EQ(r.items[1].text.substr(85, 4), "3   ");
  EXPECT_EQ(r.items[1].picture, Picture::Special);
}

TEST(LoadSnippetList, SubjectCaseKeepsTheFirstCharacter) {
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", ThreeMarked());
  const LoadResult r = LoadSnippetList(d.At("MISC.ZUP"), {false, true, true}, Ctx(d));
  EXPECT_EQ(r.items[0].text.substr(4, 31), Pad("Hello world", 31));
}

TEST(LoadSnippetList, SearchHitsNameTheirPacketsAndCarryNoPicture) {
  fixture::TempDir d;
  const auto a = fixture::WritePacket(d, "algor.zup", ThreeMarked(), "algor.idx");
  const auto b =
      fixture::WritePacket(d, "MISC.ZUP", {Snip{.subject = "Hit", .author = "Di", .code = "PBCC"}});
  // The first hit is the second index entry of the packet, cut out as bytes 78 to 155. The hit
  // names ALGOR.ZUP while the file on disk is algor.zup, so the name has to be found without
  // regard to case.
  d.Write("searched", fixture::Hit("ALGOR.ZUP", a.idx.substr(78, 78)) +
                          fixture::Hit("MISC.ZUP", b.idx.substr(0, 78)));
  const LoadResult r = LoadSnippetList("searched", {true, false, true}, Ctx(d));
  ASSERT_FALSE(r.failure) << r.failure->detail;
  ASSERT_EQ(r.items.size(), 2u);
  // The record number is the place in the hit file, here 1, and not the entry's place 2 in its own
  // packet.
  EXPECT_EQ(r.items[0].text,
            Entry(1, "Second", "Bob", "2", "001", "ALGOR.ZUP", 1, std::to_string(a.headerPos[1])));
  EXPECT_EQ(r.items[0].picture, Picture::None);
  EXPECT_EQ(r.items[1].text, Entry(2, "Hit", "Di", "1", "001", "MISC.ZUP", 2, "1"));
  // Hits have no picture, so a list of marked items alone is empty even though Bob's entry carries
  // a mark.
  EXPECT_TRUE(LoadSnippetList("searched", {true, false, false}, Ctx(d)).items.empty());
}

TEST(LoadSnippetList, ExtrasOffReadsNoHeaderAndLeavesFlagsZero) {
  fixture::TempDir d;
  auto snips = ThreeMarked();
  // A position that is no number does no harm while the headers stay unread; it is passed on into
  // the entry as it stands.
  snips[1].indexPos = "garbage";
  fixture::WritePacket(d, "MISC.ZUP", snips);
  const LoadResult r = LoadSnippetList(d.At("MISC.ZUP"), {false, false, true}, Ctx(d));
  ASSERT_EQ(r.items.size(), 3u);
  for (const auto& it : r.items) EXPECT_EQ(it.text.substr(70, 3), "000");
  EXPECT_EQ(r.items[1].text.substr(89), Pad("garbage", 10));
}

TEST(LoadSnippetList, Failures) {
  fixture::TempDir d;
  auto snips = ThreeMarked();
  // The "x" is the third character, which is the 3 in "Error: 3". The first record is already
  // listed by then, so one item remains.
  snips[1].indexPos = "12x";
  fixture::WritePacket(d, "MISC.ZUP", snips);
  d.Write("ONLY.ZUP", "");

  // A position that does not convert keeps what came before.
  const LoadResult bad = LoadSnippetList(d.At("MISC.ZUP"), {true, false, true}, Ctx(d));
  ASSERT_TRUE(bad.failure);
  EXPECT_EQ(bad.failure->message, "Error: 3");
  EXPECT_EQ(bad.failure->kind, MessageKind::Plain);
  EXPECT_EQ(bad.items.size(), 1u);
  EXPECT_FALSE(bad.completed);

  // The packet exists and its index does not. The message gives the index name with a lower-case
  // extension.
  const LoadResult noIdx = LoadSnippetList(d.At("ONLY.ZUP"), {}, Ctx(d));
  ASSERT_TRUE(noIdx.failure);
  EXPECT_EQ(noIdx.failure->message,
            "An error has occurred which could be\nthe result of an inaccessible file, or\n" +
                d.At("ONLY.idx") + " does not exist.\nPlease report errors to: me@x");

  // The reverse case, an index without a packet, has its own wording and names no file.
  d.Write("LOST.IDX", snips[0].subject);
  const LoadResult noZup = LoadSnippetList(d.At("LOST.ZUP"), {}, Ctx(d));
  ASSERT_TRUE(noZup.failure);
  EXPECT_EQ(noZup.failure->message,
            "An error has occurred which could be\nthe result of an inaccessible file, or\n"
            "a file that does not exist.\nPlease report error to: me@x");

  // The bare name "searched" stands for the hit file, which is looked for in the folder of the
  // context.
  const LoadResult noHits = LoadSnippetList("searched", {}, Ctx(d));
  ASSERT_TRUE(noHits.failure);
  EXPECT_NE(noHits.failure->message.find(d.path() + "/searched does not exist."),
            std::string::npos);
}

TEST(LoadSnippetList, PositionPastTheEndStopsTheLoadWithItemsKept) {
  fixture::TempDir d;
  auto snips = ThreeMarked();
  // The third header lies far beyond the end of the packet, so the first two entries stay and the
  // load reports a failure.
  snips[2].indexPos = "999999";
  fixture::WritePacket(d, "MISC.ZUP", snips);
  const LoadResult r = LoadSnippetList(d.At("MISC.ZUP"), {true, false, true}, Ctx(d));
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.items.size(), 2u);
}

TEST(LoadSnippetList, EmptyIndexListsNothing) {
  fixture::TempDir d;
  d.Write("E.ZUP", "");
  d.Write("E.IDX", "");
  const LoadResult r = LoadSnippetList(d.At("E.ZUP"), {}, Ctx(d));
  EXPECT_FALSE(r.failure);
  EXPECT_TRUE(r.completed);
  EXPECT_TRUE(r.items.empty());
  // An empty index is a count of zero and not an error.
  EXPECT_EQ(SnippetCountOf(d.At("E.ZUP"), d.path()), 0u);
  EXPECT_EQ(SnippetCountText(0), "0 Snippets");
}

TEST(LoadSnippetList, LowerCaseFilesOnDiskAndTruncatedIndexes) {
  fixture::TempDir d;
  const auto p = fixture::WritePacket(d, "mouse.zup", ThreeMarked(), "mouse.idx");
  // Every cut of the index lists whole records plus at most one short one,
  // never fails, never reads out of bounds.
  for (std::size_t cut = 0; cut <= p.idx.size(); cut += 7) {
    d.Write("mouse.idx", p.idx.substr(0, cut));
    const LoadResult r = LoadSnippetList(d.At("MOUSE.ZUP"), {false, true, true}, Ctx(d));
    EXPECT_FALSE(r.failure) << cut;
    // Rounds up: 0 bytes give 0 items, 7 bytes give 1, and 84 bytes give 2, the second from a
    // record of six bytes. Short records are still padded to full entries.
    EXPECT_EQ(r.items.size(), (cut + 77) / 78) << cut;
    for (const auto& it : r.items) EXPECT_EQ(it.text.size(), 99u);
  }
  // The last cut in the loop leaves 231 of the 234 bytes, so the whole index is put back before
  // counting.
  d.Write("mouse.idx", p.idx);
  EXPECT_EQ(SnippetCountOf(d.At("MOUSE.ZUP"), d.path()), 3u);
}

TEST(ComposeListEntry, SubjectCaseLowersAToZAfterTheFirstByteOnly) {
  // Full fields and short ones (a record cut short) take different paths.
  struct Case {
    // The rows probe the limits of the recasing. "@", "[", "`" and "{" are the neighbours of the
    // letter ranges and must not change, nor may bytes above 127. The first byte is kept, not
    // raised, so "aBC" becomes "abc". Forty characters are cut to 31.
    std::string subject, recased;
  } cases[] = {
      {"HELLO World", "Hello world"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{Z", "Abcdefghijklmnopqrstuvwxyz@[`{z"},
      {"\xC4\xD6\xDCQB" + std::string(26, 'X'), "\xC4\xD6\xDCqb" + std::string(26, 'x')},
      {std::string(15, 'A') + "BC" + std::string(14, '\xC1'),
       "A" + std::string(14, 'a') + "bc" + std::string(14, '\xC1')},
      {"aBC", "abc"},
      {std::string(40, 'Q'), "Q" + std::string(30, 'q')},
      {"", ""},
  };
  for (const Case& c : cases) {
    EntryParts parts;
    parts.subject = c.subject;
    parts.author = "Ann";
    parts.lineCount = "12";
    parts.recordNo = 7;
    parts.headerPos = "501";
    const std::string stored = c.subject.substr(0, 31);
    // Flags and packet name are not set in parts and must come out as "000" and blanks.
    EXPECT_EQ(ComposeListEntry(3, parts, true),
              Entry(3, c.recased, "Ann", "12", "000", "", 7, "501"))
        << c.subject;
    EXPECT_EQ(ComposeListEntry(3, parts, false), Entry(3, stored, "Ann", "12", "000", "", 7, "501"))
        << c.subject;
  }
}

TEST(LoadSnippetList, PastRecord9999TheTextIsCutAndTheItemKeepsItsRecord) {
  fixture::TempDir d;
  std::string idx;
  for (int i = 0; i < 10001; ++i) idx += " " + Pad("1", 10) + Pad("1", 4) + " " + Pad("S", 62);
  d.Write("BIG.ZUP", "");
  d.Write("BIG.IDX", idx);
  const LoadResult r = LoadSnippetList(d.At("BIG.ZUP"), {false, false, true}, Ctx(d));
  ASSERT_EQ(r.items.size(), 10001u);
  EXPECT_EQ(r.items[9998].text.substr(0, 4), "9999");
  EXPECT_EQ(r.items[9998].text.substr(85, 4), "9999");
  // The display columns of the 10,000th and 10,001st read alike; the items
  // still tell them apart.
  for (std::size_t k : {9999u, 10000u}) {
    EXPECT_EQ(r.items[k].text.substr(0, 4), "1000");
    EXPECT_EQ(r.items[k].text.substr(85, 4), "1000");
  }
  EXPECT_EQ(r.items[9998].record, 9999u);
  EXPECT_EQ(r.items[9999].record, 10000u);
  EXPECT_EQ(r.items[10000].record, 10001u);
}

TEST(LoadSnippetList, AnIndexOfZeroBytesFromSomeEntryOnEndsTheLoadThere) {
  fixture::TempDir d;
  const auto p = fixture::WritePacket(d, "MISC.ZUP", ThreeMarked());
  const std::string zeroEntry(78, '\0');
  // Zero entries with a sound one after them are listed as the reader
  // reads them; zero bytes to the end are not.
  d.Write("MISC.IDX", p.idx + zeroEntry + p.idx.substr(0, 78) + std::string(78 * 5000, '\0'));
  const LoadResult r = LoadSnippetList(d.At("MISC.ZUP"), {false, true, true}, Ctx(d));
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->message, "The index MISC.IDX holds only zero bytes from entry 6 on.");
  ASSERT_EQ(r.items.size(), 5u);
  EXPECT_EQ(r.items[3].record, 4u);
  EXPECT_EQ(r.items[4].text, Entry(5, "Hello world", "Ann", "1", "000", "", 5, "1"));
}

namespace {

// Loads from sources in memory; the items and how the load ended.
struct MemLoad {
  // Items are collected through the callback, apart from the status, so those delivered before a
  // failure remain available to the test.
  std::vector<ListItem> items;
  LoadStatus status;
};
// The opener may stay empty when the records are no search hits, because the one packet is passed
// in directly.
MemLoad LoadFrom(ByteSource& records, ByteSource* packet, const LoadOptions& o, bool hits = false,
                 PacketOpener open = {}) {
  MemLoad m;
  m.status = LoadRecords({records, hits, packet, std::move(open)}, o,
                         [&m](ListItem&& it) { m.items.push_back(std::move(it)); });
  return m;
}

}  // namespace

TEST(LoadSnippetList, AReadErrorIsAFailureNamingTheFileNeverAShortList) {
  const auto p = fixture::Build(ThreeMarked());
  // Byte 100 lies in the second entry (78 to 155), so one item arrives first. Byte 233 is the last
  // of the third entry, and losing it costs that whole entry: two items. The packet case fails
  // inside the third header after two good ones.
  struct Case {
    const char* what;
    std::uint64_t indexFailsAt, packetFailsAt;
    std::size_t itemsBefore;
    const char* file;
  } cases[] = {
      {"index fails in its second entry", 100, TestSource::kNever, 1, "MISC.IDX"},
      {"index fails at its last byte", 3 * 78 - 1, TestSource::kNever, 2, "MISC.IDX"},
      {"packet fails in the third header", TestSource::kNever,
       static_cast<std::uint64_t>(p.headerPos[2]) + 10, 2, "MISC.ZUP"},
  };
  for (const Case& c : cases) {
    TestSource idx(p.idx, "MISC.IDX", c.indexFailsAt);
    TestSource zup(p.zup, "MISC.ZUP", c.packetFailsAt);
    // The extras are on; without them the headers would not be read and the packet's error would
    // not show.
    const MemLoad m = LoadFrom(idx, &zup, {true, false, true});
    EXPECT_FALSE(m.status.completed) << c.what;
    ASSERT_TRUE(m.status.failure) << c.what;
    EXPECT_EQ(m.status.failure->message,
              std::string("Cannot read file \"") + c.file + "\". Input/output error.")
        << c.what;
    EXPECT_NE(m.status.failure->detail.find(c.file), std::string::npos) << c.what;
    EXPECT_EQ(m.items.size(), c.itemsBefore) << c.what;
  }
  // The same bytes without a failure list all three, block by block.
  TestSource idx(p.idx, "MISC.IDX");
  TestSource zup(p.zup, "MISC.ZUP");
  const MemLoad whole = LoadFrom(idx, &zup, {true, false, true});
  EXPECT_TRUE(whole.status.completed);
  EXPECT_EQ(whole.items.size(), 3u);
}

TEST(LoadSnippetList, HeaderBeyondTheEndNamesTheFileAndTheEntry) {
  auto snips = ThreeMarked();
  snips[2].indexPos = "999999";
  const auto p = fixture::Build(snips);
  MemorySource idx(p.idx, "MISC.IDX");
  MemorySource zup(p.zup, "MISC.ZUP");
  const MemLoad m = LoadFrom(idx, &zup, {true, false, true});
  ASSERT_TRUE(m.status.failure);
  // The message gives the file and the entry number, and the bad position itself is left to the
  // detail.
  EXPECT_EQ(m.status.failure->message, "Read beyond end of file \"MISC.ZUP\" (index entry 3).");
  EXPECT_NE(m.status.failure->detail.find("999999"), std::string::npos);
  EXPECT_EQ(m.items.size(), 2u);
}

TEST(LoadSnippetList, SearchHitsOpenTheirPacketsThroughTheOpener) {
  const auto a = fixture::Build(ThreeMarked());
  const std::string hits = fixture::Hit("ALGOR.ZUP", a.idx.substr(0, 78)) +
                           fixture::Hit("ALGOR.ZUP", a.idx.substr(78, 78)) +
                           fixture::Hit("GONE.ZUP", a.idx.substr(0, 78));
  MemorySource records(hits, "searched");
  std::vector<std::string> opened;
  const PacketOpener open = [&](std::string_view name) -> Result<std::unique_ptr<ByteSource>> {
    // The name is noted before the outcome is decided, so refused packets are in the list as well.
    opened.emplace_back(name);
    if (name != "ALGOR.ZUP") return Failure{MessageKind::Error, "cannot open", std::string(name)};
    return std::unique_ptr<ByteSource>(new MemorySource(a.zup, "ALGOR.ZUP"));
  };
  const MemLoad m = LoadFrom(records, nullptr, {true, false, true}, true, open);
  EXPECT_EQ(m.items.size(), 2u);
  // Consecutive hits of one packet share one opening.
  EXPECT_EQ(opened, (std::vector<std::string>{"ALGOR.ZUP", "GONE.ZUP"}));
  ASSERT_TRUE(m.status.failure);
  // The loader puts the number of the hit in front of the detail that the opener returned.
  EXPECT_EQ(m.status.failure->detail, "search hit 3: GONE.ZUP");
}

TEST(LoadSnippetList, OpenFailuresNameTheRealCauseInTheDetail) {
  fixture::TempDir d;
  // A folder takes the place of the index: the name is found but cannot be read as a file. The
  // user's message is the same as for a missing index, and the detail alone tells the two apart.
  d.Mkdir("DIR.IDX");
  d.Write("DIR.ZUP", "");
  const LoadResult r = LoadSnippetList(d.At("DIR.ZUP"), {}, Ctx(d));
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->message,
            "An error has occurred which could be\nthe result of an inaccessible file, or\n" +
                d.At("DIR.idx") + " does not exist.\nPlease report errors to: me@x");
  EXPECT_EQ(r.failure->detail, d.At("DIR.IDX") + ": Is a directory");
  const LoadResult none = LoadSnippetList(d.At("NONE.ZUP"), {}, Ctx(d));
  ASSERT_TRUE(none.failure);
  EXPECT_EQ(none.failure->detail, d.At("NONE.idx") + ": No such file or directory");
}

TEST(FindListRecord, ReadsRecordNAloneAndCountsWhenThereIsNone) {
  fixture::TempDir d;
  const auto p = fixture::WritePacket(d, "MISC.ZUP", ThreeMarked());
  // Record numbers count from 1. The position comes back with its padding to ten columns, and the
  // packet name is empty as the record belongs to the packet that was asked.
  const Result<RecordLookup> second = FindListRecord(d.At("MISC.ZUP"), 2, Ctx(d));
  ASSERT_TRUE(second.ok());
  ASSERT_TRUE(second->record);
  EXPECT_EQ(second->record->headerPos, Pad(std::to_string(p.headerPos[1]), 10));
  EXPECT_EQ(second->record->packetName, "");
  // Asking past the end is no failure: the result is valid, holds no record, and tells how many
  // there are.
  const Result<RecordLookup> beyond = FindListRecord(d.At("MISC.ZUP"), 4, Ctx(d));
  ASSERT_TRUE(beyond.ok());
  EXPECT_FALSE(beyond->record);
  EXPECT_EQ(beyond->count, 3u);
  d.Write("searched", fixture::Hit("MISC.ZUP", p.idx.substr(78, 78)));
  // Record 1 of the hit file is the packet's second entry, and here the packet name is filled in.
  const Result<RecordLookup> hit = FindListRecord("searched", 1, Ctx(d));
  ASSERT_TRUE(hit.ok() && hit->record);
  EXPECT_EQ(hit->record->packetName, "MISC.ZUP");
  // With neither packet nor index on disk the lookup itself fails, unlike the valid empty result
  // above.
  EXPECT_FALSE(FindListRecord(d.At("LOST.ZUP"), 1, Ctx(d)).ok());
}

TEST(LoadSnippetList, ASinkThatKeepsNoItemSeesEachWholeAsAKeepingSinkDoes) {
  // One item's room serves the whole load: an entry after a longer packet
  // name or a search hit after an index entry must not keep bytes of the
  // one before.
  fixture::TempDir d;
  const auto a = fixture::WritePacket(d, "ALGOR.ZUP", ThreeMarked());
  const auto b =
      fixture::WritePacket(d, "MI.ZUP", {Snip{.subject = "Hit", .author = "Di", .code = "PB"}});
  d.Write("searched", fixture::Hit("ALGOR.ZUP", a.idx.substr(78, 78)) +
                          fixture::Hit("MI.ZUP", b.idx.substr(0, 78)) +
                          fixture::Hit("ALGOR.ZUP", a.idx.substr(0, 78)));
  for (const std::string& source : {d.At("ALGOR.ZUP"), std::string("searched")}) {
    const LoadResult kept = LoadSnippetList(source, {}, Ctx(d));
    std::vector<ListItem> seen;
    const LoadStatus s =
        LoadSnippetList(source, {}, Ctx(d), [&seen](ListItem&& it) { seen.push_back(it); });
    EXPECT_TRUE(s.completed) << source;
    EXPECT_EQ(seen, kept.items) << source;
    EXPECT_EQ(seen.size(), 3u) << source;
  }
}

TEST(LoadSnippetList, TheContactAddressIsReadOnlyForAMessageThatNamesIt) {
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", ThreeMarked());
  d.Write("ONLY.ZUP", "");
  int reads = 0;
  LoadContext c = Ctx(d);
  c.contact = Contact::ReadWhenNeeded([&reads] {
    ++reads;
    return std::string("later@x");
  });
  EXPECT_TRUE(LoadSnippetList(d.At("MISC.ZUP"), {}, c).completed);
  EXPECT_TRUE(FindListRecord(d.At("MISC.ZUP"), 2, c).ok());
  EXPECT_EQ(reads, 0);
  for (const char* packet : {"ONLY.ZUP", "LOST.ZUP"}) {
    const LoadResult r = LoadSnippetList(d.At(packet), {}, c);
    ASSERT_TRUE(r.failure) << packet;
    EXPECT_EQ(r.failure->message.substr(r.failure->message.rfind(": ")), ": later@x") << packet;
  }
  EXPECT_EQ(reads, 1);
}
