// zup import, export and add --postit run as a program on a small tree that
// holds every kind of source a collection has.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/zup_runner.h"
#include "support/fixtures.h"
#include "support/qb_listing.h"

namespace {

namespace fs = std::filesystem;
using fixture::Snip;
using zuptest::RunZup;
using zuptest::ZupRun;

std::string Random(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

std::string TenThousandLines() {
  std::string t;
  for (int i = 0; i < 10000; ++i) t += "PRINT " + std::to_string(i) + "\r\n";
  return t;
}

// What each file of the tree holds, and how the import must store it.
struct Source {
  std::string path;
  std::string bytes;
  std::string stored;  // "text", "postit"
  std::string kind;
  std::vector<std::string> lines;  // a text's lines as stored
};

const std::vector<Source>& Sources() {
  static const std::vector<Source> sources = {
      {"a/lf.bas",
       "' Draws a box\nPRINT 1\n",
       "text",
       "ASCII (Unknown)",
       {"' Draws a box", "PRINT 1"}},
      {"a/very long name of a file.bas", "PRINT\r\n", "text", "ASCII (Unknown)", {"PRINT"}},
      {"b/DUP.BAS", "PRINT 2\r\n", "text", "ASCII (Unknown)", {"PRINT 2"}},
      {"b/dup.bas", "PRINT 3\r\n", "text", "ASCII (Unknown)", {"PRINT 3"}},
      {"bin/font.zip", "PK\x03\x04" + Random(3000, 1), "postit", "Binary (ZIP?)", {}},
      {"bin/prog.exe", "MZ" + std::string(900, '\0'), "postit", "Binary (EXE?)", {}},
      {"bin/quick.bas",
       std::string("\xfc\0\x01", 3) + Random(2000, 2),
       "postit",
       "Binary (Quick Save)",
       {}},
      {"cr.bas", "A\rB\r", "text", "ASCII (Unknown)", {"A", "B"}},
      {"crlf.bas", "PRINT 1\r\nPRINT 2\r\n", "text", "ASCII (Unknown)", {"PRINT 1", "PRINT 2"}},
      {"ctrlz.bas", "A\r\nB\r\n\x1aGARBAGE", "text", "ASCII (Unknown)", {"A", "B"}},
      {"empty.bas", "", "text", "ASCII (Unknown)", {""}},
      {"long.bas", TenThousandLines(), "postit", "10000 lines", {}},
      {"pi.bas", "' pi is \xe3\r\nPRINT 3.14\r\n", "postit", "byte 227", {}},
  };
  return sources;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream s(line);
  for (std::string c; std::getline(s, c, '\t');) cells.push_back(c);
  while (cells.size() < 6) cells.emplace_back();
  return cells;
}

class ZupArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Mkdir("config");
    work_ = dir_.Mkdir("work");
    tree_ = dir_.Mkdir("tree");
  }
  ZupRun Zup(const std::vector<std::string>& args, const std::string& cwd = {}) const {
    return RunZup(args, cwd.empty() ? work_ : cwd, dir_.At("config"));
  }
  void MakeTree() const {
    for (const Source& s : Sources()) {
      fs::create_directories(fs::path(tree_) / fs::path(s.path).parent_path());
      dir_.Write("tree/" + s.path, s.bytes);
    }
    fs::create_symlink("crlf.bas", fs::path(tree_) / "link.bas");
    ASSERT_EQ(mkfifo((tree_ + "/pipe").c_str(), 0600), 0);
  }
  // Report rows by path.
  std::map<std::string, std::vector<std::string>> Rows(const std::string& out) const {
    std::map<std::string, std::vector<std::string>> rows;
    std::stringstream s(out);
    std::string line;
    std::getline(s, line);
    EXPECT_EQ(line, "path\tpacket\tnumber\tstored\tkind\treason");
    while (std::getline(s, line)) {
      const auto cells = Cells(line);
      rows[cells[0]] = cells;
    }
    return rows;
  }
  std::string Read(const std::string& name) const { return dir_.Read("work/" + name); }

  fixture::TempDir dir_;
  std::string work_, tree_;
};

