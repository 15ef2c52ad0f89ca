#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <sys/stat.h>

#include "core/packet_writer.h"
#include "ops/bundle/create.h"
#include "ops/bundle/install.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Pad;
using fixture::Snip;

namespace fs = std::filesystem;

namespace {

// A mark is the first byte of a 78-byte index entry. Installing puts kNew on each entry it adds
// and takes it off entries that were there before, while a kSpecial already in the target stays.
const char kNew = static_cast<char>(251);
const char kSpecial = static_cast<char>(175);

// Every file under a folder with its bytes, to show that nothing changed.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    // Directories have no bytes to compare, so an added empty folder would not show in the result.
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[fs::relative(e.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// Answers every question the same and remembers what was asked.
class Recorded final : public Questions {
 public:
  explicit Recorded(bool answer) : answer_(answer) {}
  bool Ask(const Question& q) override {
    asked.push_back(q);
    return answer_;
  }
  // Whole questions are kept, in order, because tests check their number and kind as well as the
  // text.
  std::vector<Question> asked;

 private:
  bool answer_;
};

// Snippet i gets i lines of PRINT, so the snippets differ in length as well as subject, and a
// position or count taken from the wrong one would show.
std::vector<Snip> Snips(std::string prefix, int n, char mark = ' ') {
  std::vector<Snip> s;
  for (int i = 1; i <= n; ++i)
    s.push_back(Snip{.subject = prefix + " " + std::to_string(i),
                     .author = "Ann",
                     .mark = mark,
                     .lines = std::vector<std::string>(static_cast<std::size_t>(i), "PRINT")});
  return s;
}

// The bundle is written into the same folder its packets come from, so a test finds the pair next
// to them.
Result<BundleWritten> Bundle(const fixture::TempDir& d, std::vector<PacketChoice> packets,
                             std::string name = "DIST") {
  return CreateBundle({d.path(), std::move(packets), d.path(), name}, Progress{});
}

// The bundle may be given as a name within the start folder or as a full path; the tests use both.
// With del set, the pair is deleted after a successful installation.
Result<InstallOutcome> Install(const std::string& start, const std::string& bundle,
                               const std::string& target, Questions& q, bool del = true) {
  InstallOptions o;
  o.startFolder = start;
  o.targetFolder = target;
  o.deleteAfter = del;
  o.contact = "me@example.invalid";
  return InstallBundles({{bundle, bundle}}, o, Progress{}, q);
}

// The entries of an index with their new marks and positions, as an
// installation appends them.
std::string Relocated(const std::string& idx, long by) {
  std::string out;
  for (std::size_t p = 0; p < idx.size(); p += 78) {
    const std::string e = idx.substr(p, 78);
    // Byte 0 is the mark, bytes 1 to 10 are the position, and the rest from byte 11 is carried
    // over as it is. With by = 500 a position of 174 becomes 674; with by = 0 only the mark
    // changes. stol stops at the blanks that pad the number.
    out += kNew + Pad(std::to_string(std::stol(e.substr(1, 10)) + by), 10) + e.substr(11);
  }
  return out;
}

}  // namespace

TEST(Bundle, RoundTripCarriesEveryPacketByteForByteAndMarksEachEntryNew) {
  fixture::TempDir src, dst;
  // The three entries carry a special mark, a new mark and a blank, to show that each of them
  // arrives marked new whatever it had before.
  std::vector<Snip> a = Snips("Alpha", 3);
  a[0].mark = kSpecial;
  a[1].mark = kNew;
  const fixture::Packet pa = fixture::WritePacket(src, "ALGOR.ZUP", a);
  const fixture::Packet pe = fixture::WritePacket(src, "EMPTY.ZUP", {});
  src.Write("EMPTY.ZUP", "stray bytes, no entry");  // its bytes go along all the same
  const fixture::Packet pm = fixture::WritePacket(src, "misc.zup", Snips("Misc", 2), "misc.idx");

  const Result<BundleWritten> w =
      Bundle(src, {{"ALGOR.ZUP", true}, {"EMPTY.ZUP", true}, {"misc.zup", true}}, "DIST");
  ASSERT_TRUE(w.ok()) << w.failure().message;
  // All packets come first and all indexes after them, both in the order chosen. The index of
  // EMPTY is empty and adds nothing.
  EXPECT_EQ(src.Read("DIST.CDE"),
            pa.zup + "stray bytes, no entry" + pm.zup + pa.idx + pe.idx + pm.idx);
  // A line has the name without its extension in 15 columns, the count in 14, then the size and CR
  // LF. EMPTY shows that size and count are independent: 21 stray bytes with 0 snippets.
  EXPECT_EQ(src.Read("DIST.UPD"), Pad("ALGOR", 15) + Pad("3", 14) + std::to_string(pa.zup.size()) +
                                      "\r\n" + Pad("EMPTY", 15) + Pad("0", 14) + "21\r\n" +
                                      Pad("misc", 15) + Pad("2", 14) +
                                      std::to_string(pm.zup.size()) + "\r\n");

  Recorded q(false);
  const Result<InstallOutcome> r = Install(src.path(), "DIST.CDE", dst.path(), q);
  ASSERT_TRUE(r.ok()) << r.failure().message;
  // This counts bundles, not packets: three packets went in.
  EXPECT_EQ(r->installed, 1);
  EXPECT_TRUE(q.asked.empty());
  EXPECT_EQ(dst.Read("ALGOR.ZUP"), pa.zup);
  // The target had no packet of this name, so the bytes start at the beginning of the new file and
  // the positions need no shift.
  EXPECT_EQ(dst.Read("ALGOR.IDX"), Relocated(pa.idx, 0));
  EXPECT_EQ(dst.Read("EMPTY.ZUP"), "stray bytes, no entry");
  EXPECT_EQ(dst.Read("EMPTY.IDX"), "");
  // The name keeps the case it has in the bundle, while the extensions of newly made files are in
  // upper case.
  EXPECT_EQ(dst.Read("misc.ZUP"), pm.zup);
  EXPECT_EQ(dst.Read("misc.IDX"), Relocated(pm.idx, 0));
  EXPECT_FALSE(src.Exists("DIST.CDE"));
  EXPECT_FALSE(src.Exists("DIST.UPD"));
}

TEST(Bundle, InstallingOntoAPacketMovesPositionsPastItAndClearsOnlyOldNewMarks) {
  fixture::TempDir src, dst;
  const fixture::Packet bundled = fixture::WritePacket(src, "MOUSE.ZUP", Snips("In", 3, kSpecial));
  ASSERT_TRUE(Bundle(src, {{"MOUSE.ZUP", true}}).ok());

  std::vector<Snip> old = Snips("Old", 3);
  old[0].mark = kSpecial;
  old[1].mark = kNew;
  // The name is in lower case here and in upper case in the bundle. The installation must still
  // find this pair and extend it.
  const fixture::Packet there = fixture::WritePacket(dst, "mouse.zup", old, "mouse.idx");
  // No packet of the bundle has this name. Its new-marks must go nevertheless, since the clearing
  // covers the other indexes of the target folder too.
  fixture::Packet other = fixture::WritePacket(dst, "OTHER.ZUP", Snips("Other", 2, kNew));
  dst.Write("NOIDX.TXT", "not a packet");

  Recorded q(false);
  ASSERT_TRUE(Install(src.path(), src.At("DIST.CDE"), dst.path(), q, false).ok());
  std::string oldIdx = there.idx;
  oldIdx[78] = ' ';  // the old new-mark is cleared, the special mark stays
  EXPECT_EQ(dst.Read("mouse.zup"), there.zup + bundled.zup);
  // The bundled bytes begin right behind the old packet, so each appended position grows by the
  // old packet's size. Without the shift the new entries would point into the old snippets.
  EXPECT_EQ(dst.Read("mouse.idx"),
            oldIdx + Relocated(bundled.idx, static_cast<long>(there.zup.size())));
  std::string otherIdx = other.idx;
  // Bytes 0 and 78 are the marks of its two entries.
  otherIdx[0] = otherIdx[78] = ' ';
  EXPECT_EQ(dst.Read("OTHER.IDX"), otherIdx);
  EXPECT_TRUE(src.Exists("DIST.CDE"));  // kept when asked
  // Where the file system ignores case, MOUSE.IDX and mouse.idx are one file and may well exist
  // under both names. Where case counts, a second index in upper case would mean that the old pair
  // was not recognized.
  EXPECT_FALSE(fs::exists(dst.At("MOUSE.IDX")) &&
               !fs::equivalent(dst.At("MOUSE.IDX"), dst.At("mouse.idx")));
}

TEST(Bundle, AHostileBundleIsRefusedWithTheTargetFolderUnchanged) {
  const fixture::Packet p = fixture::Build(Snips("Snip", 2));
  const std::string good = Pad("GOOD", 15) + Pad("2", 14) + std::to_string(p.zup.size()) + "\r\n";
  const auto line = [](std::string name, std::string count, std::string size) {
    return Pad(name, 15) + Pad(count, 14) + size + "\r\n";
  };
  std::string many;
  // Counts and sizes of 0 ask for no bytes of the bundle, so the number of lines is the only limit
  // this exceeds.
  for (int i = 0; i < 101; ++i) many += line("P" + std::to_string(i), "0", "0");
  std::string badPos = p.idx;
  // Entry 2 starts at byte 78 and its position one byte later. "12x" begins with digits, so a
  // conversion that stops at the first other character would wrongly take it for 12.
  badPos.replace(78 + 1, 10, Pad("12x", 10));
  // Each case pairs an update file with a bundle and names a part of the expected message. For the
  // count of 3, the line asks for 3 * 78 = 234 bytes of index where the bundle has just 2 * 78 =
  // 156.
  struct Case {
    const char* what;
    std::string update;
    std::string bundle;
    std::string message;
  } cases[] = {
      {"a name leading out of the folder", good + line("../EVIL", "0", "0"), p.zup + p.idx,
       "Line 2 of DIST.UPD names \"../EVIL\""},
      {"an absolute name", line("/tmp/EVIL", "0", "0"), p.zup + p.idx, "names \"/tmp/EVIL\""},
      {"101 lines", many, p.zup + p.idx, "more than 100 lines"},
      {"a size past the end", good + line("MORE", "0", "999"), p.zup + p.idx,
       "Line 2 of DIST.UPD reaches past the end"},
      {"counts past the end", line("GOOD", "3", std::to_string(p.zup.size())), p.zup + p.idx,
       "Line 1 of DIST.UPD reaches past the end"},
      {"a count that is not a number", line("GOOD", "2a", std::to_string(p.zup.size())),
       p.zup + p.idx, "snippet count \"2a\" is not a number"},
      {"an entry whose position is not a number", good, p.zup + badPos,
       "Entry 2 of the packet GOOD"},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    const std::string target = d.Mkdir("target");
    d.Write("DIST.CDE", c.bundle);
    d.Write("DIST.UPD", c.update);
    // The bundle's GOOD would extend this packet, and an installation would clear its new-mark, so
    // either kind of early write would alter the snapshot.
    fixture::WritePacket(d, "target/GOOD.ZUP", Snips("Was", 1, kNew));
    // The snapshot is taken of the folder above the target, so a file written outside the target
    // is noticed as well.
    const auto before = Snapshot(d.path());
    // Answering Yes rules out that an installation stops because a question was declined.
    Recorded q(true);
    const Result<InstallOutcome> r = Install(d.path(), "DIST.CDE", target, q);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.failure().message.find(c.message), std::string::npos)
        << c.what << ": " << r.failure().message;
    EXPECT_EQ(Snapshot(d.path()), before) << c.what;
    // Seen from the target folder, "../EVIL" leads to exactly this place.
    EXPECT_FALSE(fs::exists(fs::path(d.path()) / "EVIL.ZUP")) << c.what;
  }
}

TEST(Bundle, CreationRefusesWhatCannotBeInstalledAndKeepsTheOlderBundle) {
  struct Case {
    const char* what;
    // Prepares the packets of a case in a fresh folder and returns the choices to bundle, so that
    // the older pair can be written there first.
    std::function<std::vector<PacketChoice>(const fixture::TempDir&)> make;
    std::string message;
  } cases[] = {
      {"101 packets",
       [](const fixture::TempDir& d) {
         std::vector<PacketChoice> c;
         for (int i = 0; i < 101; ++i) {
           // Empty packets are enough here, as the number of choices alone has to bring the
           // refusal.
           fixture::WritePacket(d, "P" + std::to_string(i) + ".ZUP", {});
           c.push_back({"P" + std::to_string(i) + ".ZUP", true});
         }
         return c;
       },
       "at most 100 packets"},
      {"a name of 14 characters",
       [](const fixture::TempDir& d) {
         fixture::WritePacket(d, "ABCDEFGHIJKLMN.ZUP", Snips("S", 1));
         return std::vector<PacketChoice>{{"ABCDEFGHIJKLMN.ZUP", true}};
       },
       "longer than 13 characters"},
      {"100000 entries",
       [](const fixture::TempDir& d) {
         fixture::WritePacket(d, "MANY.ZUP", Snips("S", 1));
         // The index is stretched to 7800000 bytes, which is 100000 whole entries and one more
         // than allowed. Being a multiple of 78, it does not run into the check for a damaged
         // index.
         fs::resize_file(d.At("MANY.IDX"), 78 * 100000);
         return std::vector<PacketChoice>{{"MANY.ZUP", true}};
       },
       "more than 99999 snippets"},
      {"a packet of 11 digits",
       [](const fixture::TempDir& d) {
         fixture::WritePacket(d, "HUGE.ZUP", Snips("S", 1));
         // This is the smallest size with 11 digits, one byte above the largest that 10 digits can
         // express.
         fs::resize_file(d.At("HUGE.ZUP"), 10000000000ULL);  // sparse
         return std::vector<PacketChoice>{{"HUGE.ZUP", true}};
       },
       "more than 10 digits"},
      {"an index ending in part of an entry",
       [](const fixture::TempDir& d) {
         fixture::WritePacket(d, "OK.ZUP", Snips("S", 1));
         fixture::WritePacket(d, "PART.ZUP", Snips("S", 2));
         // Of 156 bytes 151 remain: one whole entry and 73 bytes of the second.
         fs::resize_file(d.At("PART.IDX"), 78 * 2 - 5);
         return std::vector<PacketChoice>{{"PART.ZUP", true}, {"OK.ZUP", true}};
       },
       "\"PART.IDX\" is damaged: its size is not a multiple of 78"},
      {"a missing index",
       [](const fixture::TempDir& d) {
         fixture::WritePacket(d, "OK.ZUP", Snips("S", 1));
         d.Write("LONE.ZUP", "bytes");
         // The sound packet is listed first, so the older bundle has to survive even when the
         // trouble comes after a packet that raised no objection.
         return std::vector<PacketChoice>{{"OK.ZUP", true}, {"LONE.ZUP", true}};
       },
       "LONE.idx"},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    d.Write("DIST.CDE", "older bundle");
    d.Write("DIST.UPD", "older update");
    const std::vector<PacketChoice> chosen = c.make(d);
    const Result<BundleWritten> w = Bundle(d, chosen);
    ASSERT_FALSE(w.ok()) << c.what;
    // The reason may stand in the message or in the detail, so the two are searched together.
    EXPECT_NE((w.failure().message + w.failure().detail).find(c.message), std::string::npos)
        << c.what << ": " << w.failure().message << " / " << w.failure().detail;
    EXPECT_EQ(d.Read("DIST.CDE"), "older bundle") << c.what;
    EXPECT_EQ(d.Read("DIST.UPD"), "older update") << c.what;
    // A refusal must not leave a half-made temporary file next to the older pair either.
    for (const auto& e : fs::directory_iterator(d.path()))
      EXPECT_NE(e.path().extension(), ".tmp") << c.what << ": left behind: " << e.path();
  }
}

TEST(Bundle, ProgressMovesOverCheckListPositionsTickedOrNot) {
  fixture::TempDir d;
  for (const char* n : {"A.ZUP", "B.ZUP", "C.ZUP"}) fixture::WritePacket(d, n, Snips("S", 1));
  std::vector<std::pair<std::uint64_t, std::string>> seen;
  Progress progress([&](const ProgressReport& r) { seen.emplace_back(r.done, r.label); });
  ASSERT_TRUE(CreateBundle({d.path(),
                            {{"A.ZUP", false}, {"B.ZUP", true}, {"C.ZUP", true}},
                            d.path(),
                            BundleBaseName("  pack  ")},
                           progress)
                  .ok());
  EXPECT_TRUE(d.Exists("  PACK.CDE"));  // leading blanks stay, trailing ones go
  // The number is a place in the whole list, unticked packets included. A is passed over without a
  // label, so B is reported at 1 and not at 0; the run ends at 3, the length of the list.
  // Comparing the full vector also rules out extra reports.
  const std::vector<std::pair<std::uint64_t, std::string>> expected{
      {0, ""}, {1, "Adding B.ZUP"}, {2, "Adding C.ZUP"}, {3, ""}};
  EXPECT_EQ(seen, expected);
}

TEST(Bundle, TheDuplicateCheckComparesTheLastEntryWithTheTargetsIndex) {
  // The entry that decides is the last one, "Snip 3"; the cases vary what the target's index holds
  // of it.
  const std::vector<Snip> bundled = Snips("Snip", 3);
  struct Case {
    const char* what;
    std::string packet;  // the bundle's only packet
    std::function<void(const fixture::TempDir&)> target;
    bool duplicate;
  } cases[] = {
      {"the last entry is there", "MOUSE.ZUP",
       [&](const fixture::TempDir& t) { fixture::WritePacket(t, "MOUSE.ZUP", bundled); }, true},
      {"only mark, position and the count's first characters differ", "MOUSE.ZUP",
       [&](const fixture::TempDir& t) {
         std::vector<Snip> s = {bundled[2]};
         s[0].mark = kNew;
         // Mark and position depend on where and when a packet was installed, so they must not
         // keep the same snippet from being recognized.
         s[0].indexPos = "99999";
         fixture::WritePacket(t, "MOUSE.ZUP", s);
       },
       true},
      {"the author differs past its 26th character", "MOUSE.ZUP",
       [&](const fixture::TempDir& t) {
         std::vector<Snip> s = {bundled[2]};
         // "Ann" and 23 blanks make 26 characters, just as in the bundled name with its padding.
         // The XYZ starts at the 27th, which the comparison does not reach.
         s[0].author = "Ann" + std::string(23, ' ') + "XYZ";
         fixture::WritePacket(t, "MOUSE.ZUP", s);
       },
       true},
      {"only earlier entries are there", "MOUSE.ZUP",
       [&](const fixture::TempDir& t) {
         // Entries 1 and 2 of the bundle are both present, but the search is for the last entry
         // only, so no question is asked.
         fixture::WritePacket(t, "MOUSE.ZUP", {bundled[0], bundled[1]});
       },
       false},
      {"the subject differs", "MOUSE.ZUP",
       [&](const fixture::TempDir& t) {
         std::vector<Snip> s = {bundled[2]};
         s[0].subject = "Other";
         fixture::WritePacket(t, "MOUSE.ZUP", s);
       },
       false},
      {"the target has no such index", "MOUSE.ZUP", [](const fixture::TempDir&) {}, false},
      {"a long name is looked up by its first eight characters", "LONGNAME1.ZUP",
       [&](const fixture::TempDir& t) { fixture::WritePacket(t, "longname.zup", bundled); }, true},
  };
  for (const Case& c : cases) {
    // Each case runs with both answers. Where no question is due, the answer must make no
    // difference.
    for (const bool answer : {false, true}) {
      fixture::TempDir src, dst;
      fixture::WritePacket(src, c.packet, bundled);
      ASSERT_TRUE(Bundle(src, {{c.packet, true}}).ok()) << c.what;
      c.target(dst);
      // Taken after the case has prepared the target, so that only the work of the installation
      // counts as a change.
      const auto before = Snapshot(dst.path());
      Recorded q(answer);
      const Result<InstallOutcome> r = Install(src.path(), "DIST.CDE", dst.path(), q);
      ASSERT_TRUE(r.ok()) << c.what;
      ASSERT_EQ(q.asked.size(), c.duplicate ? 1u : 0u) << c.what;
      if (c.duplicate) {
        EXPECT_EQ(q.asked[0].kind, QuestionKind::Duplicate);
        EXPECT_EQ(q.asked[0].text, "Warning!!!  Possible duplicate packet.");
      }
      // Only a duplicate question answered No quits. That outcome is a success, not a failure, and
      // it leaves the target as it was and the bundle in place; otherwise the target changes and
      // the bundle is deleted.
      const bool quit = c.duplicate && !answer;
      EXPECT_EQ(r->quit, quit) << c.what;
      EXPECT_EQ(Snapshot(dst.path()) == before, quit) << c.what;
      EXPECT_EQ(src.Exists("DIST.CDE"), quit) << c.what;
    }
  }
}

TEST(Bundle, AMissingUpdateFileStopsWithTheOpenMessage) {
  fixture::TempDir d;
  d.Write("NEWS1.CDE", "x");
  Recorded q(true);
  const Result<InstallOutcome> r = Install(d.path(), "NEWS1.CDE", d.path(), q);
  ASSERT_FALSE(r.ok());
  // The .CDE is there but its .UPD is not. The message gives the missing name with a lower-case
  // extension and ends with the contact from the options.
  EXPECT_EQ(r.failure().message,
            "An error has occurred which could be\nthe result of an inaccessible file, or\nthe "
            "file NEWS1.upd does not exist.\nPlease report error to: me@example.invalid");
}

TEST(Bundle, NewMarksAreClearedThroughoutALargeIndex) {
  fixture::TempDir src, dst;
  fixture::WritePacket(src, "A.ZUP", Snips("In", 1));
  ASSERT_TRUE(Bundle(src, {{"A.ZUP", true}}).ok());
  // 14000 entries: more than one piece of the clearing pass.
  std::string idx;
  for (int i = 0; i < 14000; ++i) {
    // Entries 13500 and 13999 start at bytes 1053000 and 1091922 of a file of 1092000, so their
    // marks are cleared only if the pass goes on to the end and keeps its place in the entries.
    // The special mark of entry 7 has to stay.
    const char mark = i == 0 || i == 13500 || i == 13999 ? kNew : (i == 7 ? kSpecial : ' ');
    // An entry adds up to 1 + 10 + 4 + 1 + 31 + 31 = 78 bytes; the offsets used below rest on
    // that.
    idx += mark + Pad(std::to_string(i + 1), 10) + Pad("1", 4) + " " + Pad("S", 31) + Pad("A", 31);
  }
  // The packet has a single byte, so the positions in its index lead nowhere. Clearing looks at
  // the marks and must not mind.
  dst.Write("BIG.ZUP", "x");
  dst.Write("BIG.IDX", idx);
  Recorded q(false);
  ASSERT_TRUE(Install(src.path(), "DIST.CDE", dst.path(), q).ok());
  std::string want = idx;
  want[0] = want[13500 * 78] = want[13999 * 78] = ' ';
  EXPECT_EQ(dst.Read("BIG.IDX"), want);
}

TEST(Bundle, AnInstallationThatCanBeKnownToFailChangesNothing) {
  // A bundle of MISC and MOUSE into a folder whose MISC has new marks: what
  // stands in the way of MOUSE is found before MISC's marks are cleared or
  // a byte is appended.
  struct Case {
    const char* what;
    std::function<void(const fixture::TempDir&)> make;
    std::string message;
  } cases[] = {
      {"a folder in the packet's place", [](const fixture::TempDir& d) { d.Mkdir("t/MOUSE.ZUP"); },
       fixture::Native("/t/MOUSE.ZUP") + "\": a folder stands in its place."},
      {"a folder in the index's place",
       [](const fixture::TempDir& d) {
         d.Write("t/MOUSE.ZUP", "");
         d.Mkdir("t/MOUSE.IDX");
       },
       fixture::Native("/t/MOUSE.IDX") + "\": a folder stands in its place."},
#ifndef _WIN32  // neither FIFOs nor links for everyone there
      {"a FIFO in the packet's place",
       [](const fixture::TempDir& d) { ASSERT_EQ(mkfifo(d.At("t/mouse.zup").c_str(), 0600), 0); },
       fixture::Native("/t/mouse.zup") + "\": something that is not a file stands in its place."},
      {"a link leading nowhere in the index's place",
       [](const fixture::TempDir& d) {
         fixture::WritePacket(d, "t/MOUSE.ZUP", Snips("Old", 1));
         fs::remove(d.At("t/MOUSE.IDX"));
         fs::create_symlink(d.At("gone"), d.At("t/MOUSE.IDX"));
       },
       fixture::Native("/t/MOUSE.IDX") + "\": a link that leads nowhere stands in its place."},
#endif
      {"a packet that would hold 10,000 snippets",
       [](const fixture::TempDir& d) {
         const fixture::Packet p = fixture::WritePacket(d, "t/MOUSE.ZUP", Snips("Old", 1));
         std::string idx;
         for (int i = 0; i < 9998; ++i) idx += p.idx;
         d.Write("t/MOUSE.IDX", idx);
       },
       "MOUSE.ZUP would hold 10000 snippets; a packet holds at most 9999."},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Snips("Misc", 1));
    fixture::WritePacket(d, "MOUSE.ZUP", Snips("Mouse", 2));
    ASSERT_TRUE(Bundle(d, {{"MISC.ZUP", true}, {"MOUSE.ZUP", true}}).ok());
    d.Mkdir("t");
    fixture::WritePacket(d, "t/MISC.ZUP", Snips("Was", 2, kNew));
    c.make(d);
    const auto before = Snapshot(d.path());
    const auto names = [&] {
      std::vector<std::string> out;
      for (const auto& e : fs::recursive_directory_iterator(d.path()))
        out.push_back(e.path().string());
      std::sort(out.begin(), out.end());
      return out;
    };
    const std::vector<std::string> namesBefore = names();
    Recorded q(true);
    const Result<InstallOutcome> r = Install(d.path(), "DIST.CDE", d.At("t"), q);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.failure().message.find(c.message), std::string::npos)
        << c.what << ": " << r.failure().message;
    EXPECT_NE(r.failure().message.find("\nThe bundle was not installed; nothing was changed."),
              std::string::npos)
        << c.what;
    EXPECT_EQ(Snapshot(d.path()), before) << c.what;
    EXPECT_EQ(names(), namesBefore) << c.what << ": no journal, no scratch file";
    EXPECT_TRUE(q.asked.empty()) << c.what;
  }
}

