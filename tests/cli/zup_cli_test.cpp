// zup run as a program on small packet folders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/zup_runner.h"
#include "support/fixtures.h"

namespace {

using fixture::Pad;
using fixture::Snip;
using zuptest::RunZup;
using zuptest::ZupRun;

// SetUp writes this into the configuration and the error texts below must repeat it, which shows
// that zup read the file.
const std::string kContact = "maint@example.org";
// The mark bytes as the index stores them. Both lie above 127, hence the casts, since plain char
// may be signed.
const char kNew = static_cast<char>(251);
const char kSpecial = static_cast<char>(175);

std::vector<std::string> Lines(int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back("PRINT " + std::to_string(i));
  return out;
}

Snip S(std::string subject, std::string author, std::string code, char mark,
       std::vector<std::string> lines) {
  Snip s;
  s.subject = std::move(subject);
  s.author = std::move(author);
  s.code = std::move(code);
  s.mark = mark;
  s.lines = std::move(lines);
  return s;
}

Snip Hello() {
  Snip s = S("HELLO World", "Joe Coder", "QBasic PDS", ' ', {"PRINT \"hi\"", "END"});
  s.origin = "Fidonet QUIK_BAS";
  s.date = "01-02-97 (10:00)";
  s.extract = "HELLO.BAS";
  return s;
}

// The packet most tests read: one snippet of each mark.
const std::vector<Snip> kMisc = {
    Hello(),
    S("beta", "Ann", "PBDLL", kNew, {"A"}),
    S("Alpha", "Ann", "QB", kSpecial, Lines(12)),
    S("zeta", "Bob", "Text", ' ', Lines(7)),
};

// The mixed capitals exercise the recasing, and the code "QB PB" gives the flags 101, a
// combination the other packet lacks.
const std::vector<Snip> kMouse = {
    S("Mouse init", "Cy", "PB", ' ', {"CALL M"}),
    S("MOUSE Hide", "Cy", "QB PB", ' ', {"X", "Y", "Z"}),
};

class ZupCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Mkdir("config/zup95");
    dir_.Write("config/zup95/zup95.conf", "[General]\nContact=" + kContact + "\n");
    work_ = dir_.Mkdir("work");
  }
  ZupRun Zup(const std::vector<std::string>& args) const { return ZupIn(work_, args); }
  ZupRun ZupIn(const std::string& cwd, const std::vector<std::string>& args) const {
    return RunZup(args, cwd, dir_.At("config"));
  }
  std::string Work(std::string_view name) const { return work_ + "/" + std::string(name); }

  fixture::TempDir dir_;
  std::string work_;
};

// ---- composing the expected output independently of the library ----

std::string Flags(std::string_view code) {
  // The flags are plain case-sensitive substring tests, so QBasic also counts as QB: "QBasic PDS"
  // gives 110, "PBDLL" 001 and "Text" 000.
  std::string f;
  f += code.find("QB") != std::string_view::npos ? '1' : '0';
  f += code.find("QBasic") != std::string_view::npos ? '1' : '0';
  f += code.find("PB") != std::string_view::npos ? '1' : '0';
  return f;
}

std::string Recased(const std::string& subject) {
  // The first character is left as it is and later ASCII capitals become small: "HELLO World"
  // gives "Hello world", while "beta" keeps its small b. Bytes above 127 are not changed.
  std::string s = Pad(subject, 31);
  for (std::size_t i = 1; i < s.size(); ++i)
    if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] - 'A' + 'a');
  return s;
}

// What RawLine needs for one listed entry. seq counts the lines of the listing and record the
// entries of the index or hits file, so the two part when entries are filtered out. snip is a
// reference, so the snippet has to outlive the object; the tests build it inside the call.
struct Expect {
  int seq;
  const Snip& snip;
  long pos;
  int record;
  bool extras = true;
  bool recase = true;
  std::string packet = "";
};