TEST_F(ZupArchive, ImportStoresEveryFileAndPassesOverLinksAndFifos) {
  MakeTree();
  const ZupRun dry = Zup({"import", tree_, "--packet", "imp", "--dry-run"});
  EXPECT_EQ(dry.status, 1) << "a link and a FIFO were not added";
  EXPECT_TRUE(fs::is_empty(work_)) << "a dry run writes nothing";

  const ZupRun r = Zup({"import", tree_, "--packet", "imp", "--subject-from-comment"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, dry.out) << "the dry run reports what the import does";
  const auto rows = Rows(r.out);
  ASSERT_EQ(rows.size(), Sources().size() + 2);
  EXPECT_EQ(rows.at("link.bas")[5], "a symbolic link");
  EXPECT_EQ(rows.at("pipe")[5], "a FIFO");
  std::vector<std::string> order;
  for (std::stringstream s(r.out); !s.eof();) {
    std::string line;
    std::getline(s, line);
    if (!line.empty()) order.push_back(Cells(line)[0]);
  }
  EXPECT_TRUE(std::is_sorted(order.begin() + 1, order.end())) << "in the order of the paths";

  for (const Source& s : Sources()) {
    SCOPED_TRACE(s.path);
    const auto& row = rows.at(s.path);
    EXPECT_EQ(row[1], "IMP.ZUP");
    EXPECT_EQ(row[3], s.stored);
    EXPECT_EQ(row[4], s.kind);
    EXPECT_EQ(row[5], "");
    if (s.stored == "postit") {
      const ZupRun got = Zup({"postit", "IMP", row[2], "-o", "back"});
      EXPECT_EQ(got.status, 0) << got.err;
      EXPECT_EQ(Read("back"), s.bytes) << "given back byte for byte";
    } else {
      const ZupRun shown = Zup({"show", "IMP", row[2]});
      std::string body;
      for (const std::string& l : s.lines) body += l + "\r\n";
      ASSERT_GE(shown.out.size(), body.size());
      EXPECT_EQ(shown.out.substr(shown.out.size() - body.size()), body);
    }
  }
  // Names: the subject of a commented file is its comment, names fit 12
  // characters and collide no more.
  const ZupRun list = Zup({"list", "IMP", "--raw"});
  EXPECT_NE(list.out.find("Draws a box"), std::string::npos);
  const std::string zup = Read("IMP.ZUP");
  EXPECT_NE(zup.find("very lon.bas"), std::string::npos);
  EXPECT_NE(zup.find("DUP.BAS "), std::string::npos);
  EXPECT_NE(zup.find("dup~2.bas"), std::string::npos);
  EXPECT_EQ(Zup({"check", "IMP"}).status, 0);
}

TEST_F(ZupArchive, ImportKeepsTheBinaryOfAQuickSaveUnderANameOfItsOwn) {
  const qbfixture::Save save = {zup::qb::Version::QB45, "L 016D \"Bob\" 0038 w=1 n=Hello", {}};
  const std::string binary = qbfixture::Assemble(save);
  dir_.Write("tree/HELLO.BAS", binary);
  const ZupRun r = Zup({"import", tree_, "--packet", "qs", "--keep-binary"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto rows = r.out.substr(r.out.find('\n') + 1);
  EXPECT_EQ(rows.rfind("HELLO.BAS\tQS.ZUP\t1\ttext\tBinary (Quick Save)\t\n", 0), 0u) << rows;
  EXPECT_NE(rows.find("HELLO.BAS\tQS.ZUP\t2\tpostit\tBinary (Quick Save)\t\n"), std::string::npos)
      << rows;
  EXPECT_NE(Zup({"show", "QS", "1"}).out.find("Hello \"Bob\"\r\n"), std::string::npos);
  ASSERT_EQ(Zup({"postit", "QS", "2", "-o", "back"}).status, 0);
  EXPECT_EQ(Read("back"), binary);
  EXPECT_NE(Read("QS.ZUP").find("HELLO~2.BAS"), std::string::npos);
}

TEST_F(ZupArchive, ImportByFolderMakesValidUniquePacketNames) {
  for (const std::string p :
       {"graphics/a.bas", "Graphics!/b.bas", "a very long folder/c.bas", "d.bas"}) {
    fs::create_directories(fs::path(tree_) / fs::path(p).parent_path());
    dir_.Write("tree/" + p, "PRINT\r\n");
  }
  const ZupRun r = Zup({"import", tree_, "--by-folder", "--packet", "top", "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* want : {"\"path\":\"Graphics!/b.bas\",\"packet\":\"GRAPHICS.ZUP\"",
                           "\"path\":\"a very long folder/c.bas\",\"packet\":\"AVERYLON.ZUP\"",
                           "\"path\":\"d.bas\",\"packet\":\"TOP.ZUP\"",
                           "\"path\":\"graphics/a.bas\",\"packet\":\"GRAPHI~2.ZUP\""})
    EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
  for (const char* p : {"GRAPHICS.ZUP", "GRAPHI~2.ZUP", "AVERYLON.ZUP", "TOP.ZUP"})
    EXPECT_TRUE(dir_.Exists("work/" + std::string(p))) << p;
}

TEST_F(ZupArchive, ImportWritesWhatOneAddPerFileWrites) {
  for (const Source& s : Sources()) {
    fs::create_directories(fs::path(tree_) / fs::path(s.path).parent_path());
    dir_.Write("tree/" + s.path, s.bytes);
  }
  const qbfixture::Save save = {zup::qb::Version::QB45, "L 016D \"Bob\" 0038 w=1 n=Hello", {}};
  fs::create_directories(fs::path(tree_) / "qs");
  dir_.Write("tree/qs/HELLO.BAS", qbfixture::Assemble(save));
  const ZupRun r = Zup({"import", tree_, "--packet", "imp", "--origin", "Here", "--code", "QB"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string zup = Read("IMP.ZUP"), idx = Read("IMP.IDX");

  // The same files one `zup add` each, in the report's order, under the
  // extraction names the import chose.
  const std::string one = dir_.Mkdir("one");
  std::stringstream report(r.out);
  std::string line;
  std::getline(report, line);
  std::size_t n = 0;
  for (; std::getline(report, line); ++n) {
    const auto row = Cells(line);
    SCOPED_TRACE(line);
    ASSERT_EQ(row[2], std::to_string(n + 1));
    const long pos = std::stol(idx.substr(n * 78 + 1, 10));
    const std::string extract = zup.substr(static_cast<std::size_t>(pos) - 1 + 153, 12);
    std::vector<std::string> add = {"add",
                                    "imp",
                                    tree_ + "/" + row[0],
                                    "--extract-name",
                                    extract.substr(0, extract.find_last_not_of(' ') + 1),
                                    "--subject",
                                    fs::path(row[0]).filename().string(),
                                    "--author",
                                    "Unknown",
                                    "--origin",
                                    "Here",
                                    "--code",
                                    "QB"};
    add.push_back(row[4] == "Binary (Quick Save)" && row[3] == "text" ? "--decode"
                                                                      : "--auto-postit");
    const ZupRun added = Zup(add, one);
    ASSERT_EQ(added.status, 0) << added.err;
  }
  EXPECT_EQ(n, Sources().size() + 1) << r.out;
  EXPECT_EQ(dir_.Read("one/IMP.ZUP"), zup) << "byte for byte";
  EXPECT_EQ(dir_.Read("one/IMP.IDX"), idx) << "marks included";
}

TEST_F(ZupArchive, AddPostitGivesTheFileBack) {
  const std::string bytes = Random(70000, 9);
  dir_.Write("work/MENU", bytes);
  ZupRun r = Zup({"add", "bin", "MENU", "--subject", "S", "--author", "A"});
  EXPECT_NE(r.status, 0) << "an extraction name is needed without --postit";
  r = Zup({"add", "bin", "MENU", "--subject", "S", "--author", "A", "--postit"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Stored as: Postit! (Binary (Unknown))"), std::string::npos) << r.out;
  r = Zup({"postit", "BIN", "1"});
  EXPECT_EQ(r.out, "MENu\n");
  r = Zup({"postit", "BIN", "1", "-o", "back"});
  EXPECT_EQ(Read("back"), bytes);
}

// A packet with everything a header and an index can hold: marks of both
// kinds, a Postit! program not written by this encoder, a line holding the
// line end, bytes of the DOS code page, index copies that differ.
std::vector<Snip> Varied() {
  std::vector<Snip> s(6);
  s[0].mark = static_cast<char>(175);
  s[0].subject = "Caf\x82 \xe0\xe1";
  s[0].lines = {"PRINT \"\x82\"", "\tTAB", ""};
  s[1].mark = static_cast<char>(251);
  s[1].postit = true;
  s[1].extract = "OLD.ZIP";
  s[1].lines = {"'Created by PostIt! 7.1", "OPEN \"O\", #1, \"OLD.ZIP\"", "U\"%abcd'%", "CLOSE"};
  s[2].lines = {"A\r\nB", "C\nD", "E\r"};
  s[2].extract = "../../x.bas";
  s[3].extract = "";
  s[3].sizeText = " 7";
  s[4].extract = "SAME.BAS";
  s[5].extract = "same.bas";
  return s;
}

TEST_F(ZupArchive, ExportThenImportFromExportIsByteIdentical) {
  auto varied = fixture::WritePacket(dir_, "work/VARIED.ZUP", Varied(), "work/VARIED.IDX");
  // An index copy that differs from its header.
  std::string idx = varied.idx;
  idx[78 + 20] = 'x';
  dir_.Write("work/VARIED.IDX", idx);
  MakeTree();
  ASSERT_EQ(Zup({"import", tree_, "--packet", "imp"}).status, 1);

  const std::vector<std::vector<std::string>> optionSets = {
      {}, {"--lf"}, {"--utf8"}, {"--lf", "--utf8"}};
  int run = 0;
  for (const auto& options : optionSets) {
    const std::string out = dir_.At("out" + std::to_string(run));
    const std::string back = dir_.Mkdir("back" + std::to_string(run++));
    std::vector<std::string> args = {"export", "VARIED", "IMP", "--out", out};
    args.insert(args.end(), options.begin(), options.end());
    ZupRun r = Zup(args);
    ASSERT_EQ(r.status, 0) << r.err;
    r = Zup({"import", out, "--from-export"}, back);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "IMP.ZUP\nVARIED.ZUP\n") << "in the folder's packet order";
    for (const char* f : {"VARIED.ZUP", "VARIED.IDX", "IMP.ZUP", "IMP.IDX"})
      EXPECT_EQ(dir_.Read(fs::path(back).filename().string() + "/" + f), Read(f))
          << f << " with " << (options.empty() ? "no options" : options[0]);
    // The files are what a user expects of them, and stay inside DIR.
    const std::string o = fs::path(out).filename().string() + "/";
    for (const Source& s : Sources())
      if (s.stored == "postit") {
        EXPECT_EQ(dir_.Read(o + fs::path(s.path).filename().string()), s.bytes) << s.path;
      }
    EXPECT_TRUE(dir_.Exists(o + ".._.._x.bas"));
    EXPECT_TRUE(dir_.Exists(o + "SAME.BAS") && dir_.Exists(o + "same~2.bas"));
    EXPECT_TRUE(dir_.Exists(o + "OLD.ZIP.postit.bas"));
    EXPECT_EQ(dir_.Read(o + "OLD.ZIP"), std::string("<=>?") + static_cast<char>(172));
  }
  EXPECT_EQ(dir_.Read("out0/SNIP.BAS"), "PRINT \"\x82\"\r\n\tTAB\r\n\r\n");
  EXPECT_EQ(dir_.Read("out1/SNIP.BAS"), "PRINT \"\x82\"\n\tTAB\n\n");
  EXPECT_EQ(dir_.Read("out2/SNIP.BAS"), "PRINT \"\xc3\xa9\"\r\n\tTAB\r\n\r\n");
  EXPECT_NE(dir_.Read("out2/index.tsv").find("Caf\xc3\xa9 \xce\xb1\xc3\x9f"), std::string::npos);
  EXPECT_NE(dir_.Read("out0/index.tsv").find("Caf\x82 \xe0\xe1"), std::string::npos);
}

TEST_F(ZupArchive, ExportNeverWritesOverAFileUnlessForced) {
  fixture::WritePacket(dir_, "work/P.ZUP", {Snip{}}, "work/P.IDX");
  dir_.Mkdir("out");
  dir_.Write("out/SNIP.BAS", "mine");
  ZupRun r = Zup({"export", "P", "--out", dir_.At("out")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("SNIP.BAS is already in"), std::string::npos) << r.err;
  EXPECT_EQ(dir_.Read("out/SNIP.BAS"), "mine");
  EXPECT_FALSE(dir_.Exists("out/index.tsv")) << "nothing was written";
  r = Zup({"export", "P", "--out", dir_.At("out"), "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir_.Read("out/SNIP.BAS"), "PRINT 1\r\n");
}

TEST_F(ZupArchive, ImportFromExportRefusesWhatLeadsElsewhereOrIsThere) {
  fixture::WritePacket(dir_, "work/P.ZUP", {Snip{}}, "work/P.IDX");
  ASSERT_EQ(Zup({"export", "P", "--out", dir_.At("out")}).status, 0);
  ZupRun r = Zup({"import", dir_.At("out"), "--from-export"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("P.ZUP is already in the folder"), std::string::npos) << r.err;

  const std::string back = dir_.Mkdir("back");
  std::string index = dir_.Read("out/index.jsonl");
  for (const auto& [from, to] : {std::pair{"\"file\":\"SNIP.BAS\"", "\"file\":\"../work/P.ZUP\""},
                                 std::pair{"\"packet\":\"P.ZUP\"", "\"packet\":\"../P.ZUP\""}}) {
    std::string hostile = index;
    hostile.replace(hostile.find(from), std::string(from).size(), to);
    dir_.Write("out/index.jsonl", hostile);
    r = Zup({"import", dir_.At("out"), "--from-export"}, back);
    EXPECT_EQ(r.status, 1) << to;
    EXPECT_TRUE(fs::is_empty(back)) << to;
  }
}

}  // namespace