TEST(Bundle, AFailingAppendStopsAndSaysWhatIsInstalled) {
  fixture::TempDir src, dst;
  const fixture::Packet a = fixture::WritePacket(src, "A.ZUP", Snips("A", 1));
  fixture::WritePacket(src, "B.ZUP", Snips("B", 1));
  ASSERT_TRUE(Bundle(src, {{"A.ZUP", true}, {"B.ZUP", true}}).ok());
  // A folder appears where B goes once A is in: nothing could know it before.
  InstallOptions o;
  o.startFolder = src.path();
  o.targetFolder = dst.path();
  const Progress progress([&](const ProgressReport& r) {
    if (r.label == "Updating " + dst.At("B")) dst.Mkdir("B.ZUP");
  });
  Recorded q(false);
  const Result<InstallOutcome> r = InstallBundles({{"DIST.CDE", "DIST.CDE"}}, o, progress, q);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.failure().message.find("B.ZUP"), std::string::npos) << r.failure().message;
  EXPECT_NE(r.failure().message.find(
                "The first 1 of the 2 packets of DIST.CDE were installed, the others not."),
            std::string::npos)
      << r.failure().message;
  EXPECT_EQ(dst.Read("A.ZUP"), a.zup);
  EXPECT_FALSE(dst.Exists("B.IDX"));
  EXPECT_TRUE(src.Exists("DIST.CDE"));  // kept for another try
}