// Builds one line of --raw output: fixed columns of 4, 31, 31, 4, 3, 12, 4 and 10 characters, 99
// in total, then a tab and the picture name if there is one. A column of the wrong width shifts
// whatever follows it, so comparing whole lines catches it.
std::string RawLine(const Expect& e) {
  std::string n = std::to_string(e.seq);
  // Pads with zeros to four digits, 7 to 0007. A number above 9999 would make the unsigned
  // difference wrap, so seq has to stay within four digits.
  n.insert(0, 4 - n.size(), '0');
  std::string line = n + (e.recase ? Recased(e.snip.subject) : Pad(e.snip.subject, 31)) +
                     Pad(e.snip.author, 31) + Pad(std::to_string(e.snip.lines.size()), 4) +
                     (e.extras ? Flags(e.snip.code) : "000") + Pad(e.packet, 12) +
                     Pad(std::to_string(e.record), 4) + Pad(std::to_string(e.pos), 10);
  line += '\t';
  // Entries from a hits file carry a packet name and show no picture, whatever mark the snippet
  // has in its own packet.
  if (e.packet.empty() && e.snip.mark == kNew) line += "NEW_BitMap";
  if (e.packet.empty() && e.snip.mark == kSpecial) line += "SPECIAL_BitMap";
  return line + "\n";
}

std::string ViewText(const Snip& s, std::string_view packetName) {
  // The header lines start with an apostrophe, which BASIC reads as a comment, so they do not
  // disturb the source below them. Lines end in CR LF whatever the platform.
  const std::string rule = "'" + std::string(75, '=') + "\r\n";
  std::string v = rule;
  v += "' Subject: " + Pad(s.subject, 31) + "    Date: " + Pad(s.date, 23) + "\r\n";
  v += "'  Author: " + Pad(s.author, 31) + "    Code: " + Pad(s.code, 23) + "\r\n";
  v += "'  Origin: " + Pad(s.origin, 31) + "  Packet: " + std::string(packetName) + "\r\n";
  v += rule;
  for (const std::string& l : s.lines) v += l + "\r\n";
  return v;
}

// ---- folder and totals ----

