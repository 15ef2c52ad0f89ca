// Group search: word splitting, the three rules, the body's chunks and
// length, the merge of parallel workers, stopping and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/byte_source.h"
#include "core/files.h"
#include "ops/search/group_search.h"
#include "support/fixtures.h"

namespace zup {
namespace {

using fixture::Snip;

TEST(SplitSearchWords, CutsAtEverySingleBlankAndKeepsTheRestInTheTwentiethWord) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> words;
  };
  std::string many;
  std::vector<std::string> manyWords;
  for (int i = 1; i <= 25; ++i) many += (i > 1 ? " w" : "w") + std::to_string(i);
  for (int i = 1; i <= 19; ++i) manyWords.push_back("w" + std::to_string(i));
  manyWords.push_back("w20 w21 w22 w23 w24 w25");
  const Case cases[] = {
      {"two words", "mouse driver", {"mouse", "driver"}},
      {"two blanks make an empty word", "mouse  driver", {"mouse", "", "driver"}},
      {"a leading blank makes an empty first word", " mouse", {"", "mouse"}},
      {"an empty text is one empty word", "", {""}},
      {"a trailing blank makes an empty last word", "qb ", {"qb", ""}},
      {"words 20 and later stay one phrase", many, manyWords},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitSearchWords(c.text), c.words) << c.what;
}

TEST(WordQuery, TheThreeRulesOverAField) {
  struct Case {
    const char* what;
    std::string text;
    MatchRule rule;
    std::string field;
    bool matches;
  };
  const std::string subject = fixture::Pad("Bouncing Ball demo", 31);
  const Case cases[] = {
      {"words in another order and case, all", "BALL bouncing", MatchRule::All, subject, true},
      {"words in another order and case, any", "BALL bouncing", MatchRule::Any, subject, true},
      {"words in another order, exact", "BALL bouncing", MatchRule::Exact, subject, false},
      {"the phrase as stored, exact", "bouncing BALL", MatchRule::Exact, subject, true},
      {"a missing word fails all", "ball square", MatchRule::All, subject, false},
      {"a missing word does not fail any", "ball square", MatchRule::Any, subject, true},
      {"two blanks never match all", "ball  demo", MatchRule::All, subject, false},
      {"two blanks still match any", "ball  demo", MatchRule::Any, subject, true},
      {"QB is found inside QBasic", "QB", MatchRule::All, fixture::Pad("QBasic ", 23), true},
      {"PB is found inside PBDLL", "PB", MatchRule::All, fixture::Pad("PBDLL ", 23), true},
      {"only A to Z change case", "\xC4rger", MatchRule::All, "\xE4rger", false},
      {"padding blanks count", "demo   ", MatchRule::Exact, subject, true},
      {"an empty text passes", "", MatchRule::All, "anything", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WordQuery(c.text, c.rule).Matches(c.field), c.matches) << c.what;

  // Words 20 and later must occur together as typed.
  std::string typed;
  for (int i = 1; i <= 19; ++i) typed += "o ";
  EXPECT_TRUE(WordQuery(typed + "ball demo", MatchRule::All).Matches(subject));
  EXPECT_FALSE(WordQuery(typed + "demo ball", MatchRule::All).Matches(subject));
}

SearchCriteria BodyQuery(std::string text, MatchRule rule) {
  SearchQuery q;
  q.text = std::move(text);
  q.textMatch = rule;
  return SearchCriteria(q);
}

TEST(BodyTest, WordsCountOnlyWhollyInsideOne165ByteChunk) {
  // "needle" at 1-based bytes 160-165 lies in the first chunk; at 160-170 a
  // longer phrase crosses into the second.
  std::string body(400, '.');
  body.replace(159, 11, "NEEDLE-HAYS");
  struct Case {
    const char* what;
    std::string text;
    MatchRule rule;
    bool matches;
  };
  const Case cases[] = {
      {"a phrase in bytes 160 to 170 is not found", "needle-hays", MatchRule::Exact, false},
      {"a word that ends at byte 165 is found", "needle", MatchRule::Exact, true},
      {"a word across the border is not found", "e-hay", MatchRule::Any, false},
      {"all: words may lie in different chunks", "needle hays", MatchRule::All, true},
      {"any: one word inside a chunk will do", "cross hays", MatchRule::Any, true},
      {"all: a word found nowhere fails", "needle straw", MatchRule::All, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BodyQuery(c.text, c.rule).MatchesBody(body), c.matches) << c.what;
}

TEST(BodyTest, TheBodysFirstBytesDecideAsTheWholeStoredBodyDoes) {
  // The word put at chunk borders, where it lies across one, and next to
  // the body's end, in bodies longer and shorter than a stretch counted;
  // the bytes at hand cut anywhere, the body's end among them or not.
  std::mt19937 rng(5);
  const char sep = static_cast<char>(227);
  const std::string filler[] = {"x", "xx ", std::string(1, sep), ".", "a", "b"};
  for (int round = 0; round < 6000; ++round) {
    // A word may hold the separator itself.
    const std::string words[] = {"b" + std::string(1, sep), "ab", "aBxAb",
                                 std::string(1, sep) + "a"};
    const std::string& word = words[round % 4];
    std::string bytes;
    const std::size_t length = rng() % 3000;
    while (bytes.size() < length) bytes += filler[rng() % std::size(filler)];
    for (int k = static_cast<int>(rng() % 4); k > 0 && bytes.size() > word.size(); --k) {
      const std::size_t border = kBodyChunk * (1 + rng() % 18);
      std::size_t at = border - word.size() + rng() % (word.size() + 1);
      if (rng() % 3 == 0) at = rng() % bytes.size();
      if (at + word.size() <= bytes.size()) bytes.replace(at, word.size(), word);
    }
    // Often a body that ends right at, before or after a word.
    std::uint64_t lines = rng() % 80;
    if (const std::size_t w = bytes.find(word); w != std::string::npos && rng() % 2) {
      lines = static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.begin() + w, sep));
      const std::size_t end = w + word.size() - rng() % 2 + rng() % 2;
      bytes.insert(std::min(end, bytes.size()), 1, sep);
      lines += rng() % 3;
    }
    const MatchRule rule = round / 4 % 2 ? MatchRule::Exact : MatchRule::All;
    const SearchCriteria c = BodyQuery(word, rule);
    const bool whole = c.MatchesBody(StoredBody(bytes, lines));
    const std::size_t held = round / 8 % 4 ? bytes.size() : rng() % (bytes.size() + 1);
    const std::optional<bool> early =
        c.MatchesBodyStart(std::string_view(bytes).substr(0, held), lines);
    if (early) {
      EXPECT_EQ(*early, whole) << "round " << round << ", " << lines << " lines";
    } else {
      // Undecided only where the body may reach past the bytes at hand.
      EXPECT_GE(StoredBody(bytes, lines).size(), held) << "round " << round;
    }
  }
  EXPECT_EQ(BodyQuery("ab cd", MatchRule::All).MatchesBodyStart("ab cd", 1), std::nullopt);
}