TEST(Bundle, AnInstallationCutShortGoesOnWhereItStoppedWhenRunAgain) {
  // A first try of a bundle of A, B and C is cut short; something may
  // happen to the target; then the bundle is installed again.
  enum class Cut { StopAfterA, FailOnB };
  enum class Meanwhile { Nothing, AGrows, BAsItsAppendLeftIt, BOfTheSameSizeButOtherBytes };
  struct Case {
    const char* what;
    Cut cut;
    Meanwhile meanwhile;
    bool asked;  // the duplicate question; answered Yes, everything goes in again
  } cases[] = {
      {"stopped after A", Cut::StopAfterA, Meanwhile::Nothing, false},
      {"B's append failed", Cut::FailOnB, Meanwhile::Nothing, false},
      {"B went in, but the try ended before it could say so", Cut::FailOnB,
       Meanwhile::BAsItsAppendLeftIt, false},
      {"stopped after A, then A grew", Cut::StopAfterA, Meanwhile::AGrows, true},
      {"B's append failed, then another packet of B's size took its place", Cut::FailOnB,
       Meanwhile::BOfTheSameSizeButOtherBytes, true},
  };
  for (const Case& c : cases) {
    fixture::TempDir src, dst;
    const fixture::Packet a = fixture::WritePacket(src, "A.ZUP", Snips("A", 2));
    const fixture::Packet b = fixture::WritePacket(src, "B.ZUP", Snips("B", 1));
    const fixture::Packet cc = fixture::WritePacket(src, "C.ZUP", Snips("C", 3));
    ASSERT_TRUE(Bundle(src, {{"A.ZUP", true}, {"B.ZUP", true}, {"C.ZUP", true}}).ok());
    const fixture::Packet old = fixture::WritePacket(dst, "C.ZUP", Snips("Old", 1, kNew));

    InstallOptions o;
    o.startFolder = src.path();
    o.targetFolder = dst.path();
    o.contact = "me@example.invalid";
    std::atomic<bool> stop{false};
    Progress progress(
        [&](const ProgressReport& r) {
          if (c.cut == Cut::StopAfterA && r.label == "Updating " + dst.At("A")) stop = true;
          // A folder appears where B goes once A is in.
          if (c.cut == Cut::FailOnB && r.label == "Updating " + dst.At("B")) dst.Mkdir("B.ZUP");
        },
        &stop);
    Recorded q(true);
    const Result<InstallOutcome> cut = InstallBundles({{"DIST.CDE", "DIST.CDE"}}, o, progress, q);
    ASSERT_FALSE(cut.ok()) << c.what;
    EXPECT_NE(cut.failure().message.find(c.cut == Cut::StopAfterA ? "after 1 of its 3"
                                                                  : "The first 1 of the 3"),
              std::string::npos)
        << c.what << ": " << cut.failure().message;
    EXPECT_TRUE(dst.Exists(".DIST.CDE.install")) << c.what;
    if (c.cut == Cut::FailOnB) fs::remove(dst.At("B.ZUP"));
    std::string aBefore = dst.Read("A.ZUP"), bBefore;
    switch (c.meanwhile) {
      case Meanwhile::Nothing:
        break;
      case Meanwhile::AGrows:
        aBefore += "more";
        dst.Write("A.ZUP", aBefore);
        break;
      case Meanwhile::BAsItsAppendLeftIt:
        bBefore = b.zup;
        dst.Write("B.ZUP", b.zup);
        dst.Write("B.IDX", Relocated(b.idx, 0));
        break;
      case Meanwhile::BOfTheSameSizeButOtherBytes:
        bBefore = b.zup;
        bBefore.back() ^= 1;
        dst.Write("B.ZUP", bBefore);
        dst.Write("B.IDX", Relocated(b.idx, 0));
        break;
    }

    const Result<InstallOutcome> again = Install(src.path(), "DIST.CDE", dst.path(), q);
    ASSERT_TRUE(again.ok()) << c.what << ": " << again.failure().message;
    EXPECT_EQ(again->installed, 1) << c.what;
    ASSERT_EQ(q.asked.size(), c.asked ? 1u : 0u) << c.what;
    if (c.asked) {
      EXPECT_EQ(dst.Read("A.ZUP"), aBefore + a.zup) << c.what;
      EXPECT_EQ(dst.Read("B.ZUP"), bBefore + b.zup) << c.what;
    } else {
      // Each packet once, and the first try's new marks kept.
      EXPECT_EQ(dst.Read("A.ZUP"), a.zup) << c.what;
      EXPECT_EQ(dst.Read("A.IDX"), Relocated(a.idx, 0)) << c.what;
      EXPECT_EQ(dst.Read("B.ZUP"), b.zup) << c.what;
      EXPECT_EQ(dst.Read("B.IDX"), Relocated(b.idx, 0)) << c.what;
    }
    std::string oldIdx = old.idx;
    oldIdx[0] = ' ';  // cleared by the first try
    EXPECT_EQ(dst.Read("C.ZUP"), old.zup + cc.zup) << c.what;
    EXPECT_EQ(dst.Read("C.IDX"), oldIdx + Relocated(cc.idx, static_cast<long>(old.zup.size())))
        << c.what;
    EXPECT_FALSE(dst.Exists(".DIST.CDE.install")) << c.what;
    EXPECT_FALSE(src.Exists("DIST.CDE")) << c.what;
  }
}