TEST_F(ZupCli, FolderRawListsFoldersBundlesAndPacketsInOrder) {
  // Made out of order, so the expected text shows the sorting: folders, then bundles, then
  // packets, by name within each group. The hidden folder and the .tut file must not show up in
  // the plain listing.
  dir_.Mkdir("work/b");
  dir_.Mkdir("work/A");
  dir_.Mkdir("work/.hidden");
  dir_.Write("work/X.CDE", "");
  dir_.Write("work/NEWS1.CDE", "");
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  fixture::WritePacket(dir_, "work/MINE.ZUP", kMouse);
  dir_.Write("work/lesson.tut", "");

  const std::string sep(1, static_cast<char>(250));
  const ZupRun r = Zup({"folder", "--raw"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "..\tHOME_BitMap\nA\tSUB_BitMap\nb\tSUB_BitMap\n"
            "NEWS1.CDE    " +
                sep +
                "********Install me!********\tCDE_BitMap\n"
                "X.CDE        " +
                sep +
                "********Install me!********\tCDE_BitMap\n"
                "MINE.ZUP     " +
                sep +
                "Unclassified Packet\tZUP_BitMap\n"
                "MISC.ZUP     " +
                sep + "Miscellaneous material, unclassified\tZUP_BitMap\n");
  EXPECT_EQ(r.err, "");

  const ZupRun tut = Zup({"folder", "--tutorials", "--raw"});
  EXPECT_EQ(tut.status, 0);
  EXPECT_NE(tut.out.find("LESSON.TUT   " + sep + "Unclassified Packet\tZUP_BitMap\n"),
            std::string::npos);
  EXPECT_EQ(tut.out.find("MISC.ZUP"), std::string::npos);

  // The readable form shows the same items, the separator byte as UTF-8 text
  // never.
  const ZupRun readable = Zup({"folder"});
  EXPECT_EQ(readable.status, 0);
  EXPECT_NE(readable.out.find("Miscellaneous material, unclassified"), std::string::npos);
  EXPECT_EQ(readable.out.find(sep), std::string::npos);
}

TEST_F(ZupCli, TotalsAddsTheIndexSizes) {
  dir_.Write("work/a.zup", "");
  // An index entry takes 78 bytes, so 780 bytes are 10 snippets and 1560 are 20. The packets
  // themselves are empty, which shows that the count comes from the index sizes.
  dir_.Write("work/a.idx", std::string(780, ' '));
  dir_.Write("work/B.ZUP", "");
  dir_.Write("work/B.IDX", std::string(1560, ' '));
  const ZupRun r = Zup({"totals"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "30 total snippets, in 2 packets.\n");

  // A packet without its index stops the count.
  dir_.Write("work/c.zup", "");
  const ZupRun missing = Zup({"totals"});
  EXPECT_EQ(missing.status, 1);
  // No partial total is printed, so a caller can't mistake it for the whole.
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err, "");
}

// ---- list ----

TEST_F(ZupCli, ListRawMatchesEveryCombinationOfLoadingOptions) {
  const fixture::Packet p = fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  for (const bool extras : {true, false}) {
    for (const bool recase : {true, false}) {
      for (const bool newOnly : {false, true}) {
        SCOPED_TRACE(std::string(extras ? "extras" : "no extras") + (recase ? ", recase" : "") +
                     (newOnly ? ", new only" : ""));
        std::vector<std::string> args{"list", "MISC.ZUP", "--raw"};
        if (!extras) args.push_back("--no-extras");
        if (!recase) args.push_back("--no-recase");
        if (newOnly) args.push_back("--new");
        std::string expected;
        int seq = 0;
        for (std::size_t i = 0; i < kMisc.size(); ++i) {
          // --new keeps whatever has a mark, special ones included, so beta and Alpha are left.
          if (newOnly && kMisc[i].mark == ' ') continue;
          expected +=
              RawLine({++seq, kMisc[i], p.headerPos[i], static_cast<int>(i) + 1, extras, recase});
        }
        const ZupRun r = Zup(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, "");
      }
    }
  }
}

TEST_F(ZupCli, ListSortsThenFiltersInTheOrderGiven) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  // Each listed entry as its number and the first five subject characters.
  auto subjects = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args{"list", "misc.zup", "--raw"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ZupRun r = Zup(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out;
    std::size_t at = 0;
    // A raw line starts with the four-digit number and the subject follows without a gap, hence
    // the offsets 0 and 4.
    for (std::size_t end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
      out.push_back(r.out.substr(at, 4) + " " + r.out.substr(at + 4, 5));
    return out;
  };
  using V = std::vector<std::string>;
  // Case does not count: by byte value Hello would come before beta. The numbers are given after
  // sorting, so they run from 0001 in each order.
  EXPECT_EQ(subjects({"--sort", "subject"}),
            (V{"0001 Alpha", "0002 beta ", "0003 Hello", "0004 zeta "}));
  // Both snippets by Ann come first, Alpha ahead of beta although the index holds them the other
  // way round.
  EXPECT_EQ(subjects({"--sort", "contributor"}),
            (V{"0001 Alpha", "0002 beta ", "0003 zeta ", "0004 Hello"}));
  // The counts 1, 2, 7 and 12 are compared as numbers; as text, 12 would come right after 1.
  EXPECT_EQ(subjects({"--sort", "lines"}),
            (V{"0001 beta ", "0002 Hello", "0003 zeta ", "0004 Alpha"}));
  EXPECT_EQ(subjects({"--sort", "index"}),
            (V{"0001 Hello", "0002 beta ", "0003 Alpha", "0004 zeta "}));
  EXPECT_EQ(subjects({"--filter", "qb"}), (V{"0001 Hello", "0002 Alpha"}));
  // Filters narrow one another: Alpha passes qb with the flags 100 but fails qbasic.
  EXPECT_EQ(subjects({"--filter", "qb", "--filter", "qbasic"}), (V{"0001 Hello"}));
  EXPECT_EQ(subjects({"--filter", "pb", "--sort", "subject"}), (V{"0001 beta "}));
  // With --no-extras the flags are 000 throughout, so no entry can match a filter.
  EXPECT_EQ(subjects({"--filter", "qb", "--no-extras"}), V{});
  EXPECT_EQ(subjects({"--new", "--sort", "subject"}), (V{"0001 Alpha", "0002 beta "}));

  EXPECT_EQ(Zup({"list", "misc.zup", "--sort", "size"}).status, 2);
  EXPECT_EQ(Zup({"list", "misc.zup", "--filter", "vb"}).status, 2);
}

TEST_F(ZupCli, PastSnippet9999EachIsListedAndShownAsItself) {
  // A packet made elsewhere with more snippets than its list's four columns
  // number.
  std::vector<Snip> many(10001);
  for (std::size_t i = 0; i < many.size(); ++i) many[i].subject = "S" + std::to_string(i + 1);
  fixture::WritePacket(dir_, "work/MANY.ZUP", many);
  const ZupRun list = Zup({"list", "MANY"});
  ASSERT_EQ(list.status, 0) << list.err;
  const std::size_t last = list.out.rfind("\n", list.out.size() - 2);
  const std::size_t before = list.out.rfind("\n", last - 1);
  EXPECT_EQ(list.out.substr(before + 1, 13), "10000  S10000");
  EXPECT_EQ(list.out.substr(last + 1, 13), "10001  S10001");
  EXPECT_NE(list.out.find("\n9999   S9999 "), std::string::npos);
  const ZupRun shown = Zup({"show", "MANY", "10001"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("Subject: S10001 "), std::string::npos);
}

TEST_F(ZupCli, ListHitsLooksUpEachPacketInTheCurrentFolder) {
  const fixture::Packet misc = fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  const fixture::Packet mouse = fixture::WritePacket(dir_, "work/MOUSE.ZUP", kMouse);
  // Index entries are 78 bytes long, so this takes the second entry of the mouse packet and the
  // first of the other one. The hits are not in name order, and the listing must keep them as they
  // stand.
  const std::string hits = fixture::Hit("MOUSE.ZUP", mouse.idx.substr(78, 78)) +
                           fixture::Hit("MISC.ZUP", misc.idx.substr(0, 78));
  dir_.Mkdir("results");
  dir_.Write("results/run1.hits", hits);
  dir_.Write("results/searched", hits);

  // The record column holds the place in the hits file, 1 and 2, not the place in the packet, and
  // the name column is filled. The header position is still that of the packet.
  const std::string expected =
      RawLine({1, kMouse[1], mouse.headerPos[1], 1, true, true, "MOUSE.ZUP"}) +
      RawLine({2, kMisc[0], misc.headerPos[0], 2, true, true, "MISC.ZUP"});
  for (const char* name : {"run1.hits", "searched"}) {
    SCOPED_TRACE(name);
    const ZupRun r = Zup({"list", "--hits", dir_.At("results/") + name, "--raw"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
  }
  // Search hits carry no mark, so new-only lists nothing.
  const ZupRun none = Zup({"list", "--hits", "../results/run1.hits", "--new", "--raw"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out, "");

  // Looked up in the current folder: from elsewhere the packets are missing.
  const ZupRun elsewhere = ZupIn(dir_.At("results"), {"list", "--hits", "run1.hits", "--raw"});
  EXPECT_EQ(elsewhere.status, 1);
  EXPECT_EQ(elsewhere.out, "");
  EXPECT_NE(elsewhere.err, "");
}

TEST_F(ZupCli, FindsLowerCaseFilesByAnyCaseAndWithoutTheExtension) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  const ZupRun exact = Zup({"list", "misc.zup", "--raw"});
  ASSERT_EQ(exact.status, 0) << exact.err;
  // The extension may be left out and the case may differ from the file on disk, so each form has
  // to give the output of the exact name.
  for (const char* name : {"MISC.ZUP", "Misc.Zup", "misc", "MISC"}) {
    SCOPED_TRACE(name);
    const ZupRun r = Zup({"list", name, "--raw"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, exact.out);
  }
}

TEST_F(ZupCli, EightBitNamesAndTextsKeepEveryByte) {
  const std::vector<Snip> snips{S("Caf\xE9 menu", "Ren\xE9", "QB", ' ', {"PRINT \"\xE9\xFF\""})};
  const fixture::Packet p =
      fixture::WritePacket(dir_, "work/caf\xE9.zup", snips, "work/caf\xE9.idx");
  const ZupRun raw = Zup({"list", "caf\xE9.zup", "--raw"});
  EXPECT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(raw.out, RawLine({1, snips[0], p.headerPos[0], 1}));

  const ZupRun shown = Zup({"show", "caf\xE9.zup", "1"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, ViewText(snips[0], "caf\xE9.zup"));

  // The readable table shows the bytes by the --charset table.
  const ZupRun readable = Zup({"list", "caf\xE9.zup", "--charset", "latin1"});
  EXPECT_NE(readable.out.find("Caf\xC3\xA9 menu"), std::string::npos) << readable.out;
}

TEST_F(ZupCli, ChangesFolderBeforeOrAfterTheCommand) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  const ZupRun here = Zup({"list", "misc.zup", "--raw"});
  ASSERT_EQ(here.status, 0);
  const std::string root = dir_.path();
  EXPECT_EQ(ZupIn(root, {"-C", "work", "list", "misc.zup", "--raw"}).out, here.out);
  EXPECT_EQ(ZupIn(root, {"list", "misc.zup", "--raw", "-C", "work"}).out, here.out);
  // A second -C counts from where the first one led: config, then ../work, ends in work.
  EXPECT_EQ(ZupIn(root, {"-C", "config", "list", "-C", "../work", "misc.zup", "--raw"}).out,
            here.out);
  EXPECT_EQ(ZupIn(root, {"-C", "WORK", "totals"}).status, 0);
  const ZupRun missing = ZupIn(root, {"-C", "nowhere", "totals"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
}

TEST_F(ZupCli, LoadFailuresShowTheWindowsMessageOnStderr) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  const ZupRun noIndex = Zup({"list", "nope.zup"});
  EXPECT_EQ(noIndex.status, 1);
  EXPECT_EQ(noIndex.out, "");
  EXPECT_EQ(noIndex.err,
            "zup: An error has occurred which could be\nthe result of an inaccessible file, or\n"
            "nope.idx does not exist.\nPlease report errors to: " +
                kContact + "\n");

  // A header position that does not convert ends the load; what was listed
  // before it stays.
  std::vector<Snip> bad = kMisc;
  bad[1].indexPos = "12x";
  fixture::WritePacket(dir_, "work/bad.zup", bad, "work/bad.idx");
  const ZupRun partial = Zup({"list", "bad.zup", "--raw"});
  EXPECT_EQ(partial.status, 1);
  EXPECT_EQ(std::count(partial.out.begin(), partial.out.end(), '\n'), 1);
  EXPECT_EQ(partial.err, "zup: Error: 3\n");

  const ZupRun noHits = Zup({"list", "--hits", "nothing"});
  EXPECT_EQ(noHits.status, 1);
  EXPECT_NE(noHits.err.find("nothing does not exist."), std::string::npos);
}

// ---- show ----

TEST_F(ZupCli, ShowWritesTheViewTextWithCrLf) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  const ZupRun first = Zup({"show", "misc.zup", "1"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, ViewText(kMisc[0], "misc.zup"));

  // NUMBER counts in index order, whatever the marks.
  const ZupRun third = Zup({"show", "misc.zup", "3"});
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(third.out, ViewText(kMisc[2], "misc.zup"));
}

TEST_F(ZupCli, ShowIntoAFileWritesNothingElse) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  const ZupRun r = Zup({"show", "misc.zup", "4", "-o", "out.bas"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir_.Read("work/out.bas"), ViewText(kMisc[3], "misc.zup"));

  const ZupRun noFolder = Zup({"show", "misc.zup", "4", "-o", "no/such/out.bas"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err,
            "zup: cannot write no/such/out.bas: the folder no/such does not exist.\n");
}

TEST_F(ZupCli, ShowAHitReadsItsOwnPacket) {
  const fixture::Packet misc = fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  const fixture::Packet mouse = fixture::WritePacket(dir_, "work/MOUSE.ZUP", kMouse);
  dir_.Write("work/hits", fixture::Hit("MISC.ZUP", misc.idx.substr(78, 78)) +
                              fixture::Hit("MOUSE.ZUP", mouse.idx.substr(78, 78)));
  // Number 2 is the second hit, which is the second snippet of the mouse packet. The view must
  // show the packet name that the hit gives.
  const ZupRun r = Zup({"show", "--hits", "hits", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ViewText(kMouse[1], "MOUSE.ZUP"));
}

TEST_F(ZupCli, ShowRefusals) {
  std::vector<Snip> snips = kMisc;
  snips[1].headerCount = "NYBC";
  snips[2].indexPos = "9z";
  fixture::WritePacket(dir_, "work/misc.zup", snips, "work/misc.idx");

  const ZupRun corrupt = Zup({"show", "misc.zup", "2"});
  EXPECT_EQ(corrupt.status, 1);
  EXPECT_EQ(corrupt.out, "");
  EXPECT_EQ(
      corrupt.err,
      "zup: This ZUP Packet/Snippet may be corrupt or invalid.\nPlease report all errors to: " +
          kContact + "\nError in 1\n");

  const ZupRun badPos = Zup({"show", "misc.zup", "3"});
  EXPECT_EQ(badPos.status, 1);
  EXPECT_EQ(badPos.err,
            "zup: The index file may be corrupt or invalid.\nPlease report all errors to: " +
                kContact + "\nError in 2\n");

  const ZupRun past = Zup({"show", "misc.zup", "5"});
  EXPECT_EQ(past.status, 1);
  EXPECT_EQ(past.out, "");
  EXPECT_NE(past.err, "");

  for (const char* number : {"0", "x", "-1", "1.5"}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(Zup({"show", "misc.zup", number}).status, 2);
  }
}

// ---- usage ----

TEST_F(ZupCli, UsageHelpAndVersion) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* outStart;  // nullptr: stdout empty
  };
  // Status 2 covers unknown commands and options, wrong counts of arguments, and an option of list
  // placed before the command. The folder x does not exist, yet its row expects status 0, so help
  // is answered without entering the folder.
  const Case cases[] = {
      {{}, 2, nullptr},
      {{"nosuch"}, 2, nullptr},
      {{"search", "extra"}, 2, nullptr},
      {{"list"}, 2, nullptr},
      {{"list", "a.zup", "b.zup"}, 2, nullptr},
      {{"list", "a.zup", "--bogus"}, 2, nullptr},
      {{"show", "a.zup"}, 2, nullptr},
      {{"folder", "extra"}, 2, nullptr},
      {{"--sort", "list", "a.zup"}, 2, nullptr},
      {{"--help"}, 0, "Usage: zup"},
      {{"-h"}, 0, "Usage: zup"},
      {{"list", "--help"}, 0, "Usage: zup list"},
      {{"-C", "x", "show", "--help"}, 0, "Usage: zup show"},
      {{"--version"}, 0, "zup 1."},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    SCOPED_TRACE(what);
    const ZupRun r = Zup(c.args);
    EXPECT_EQ(r.status, c.status);
    // Output goes to one stream: help and version to stdout with stderr empty, usage errors the
    // other way round.
    if (c.outStart) {
      EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err, "");
    }
  }
  // The general help lists exactly the commands that work.
  const std::string help = Zup({"--help"}).out;
  for (const char* cmd : {"folder", "totals", "list", "show", "search"})
    EXPECT_NE(help.find(std::string("  ") + cmd + " "), std::string::npos) << cmd;
}

}  // namespace

// ---- postit ----

TEST_F(ZupCli, PostitProposesTheNameAndDecodesTheFile) {
  Snip carrier = S("Carrier", "Di", "QB", ' ',
                   {"'Created by PostIt! 7.1", "OPEN \"O\", #1, \"HI.BIN\"", "U\"%ABCD"});
  fixture::WritePacket(dir_, "work/MISC.ZUP", {kMisc[0], carrier});
  const ZupRun name = Zup({"postit", "misc.zup", "2"});
  EXPECT_EQ(name.status, 0) << name.err;
  EXPECT_EQ(name.out, "HI.BIN\n");
  // A snippet that carries no file: said on stderr, nothing written.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"postit", "MISC.ZUP", "1"},
                                               {"postit", "MISC.ZUP", "1", "-o", "none.bin"}}) {
    const ZupRun none = Zup(args);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("carries no Postit! file"), std::string::npos) << none.err;
    EXPECT_FALSE(dir_.Exists("work/none.bin"));
  }

  const ZupRun file = Zup({"postit", "MISC.ZUP", "2", "-o", "hi.bin"});
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(file.out, "");
  EXPECT_EQ(dir_.Read("work/hi.bin"), std::string("\x1c\x1d\x1e\x1f"));
}

// ---- check ----

TEST_F(ZupCli, CheckReportsDefectsOneALineAndFailsOnAny) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  const ZupRun clean = Zup({"check"});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.out, "");

  dir_.Write("work/LOST.ZUP", "x");
  const ZupRun all = Zup({"check"});
  EXPECT_EQ(all.status, 1);
  // LOST.ZUP has no index. misc.zup is checked in the same run and adds no line, since a packet in
  // order is not mentioned.
  EXPECT_EQ(all.out, "LOST.ZUP: the index LOST.idx is missing or unreadable\n");
  // With a name given, the other packets are left out, so the defect in LOST.ZUP does not count.
  const ZupRun named = Zup({"check", "misc"});
  EXPECT_EQ(named.status, 0) << named.out;
}