TEST(FoldedNeedle, FindsWhatAPlainFoldedCompareFinds) {
  // Haystacks of few distinct bytes, so that the scanned-for bytes meet
  // often, at lengths around the sixteen- and thirty-two-byte steps.
  std::mt19937 rng(3);
  const std::string alphabet = "aAbB eE\xe3\xe1z.";
  auto fold = [](std::string s) {
    for (char& c : s) c = static_cast<char>(kFoldAZ[static_cast<unsigned char>(c)]);
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string hay(rng() % 140, ' ');
    for (char& c : hay) c = alphabet[rng() % alphabet.size()];
    std::string needle(1 + rng() % 6, ' ');
    for (char& c : needle) c = alphabet[rng() % alphabet.size()];
    const std::size_t from = hay.empty() ? 0 : rng() % (hay.size() + 1);
    const std::size_t want = fold(hay).find(fold(needle), from);
    EXPECT_EQ(FoldedNeedle(needle).FindIn(hay, from), want)
        << "needle \"" << needle << "\" in \"" << hay << "\" from " << from;
  }
  EXPECT_EQ(FoldedNeedle("").FindIn("abc"), std::string_view::npos);
}

TEST(BodyTest, TheStoredBodyEndsAtItsLastSeparatorOrThePacketsEnd) {
  const char sep = static_cast<char>(227);
  const std::string bytes = std::string("ab") + sep + "c" + sep + "NEXT";
  EXPECT_EQ(StoredBody(bytes, 1), std::string("ab") + sep);
  EXPECT_EQ(StoredBody(bytes, 2), std::string("ab") + sep + "c" + sep);
  EXPECT_EQ(StoredBody(bytes, 3), bytes);
  EXPECT_EQ(StoredBody(bytes, 0), "");

  // Lines of every length, so that separators fall at every place of the
  // blocks the scan counts them in.
  std::string body;
  std::vector<std::size_t> ends;
  for (int len = 0; len < 40; ++len) {
    body += std::string(static_cast<std::size_t>(len), 'x') + sep;
    ends.push_back(body.size());
  }
  body += "tail without separator";
  for (std::size_t k = 1; k <= ends.size(); ++k)
    EXPECT_EQ(StoredBody(body, k).size(), ends[k - 1]) << k;
  EXPECT_EQ(StoredBody(body, ends.size() + 1), body);
}