TEST(Bundle, InstallingOntoAPacketWithAnAppendCutShortRollsItBackFirst) {
  fixture::TempDir src, dst;
  const fixture::Packet bundled = fixture::WritePacket(src, "MOUSE.ZUP", Snips("In", 2));
  ASSERT_TRUE(Bundle(src, {{"MOUSE.ZUP", true}}).ok());
  const fixture::Packet there = fixture::WritePacket(dst, "MOUSE.ZUP", Snips("Old", 3));
  {
    // Another program's append killed after its packet bytes.
    Result<PacketChange> change = PacketChange::Begin(dst.At("MOUSE.ZUP"));
    ASSERT_TRUE(change.ok());
    const FaultPlan plan = [](ReplaceStep s) {
      return s == ReplaceStep::AppendIndex ? FaultAction::Crash : FaultAction::None;
    };
    ASSERT_FALSE(
        AppendToPacket(*change, std::string(300, 'x'), std::string(78, 'e'), nullptr, &plan).ok());
  }
  ASSERT_TRUE(dst.Exists("MOUSE.ZUP.$tempadd"));

  Recorded q(false);
  ASSERT_TRUE(Install(src.path(), src.At("DIST.CDE"), dst.path(), q, false).ok());
  EXPECT_EQ(dst.Read("MOUSE.ZUP"), there.zup + bundled.zup);
  EXPECT_EQ(dst.Read("MOUSE.IDX"),
            there.idx + Relocated(bundled.idx, static_cast<long>(there.zup.size())));
  EXPECT_FALSE(dst.Exists("MOUSE.ZUP.$tempadd"));
}