// ---- odd files ----

TEST_F(ZupCli, CheckAndListOfAHugeIndexOfZeroBytesGiveAFewLines) {
  // A sparse index of 300 MB beside a sound packet: millions of zero
  // entries, told as one line.
  const fixture::Packet p = fixture::WritePacket(dir_, "work/S.ZUP", {Snip{}});
  { std::ofstream idx(Work("S.IDX"), std::ios::binary | std::ios::app); }
  std::filesystem::resize_file(Work("S.IDX"), 78 * 4000000 + p.idx.size());
  const ZupRun r = Zup({"check", "S"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "S.ZUP: the index holds only zero bytes from entry 2 on\n");
  const ZupRun listed = Zup({"list", "S", "--no-extras", "--raw"});
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1);
  EXPECT_NE(listed.err.find("The index S.IDX holds only zero bytes from entry 2 on."),
            std::string::npos)
      << listed.err;
}

TEST_F(ZupCli, OddFilesInAPacketsPlaceAreRefusedAtOnceWithTheirCause) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  ASSERT_EQ(::mkfifo(Work("PIPE.IDX").c_str(), 0600), 0);
  dir_.Write("work/PIPE.ZUP", "");
  dir_.Mkdir("work/DIR.IDX");
  dir_.Write("work/DIR.ZUP", "");

  // A FIFO is refused without waiting for a writer.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"list", "PIPE.ZUP"},
                                               {"show", "PIPE.ZUP", "1"},
                                               {"postit", "PIPE.ZUP", "1"}}) {
    const ZupRun r = Zup(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err,
              "zup: An error has occurred which could be\nthe result of an inaccessible file, or\n"
              "PIPE.idx does not exist.\nPlease report errors to: " +
                  kContact + "\n")
        << args[0];
  }
  // --verbose adds the detail: the file and the real cause.
  const ZupRun verbose = Zup({"--verbose", "show", "PIPE.ZUP", "1"});
  EXPECT_NE(verbose.err.find("\nzup: " + Work("PIPE.IDX") + ": not a regular file\n"),
            std::string::npos)
      << verbose.err;

  const ZupRun totals = Zup({"totals"});
  EXPECT_EQ(totals.status, 1);
  EXPECT_EQ(totals.err, "zup: Cannot access file \"" + Work("DIR.IDX") + "\". Is a directory.\n");

  const ZupRun check = Zup({"check", "DIR.ZUP"});
  EXPECT_EQ(check.out, "DIR.ZUP: the index DIR.idx cannot be read: Is a directory\n");
}

TEST_F(ZupCli, OutputOntoADeviceIsWrittenIntoItNotReplaced) {
  fixture::WritePacket(dir_, "work/misc.zup", kMisc, "work/misc.idx");
  // Replacing the device by a plain file would change its type and its inode number, so both are
  // looked at after the run.
  struct stat before {};
  ASSERT_EQ(::stat("/dev/null", &before), 0);
  const ZupRun r = Zup({"show", "misc", "1", "-o", "/dev/null"});
  EXPECT_EQ(r.status, 0) << r.err;
  struct stat after {};
  ASSERT_EQ(::stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_ino, before.st_ino);
}