TEST(NumberFields, TheSearchTakesTheLeadingDigits) {
  EXPECT_EQ(LeadingNumber("123       "), 123);
  EXPECT_EQ(LeadingNumber("  42"), 42);
  EXPECT_EQ(LeadingNumber("12x4"), 12);
  EXPECT_EQ(LeadingNumber("NYBC"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  // Past what the strict reading holds, still read, as a packet made
  // elsewhere may be that large.
  EXPECT_EQ(LeadingNumber("3000000000"), 3000000000);
  // Longer than any record's field: held at the limit.
  EXPECT_EQ(LeadingNumber(" 99999999999999999"), 99999999999999999);
  EXPECT_EQ(LeadingNumber(std::string(20, '9')), std::numeric_limits<std::int64_t>::max() / 16);
}

// Searches one packet in memory.
Result<PacketHits> Search(const fixture::Packet& p, const SearchQuery& q,
                          const Progress& progress = {}) {
  MemorySource index(p.idx, "T.IDX");
  MemorySource packet(p.zup, "T.ZUP");
  return SearchPacket(index, packet, "T.ZUP", SearchCriteria(q), progress);
}

TEST(SearchPacket, TheBodyIsTheStoredOneWhateverTheSourceSizeSays) {
  // Made from a file with LF line ends: SourceSize equals the stored body's
  // length, so taking SourceSize - LineCount would drop the last line.
  Snip lf;
  lf.lines = {"PRINT 1", "PRINT 2", "REM LASTWORD"};
  lf.sizeText = "30";
  // Made from a file with a ^Z and more bytes behind it: SourceSize is
  // larger than the body, and would reach into the next snippet.
  Snip ctrlZ;
  ctrlZ.lines = {"PRINT 3"};
  ctrlZ.sizeText = "900";
  Snip next;
  next.lines = {"REM NEXTWORD"};
  const fixture::Packet p = fixture::Build({lf, ctrlZ, next});

  SearchQuery q;
  q.text = "lastword";
  Result<PacketHits> hits = Search(p, q);
  ASSERT_TRUE(hits.ok());
  EXPECT_EQ(hits->hits, fixture::Hit("T.ZUP", p.idx.substr(0, 78)));

  q.text = "nextword";
  hits = Search(p, q);
  ASSERT_TRUE(hits.ok());
  EXPECT_EQ(hits->hits, fixture::Hit("T.ZUP", p.idx.substr(156, 78)));
}

TEST(SearchPacket, TestsInOrderAndTheHeaderOnlyWhenNeeded) {
  Snip a;
  a.subject = "Mouse driver";
  a.author = "Ann";
  a.origin = "Fidonet QUIK_BAS";
  a.code = "QBasic PDS";
  a.lines = {"CALL INTERRUPT"};
  Snip b = a;
  b.subject = "Keyboard";
  // A bad header position that only the header read meets.
  b.indexPos = "999999";
  const fixture::Packet p = fixture::Build({a, b});

  SearchQuery q;
  q.subject = "mouse";
  q.origin = "fidonet quik";
  q.code = "QB PDS";
  q.text = "interrupt";
  Result<PacketHits> hits = Search(p, q);
  ASSERT_TRUE(hits.ok()) << hits.failure().message;
  EXPECT_EQ(hits->count, 1u);

  q.subject.clear();
  hits = Search(p, q);
  ASSERT_FALSE(hits.ok());
  EXPECT_EQ(hits.failure().message,
            "Cannot read the header of snippet 2 from \"T.ZUP\": its position 999999 lies outside "
            "the file.");

  // Subject and author alone never read a header.
  SearchQuery byAuthor;
  byAuthor.author = "ann";
  hits = Search(p, byAuthor);
  ASSERT_TRUE(hits.ok());
  EXPECT_EQ(hits->count, 2u);
}

TEST(SearchPacket, EntriesCutShortByACarriageReturnAsTheLoaderReadsThem) {
  Snip a;
  a.subject = "First";
  Snip b;
  b.subject = "Second";
  fixture::Packet p = fixture::Build({a, b});
  // A carriage return inside the first entry's author ends that entry; the
  // next starts after it.
  p.idx[70] = '\r';
  SearchQuery q;
  q.subject = "s";
  q.subjectMatch = MatchRule::Any;
  const Result<PacketHits> hits = Search(p, q);
  ASSERT_TRUE(hits.ok());
  // Three records: 70 bytes, then 78 from byte 72, then the last 7 bytes,
  // too short to hold a subject.
  ASSERT_EQ(hits->count, 2u);
  EXPECT_EQ(hits->hits, fixture::Hit("T.ZUP", p.idx.substr(0, 70)) +
                            fixture::Hit("T.ZUP", p.idx.substr(71, 78)));
}

TEST(SearchPacket, AnEmptyIndexWithNoDataFindsNothing) {
  // A mapped empty file is a view of no data; the scan must not hand its
  // null pointer to memchr (UBSan).
  const fixture::Packet p = fixture::Build({Snip{}});
  for (const bool withHeader : {false, true}) {
    MemorySource index(std::string_view{}, "T.IDX");
    MemorySource packet(p.zup, "T.ZUP");
    SearchQuery q;
    q.subject = "x";
    if (withHeader) q.code = "QB";
    const Result<PacketHits> hits = SearchPacket(index, packet, "T.ZUP", SearchCriteria(q));
    ASSERT_TRUE(hits.ok());
    EXPECT_EQ(hits->count, 0u);
  }
}

// A folder of random packets, the same each run.
std::vector<std::string> WriteRandomFolder(const fixture::TempDir& dir, int packets) {
  std::mt19937 rng(7);
  const char* words[] = {"mouse", "Sort", "QUICK", "print", "box", "Line", "fade", "x"};
  auto phrase = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(i ? " " : "") + words[rng() % 8];
    return s;
  };
  std::vector<std::string> names;
  for (int k = 0; k < packets; ++k) {
    std::vector<Snip> snips;
    for (int i = 0; i < 60; ++i) {
      Snip s;
      s.subject = phrase(3);
      s.author = phrase(2);
      s.origin = phrase(2);
      s.code = rng() % 2 ? "QBasic" : "PB QB";
      s.lines.clear();
      for (int l = 0; l < 1 + static_cast<int>(rng() % 30); ++l) s.lines.push_back(phrase(6));
      snips.push_back(s);
    }
    names.push_back("P" + std::to_string(k) + ".ZUP");
    fixture::WritePacket(dir, names.back(), snips);
  }
  return names;
}

TEST(RunGroupSearch, ParallelWorkersGiveTheHitsOfOne) {
  fixture::TempDir dir;
  SearchRequest r;
  r.folder = dir.path();
  r.packets = WriteRandomFolder(dir, 9);
  r.listedPackets = r.packets.size();
  const SearchQuery queries[] = {
      [] {
        SearchQuery q;
        q.subject = "mouse sort";
        q.subjectMatch = MatchRule::Any;
        return q;
      }(),
      [] {
        SearchQuery q;
        q.text = "print box";
        q.code = "QB";
        return q;
      }(),
      [] {
        SearchQuery q;
        q.author = "line";
        q.text = "quick fade";
        q.textMatch = MatchRule::Exact;
        return q;
      }(),
  };
  for (const SearchQuery& q : queries) {
    r.query = q;
    r.jobs = 1;
    const Result<SearchOutcome> one = RunGroupSearch(r);
    ASSERT_TRUE(one.ok()) << one.failure().message;
    EXPECT_GT(one->count, 0u);
    EXPECT_EQ(one->hits.size(), one->count * 89);
    for (unsigned jobs : {2u, 4u, 16u}) {
      r.jobs = jobs;
      const Result<SearchOutcome> many = RunGroupSearch(r);
      ASSERT_TRUE(many.ok());
      EXPECT_EQ(many->hits, one->hits) << jobs << " workers";
      EXPECT_FALSE(many->stopped);
    }
    // Left where the workers kept them: one piece a packet with hits, in
    // packet order, the same records.
    for (unsigned jobs : {1u, 4u}) {
      r.jobs = jobs;
      r.packetWise = true;
      // Each packet's hits are told as it is done, on its worker.
      std::mutex told;
      std::map<std::size_t, std::string> seen;
      r.onPacket = [&](unsigned worker, std::size_t packet, std::string_view records,
                       const std::vector<std::size_t>& ends, const ReadIndex* index) {
        const std::lock_guard<std::mutex> lock(told);
        EXPECT_LT(worker, jobs);
        EXPECT_EQ(ends.back(), records.size());
        EXPECT_TRUE(seen.emplace(packet, records).second);
        // The index as the search read it, whole.
        ASSERT_NE(index, nullptr);
        const Result<std::string> file = ReadWholeFile(std::string(index->path));
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(index->bytes, *file);
      };
      const Result<SearchOutcome> pieces = RunGroupSearch(r);
      r.packetWise = false;
      r.onPacket = nullptr;
      ASSERT_TRUE(pieces.ok());
      EXPECT_TRUE(pieces->hits.empty());
      std::string joined;
      std::size_t records = 0;
      for (const HitPiece& p : pieces->pieces) {
        const std::string_view bytes = pieces->Records(p);
        ASSERT_FALSE(p.ends.empty());
        for (std::size_t at = 0; at < bytes.size(); at += 89)
          EXPECT_EQ(bytes.substr(at, 12), bytes.substr(0, 12)) << "one packet a piece";
        joined += bytes;
        records += p.ends.size();
        EXPECT_EQ(seen[p.packet], bytes);
      }
      EXPECT_EQ(joined, one->hits) << jobs << " workers";
      EXPECT_EQ(records, one->count);
      EXPECT_EQ(pieces->count, one->count);
      EXPECT_EQ(seen.size(), pieces->pieces.size());
    }
  }
}

TEST(RunGroupSearch, PacketsReadFromTheirFilesGiveTheHitsOfPacketsInMemory) {
  // The files are read in blocks; bodies longer than a block, entries that
  // point back, twice at one snippet or past the end, and a body that runs
  // to the packet's end must come out as from bytes in memory.
  std::mt19937 rng(11);
  const char* words[] = {"mouse", "Sort", "QUICK", "print", "box", "x"};
  std::vector<Snip> snips;
  for (int i = 0; i < 40; ++i) {
    Snip s;
    s.lines.clear();
    const int lines =
        i % 9 == 4 ? 4500 + static_cast<int>(rng() % 900) : 1 + static_cast<int>(rng() % 20);
    for (int l = 0; l < lines; ++l) {
      std::string line;
      for (int w = 0; w < 1 + static_cast<int>(rng() % 12); ++w)
        line += std::string(w ? " " : "") + words[rng() % 6];
      s.lines.push_back(line);
    }
    if (lines > 1000) s.lines.back() += " LASTLINE";
    snips.push_back(s);
  }
  snips.back().headerCount = "99999";  // runs to the end of the packet
  const fixture::Packet built = fixture::Build(snips);
  std::string reversed;  // the last entries first, one of them twice
  for (std::size_t k = built.idx.size(); k >= 78; k -= 78) reversed += built.idx.substr(k - 78, 78);
  reversed += built.idx.substr(78 * 9, 78);
  std::string outside = built.idx;
  outside.replace(78 * 30 + 1, 10, "9999999999");
  fixture::TempDir dir;
  const std::pair<std::string, std::string> indexes[] = {
      {"INORDER", built.idx}, {"REVERSED", reversed}, {"OUTSIDE", outside}};
  for (const auto& [stem, idx] : indexes) {
    dir.Write(stem + ".ZUP", built.zup);
    dir.Write(stem + ".IDX", idx);
  }
  for (const char* text : {"quick box", "mouse", "x", "print sort", "lastline"}) {
    for (MatchRule rule : {MatchRule::All, MatchRule::Exact}) {
      SearchQuery q;
      q.text = text;
      q.textMatch = rule;
      for (const auto& [stem, idx] : indexes) {
        MemorySource index(idx, stem + ".IDX");
        MemorySource packet(built.zup, stem + ".ZUP");
        const Result<PacketHits> inMemory =
            SearchPacket(index, packet, stem + ".ZUP", SearchCriteria(q));
        SearchRequest r;
        r.folder = dir.path();
        r.packets = {stem + ".ZUP"};
        r.query = q;
        r.jobs = 1;
        const Result<SearchOutcome> fromFiles = RunGroupSearch(r);
        ASSERT_EQ(inMemory.ok(), fromFiles.ok()) << stem << " " << text;
        if (!inMemory.ok()) {
          EXPECT_EQ(fromFiles.failure().message, inMemory.failure().message);
          continue;
        }
        EXPECT_EQ(fromFiles->hits, inMemory->hits) << stem << " " << text;
        EXPECT_GT(inMemory->count, 0u) << stem << " " << text;
        EXPECT_EQ(fromFiles->count, inMemory->count);
      }
    }
  }
}

TEST(RunGroupSearch, StoppingKeepsTheHitsFoundBeforeInPacketOrder) {
  fixture::TempDir dir;
  SearchRequest r;
  r.folder = dir.path();
  r.packets = WriteRandomFolder(dir, 6);
  r.listedPackets = r.packets.size();
  r.query.subject = "x";
  r.jobs = 1;
  const Result<SearchOutcome> full = RunGroupSearch(r);
  ASSERT_TRUE(full.ok());

  // Stopped before the first entry: nothing found, nothing failed.
  std::atomic<bool> stop{true};
  Result<SearchOutcome> stopped = RunGroupSearch(r, Progress({}, &stop));
  ASSERT_TRUE(stopped.ok());
  EXPECT_TRUE(stopped->stopped);
  EXPECT_EQ(stopped->count, 0u);

  // Stopped by a click while the second packet is searched, as seen in the
  // reports: the hits are the first ones of the full run.
  for (unsigned jobs : {1u, 3u}) {
    r.jobs = jobs;
    stop = false;
    std::vector<ProgressReport> seen;
    Progress p(
        [&](const ProgressReport& rep) {
          seen.push_back(rep);
          if (rep.partsDone == 1 && rep.found > 0) stop = true;
        },
        &stop);
    stopped = RunGroupSearch(r, p);
    ASSERT_TRUE(stopped.ok());
    if (jobs == 1) {
      EXPECT_TRUE(stopped->stopped);
      EXPECT_LT(stopped->count, full->count);
    }
    // With several workers the later packets may all be done by then.
    EXPECT_EQ(full->hits.substr(0, stopped->hits.size()), stopped->hits);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().label, "P0.ZUP      ");
    EXPECT_EQ(seen.front().partsTotal, 6u);
  }
}

TEST(RunGroupSearch, FailuresNameTheFileAndTheFirstInPacketOrderWins) {
  fixture::TempDir dir;
  fixture::WritePacket(dir, "A.ZUP", {Snip{}});
  dir.Write("B.ZUP", "no index beside it");
  Snip bad;
  bad.indexPos = "0";
  fixture::WritePacket(dir, "C.ZUP", {bad});
  SearchRequest r;
  r.folder = dir.path();
  r.packets = {"A.ZUP", "B.ZUP", "C.ZUP"};
  r.query.origin = "x";
  for (unsigned jobs : {1u, 3u}) {
    r.jobs = jobs;
    const Result<SearchOutcome> out = RunGroupSearch(r);
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.failure().message, "Cannot open file \"B.idx\". No such file or directory.");
  }
  // The packet is opened also when no header is read.
  dir.Write("D.IDX", fixture::Build({Snip{}}).idx);
  r.packets = {"A.ZUP", "D.ZUP"};
  r.query = {};
  r.query.subject = "untitled";
  const Result<SearchOutcome> noPacket = RunGroupSearch(r);
  ASSERT_FALSE(noPacket.ok());
  EXPECT_EQ(noPacket.failure().message, "Cannot open file \"D.ZUP\". No such file or directory.");

  r.packets = {"A.ZUP", "C.ZUP"};
  r.query.origin = "x";
  const Result<SearchOutcome> out = RunGroupSearch(r);
  ASSERT_FALSE(out.ok());
  EXPECT_NE(out.failure().message.find("\"C.ZUP\""), std::string::npos);

  // Single-packet scope: a name longer than 12 is cut in the hits.
  fixture::WritePacket(dir, "LONGNAME1.ZUP", {Snip{}});
  r.packets = {"LONGNAME1.ZUP"};
  r.allPackets = false;
  r.query = {};
  r.query.author = "anon";
  const Result<SearchOutcome> one = RunGroupSearch(r);
  ASSERT_TRUE(one.ok());
  EXPECT_EQ(one->hits.substr(0, 12), "LONGNAME1.ZU");
}

}  // namespace
}  // namespace zup
