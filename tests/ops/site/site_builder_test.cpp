#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/records.h"
#include "ops/site/site_builder.h"
#include "ops/site/site_text.h"
#include "support/fixtures.h"

using namespace zup;
using namespace zup::site;
using fixture::Snip;
namespace fs = std::filesystem;

namespace {

TEST(SiteText, PacketBytesAreShownEscapedInCodePage437) {
  struct Case {
    std::string bytes, shown;
  } cases[] = {
      {"<b>&\"x\"</b>", "&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;"},
      {"it's", "it's"},
      {"\xC9\xCD\xBB caf\x82", "\u2554\u2550\u2557 caf\u00e9"},
      {std::string("a\0b\x01\x7F", 5), "a b\u263A\u2302"},
      {"\r\n\t", "\u266A\u25D9\t"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendShown(out, c.bytes);
    EXPECT_EQ(out, c.shown) << c.bytes;
  }
  EXPECT_EQ(Escaped("a'b\"<&>"), "a&#39;b&quot;&lt;&amp;&gt;");
  std::string js;
  AppendJsString(js, "a\"\\</script>\n");
  EXPECT_EQ(js, R"("a\"\\\u003c/script\u003e\u000a")");
}

TEST(SiteText, BodiesForTheSearchKeepOneCharacterPerByte) {
  struct Case {
    std::string bytes, literal;
  } cases[] = {
      {"PRINT \"x\" \\", R"("PRINT \"x\" \\")"},
      {"</script>", R"("\u003c/script\u003e")"},
      // 0 stays apart from the blank, 227 (the line separator) is pi.
      {std::string("a\0b \xE3\x82\t", 7), "\"a\\u0000b \u03C0\u00E9\\t\""},
      {"\r\n\x01\x7F\xFF", "\"\u266A\u25D9\u263A\u2302\u00A0\""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendJsBytes(out, c.bytes);
    EXPECT_EQ(out, c.literal) << c.bytes;
  }
}

TEST(SiteText, TypedTitlesBecomeValidUtf8) {
  EXPECT_EQ(ValidUtf8("Caf\xC3\xA9"), "Caf\xC3\xA9");
  EXPECT_EQ(ValidUtf8("a\xE9z"), "a\xEF\xBF\xBDz");              // Latin-1, not UTF-8
  EXPECT_EQ(ValidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // an overlong '/'
  EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
  EXPECT_EQ(ValidUtf8("a\nb\x1B"), "a b ");
}

TEST(SiteText, PacketFoldersAreSafeAndDistinctWhateverTheCase) {
  EXPECT_EQ(PacketFolderName("GRAPHICS.ZUP"), "graphics");
  EXPECT_EQ(PacketFolderName("MY_1.ZUP"), "my_1");
  const std::vector<std::string> names = {"GRAPHICS.ZUP",
                                          "graphics.zup",
                                          "Graphics.ZUP",
                                          "../../ETC.ZUP",
                                          "A B.ZUP",
                                          "A_B.ZUP",
                                          "a/b.zup",
                                          ".ZUP",
                                          "CON.zup",
                                          "\xC9\xBB.ZUP",
                                          std::string(300, 'X') + ".ZUP"};
  std::set<std::string> folded;
  for (const std::string& n : names) {
    const std::string f = PacketFolderName(n);
    ASSERT_FALSE(f.empty()) << n;
    EXPECT_LE(f.size(), 64u) << n;
    for (const char c : f)
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
          << n << " -> " << f;
    EXPECT_TRUE(folded.insert(f).second) << n << " shares " << f;
  }
  EXPECT_EQ(DownloadName("../etc/passwd", "x.bas"), "etcpasswd");
  EXPECT_EQ(DownloadName("ROMAN.BAS   ", "x.bas"), "ROMAN.BAS");
  EXPECT_EQ(DownloadName("...", "x.bas"), "x.bas");
  EXPECT_EQ(DownloadName("<\"&>", "x.bas"), "x.bas");
}

std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      files[fs::relative(e.path(), root).generic_string()] =
          std::string(std::istreambuf_iterator<char>(in), {});
    }
  return files;
}

// Two packets, one with every text that needs escaping, code page 437
// bytes and a Postit! snippet, under names that are not plain.
struct SiteFixture {
  fixture::TempDir dir;
  std::string packets = dir.Mkdir("packets");
  std::vector<Snip> hostile = {
      {.subject = "<script>alert(1)</script>",
       .author = "Joe \"J\" & 'Co'",
       .origin = "</dd><b>",
       .date = "03-04-95 (12:00)",
       .code = "QB",
       .extract = "../EVIL.BAS",
       .mark = static_cast<char>(175),
       .lines = {"PRINT \"</code></pre><b>x</b>\" ' \xC9\xCD\xBB", "REM &amp; \x01"}},
      {.subject = "Second", .lines = {"10 GOTO 10"}},
  };
  std::vector<Snip> plain = {{.subject = "Plain one", .code = "PB"},
                             {.subject = "Plain two", .code = "Asic"}};

  SiteFixture() {
    Write("A&B.zup", hostile);
    Write("PLAIN.ZUP", plain);
  }
  void Write(const std::string& name, const std::vector<Snip>& snips) {
    fixture::Packet p = fixture::Build(snips);
    const std::string stem = name.substr(0, name.size() - 4);
    dir.Write("packets/" + name, p.zup);
    dir.Write("packets/" + stem + (name.back() == 'p' ? ".idx" : ".IDX"), p.idx);
  }
  SiteRequest Request(const std::string& out) const {
    SiteRequest r;
    r.folder = packets;
    r.packets = {"A&B.zup", "PLAIN.ZUP"};
    r.outputFolder = dir.At(out);
    r.title = "Title <&> \"q\"";
    r.date = "01/02/2027";
    return r;
  }
};

TEST(SiteBuilder, PagesParseStrictlyWithEveryTextEscapedAndEveryLinkInside) {
  SiteFixture f;
  Result<SiteReport> built = BuildSite(f.Request("site"), Progress());
  ASSERT_TRUE(built) << built.failure().message;
  EXPECT_EQ(built->snippets, 4u);
  EXPECT_EQ(built->packetsWritten, 2u);
  const auto tree = Tree(f.dir.At("site"));
  for (const auto& [name, bytes] : tree) {
    if (!name.ends_with(".html") && !name.ends_with(".js")) continue;
    EXPECT_EQ(bytes.find("<script>alert"), std::string::npos) << name;
    EXPECT_EQ(bytes.find("</code></pre><b>"), std::string::npos) << name;
  }
  const std::string folder = PacketFolderName("A&B.zup");
  const std::string page = tree.at("p/" + folder + "/1.html");
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("\u2554\u2550\u2557"), std::string::npos);
  EXPECT_NE(page.find("download=\"EVIL.BAS\""), std::string::npos);
  // The download is what Extract writes: the view's lines with CR LF.
  const std::string source = tree.at("p/" + folder + "/1.bas");
  EXPECT_NE(source.find("PRINT \"</code></pre><b>x</b>\" ' \xC9\xCD\xBB\r\nREM &amp; \x01\r\n"),
            std::string::npos);
  EXPECT_EQ(source.rfind("'=====", 0), 0u);

  const fs::path checker =
      fs::path(__FILE__).parent_path().parent_path().parent_path() / "site" / "check_html.py";
  if (std::system("python3 -c 'import html.parser' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3 is not installed";
  const std::string command = "python3 '" + checker.string() + "' '" + f.dir.At("site") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(SiteBuilder, TwoBuildsOfTheSameInputAreByteIdentical) {
  SiteFixture f;
  ASSERT_TRUE(BuildSite(f.Request("one"), Progress()));
  ASSERT_TRUE(BuildSite(f.Request("two"), Progress()));
  const auto one = Tree(f.dir.At("one")), two = Tree(f.dir.At("two"));
  EXPECT_GT(one.size(), 10u);
  EXPECT_TRUE(one == two);
}

// The words and bodies the search is given are those the group search
// reads: the body up to the header's line count as its leading digits
// give it, words parted at line separators, a long word marked as cut, and
// the entry's own subject where the header's differs.
TEST(SiteBuilder, TheSearchIndexHoldsTheBodiesTheGroupSearchExamines) {
  fixture::TempDir dir;
  const std::string packets = dir.Mkdir("packets");
  const std::string longWord(60, 'Q');
  std::vector<Snip> snips = {
      {.subject = "Lines", .lines = {"IF x THEN", "END", "IF"}},
      {.subject = "Long", .lines = {longWord + " tail"}},
      {.subject = "Odd count", .lines = {"ONE", "TWO"}, .headerCount = "1x"},
  };
  for (int k = 0; k < 40; ++k)
    snips.push_back({.subject = "Filler", .lines = {std::string(1000, 'f')}});
  fixture::Packet p = fixture::Build(snips);
  // The index's copy of the first subject no longer matches its header.
  p.idx.replace(static_cast<std::size_t>(index_entry::Subject.offset()), 5, "Other");
  dir.Write("packets/WORDS.ZUP", p.zup);
  dir.Write("packets/WORDS.IDX", p.idx);
  SiteRequest r;
  r.folder = packets;
  r.packets = {"WORDS.ZUP"};
  r.outputFolder = dir.At("site");
  r.jobs = 3;
  ASSERT_TRUE(BuildSite(r, Progress()));
  const auto tree = Tree(dir.At("site"));

  const std::string index = tree.at("i/words.js");
  const auto row = [&](int n) {
    const std::string from = "[" + std::to_string(n) + ",";
    const std::size_t at = index.find(from);
    return at == std::string::npos ? std::string() : index.substr(at, index.find('\n', at) - at);
  };
  EXPECT_EQ(row(1), R"([1,"Lines","Anon","lines anon if x then end","Other","Anon"],)");
  EXPECT_EQ(row(2), "[2,\"Long\",\"Anon\",\"long anon " + std::string(48, 'q') + "~ tail\"],");
  EXPECT_EQ(row(3), R"([3,"Odd count","Anon","odd count anon one"],)");

  // Parts of about 32 KB in the snippets' order; the index says how many
  // snippets each holds.
  std::string texts;
  std::uint64_t holds = 0;
  std::string sizes;
  for (int k = 1; tree.count("p/words/text" + std::to_string(k) + ".js"); ++k) {
    const std::string& part = tree.at("p/words/text" + std::to_string(k) + ".js");
    EXPECT_EQ(part.rfind("zupText(\"words\"," + std::to_string(holds + 1) + ",[\n", 0), 0u);
    EXPECT_LT(part.size(), 40'000u);
    const auto n = static_cast<std::uint64_t>(std::count(part.begin(), part.end(), '\n') - 2);
    sizes += (sizes.empty() ? "" : ",") + std::to_string(n);
    holds += n;
    texts += part;
  }
  EXPECT_EQ(holds, snips.size());
  EXPECT_NE(sizes.find(','), std::string::npos);
  EXPECT_NE(index.find("],[" + sizes + "]);\n"), std::string::npos) << sizes;
  EXPECT_NE(texts.find("\n\"IF x THEN\u03C0END\u03C0IF\u03C0\",\n\"" + longWord +
                       " tail\u03C0\",\n"
                       "\"ONE\u03C0\",\n"),
            std::string::npos);
}

// Every file of the site dated long ago, so that a rewrite shows.
void Age(const std::string& root) {
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file())
      fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(240));
}

std::set<std::string> Rewritten(const std::string& root) {
  std::set<std::string> out;
  const auto recent = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && fs::last_write_time(e.path()) > recent)
      out.insert(fs::relative(e.path(), root).generic_string());
  return out;
}

TEST(SiteBuilder, ARebuildRewritesOnlyTheChangedPacketAndTheIndexPages) {
  SiteFixture f;
  const std::string site = f.dir.At("site");
  ASSERT_TRUE(BuildSite(f.Request("site"), Progress()));

  Age(site);
  Result<SiteReport> same = BuildSite(f.Request("site"), Progress());
  ASSERT_TRUE(same);
  EXPECT_EQ(same->packetsKept, 2u);
  const std::set<std::string> indexPages = {"index.html", "search.html",  "site.css",
                                            "site.js",    "i/packets.js", ".zup-site"};
  EXPECT_EQ(Rewritten(site), indexPages);

  // PLAIN.ZUP gains a snippet; A&B.zup's pages stay as they were.
  f.plain.push_back({.subject = "Plain three"});
  f.Write("PLAIN.ZUP", f.plain);
  Age(site);
  Result<SiteReport> changed = BuildSite(f.Request("site"), Progress());
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->packetsWritten, 1u);
  EXPECT_EQ(changed->packetsKept, 1u);
  std::set<std::string> expected = indexPages;
  for (const char* name :
       {"index.html", "1.html", "2.html", "3.html", "1.bas", "2.bas", "3.bas", "text1.js"})
    expected.insert(std::string("p/plain/") + name);
  expected.insert("i/plain.js");
  EXPECT_EQ(Rewritten(site), expected);

  // The same as a build from nothing.
  ASSERT_TRUE(BuildSite(f.Request("fresh"), Progress()));
  EXPECT_TRUE(Tree(site) == Tree(f.dir.At("fresh")));

  // A packet left out takes its pages with it; files of others stay.
  f.dir.Write("site/notes.txt", "mine");
  SiteRequest fewer = f.Request("site");
  fewer.packets = {"PLAIN.ZUP"};
  ASSERT_TRUE(BuildSite(fewer, Progress()));
  EXPECT_FALSE(fs::exists(site + "/p/" + PacketFolderName("A&B.zup")));
  EXPECT_FALSE(fs::exists(site + "/i/" + PacketFolderName("A&B.zup") + ".js"));
  EXPECT_TRUE(fs::exists(site + "/notes.txt"));
  EXPECT_TRUE(fs::exists(site + "/p/plain/3.html"));

  // A packet that lost snippets keeps no pages of them.
  f.plain.resize(1);
  f.Write("PLAIN.ZUP", f.plain);
  ASSERT_TRUE(BuildSite(fewer, Progress()));
  fs::remove_all(f.dir.At("fresh"));
  SiteRequest fresh = fewer;
  fresh.outputFolder = f.dir.At("fresh");
  ASSERT_TRUE(BuildSite(fresh, Progress()));
  auto tree = Tree(site);
  tree.erase("notes.txt");
  EXPECT_TRUE(tree == Tree(f.dir.At("fresh")));
  EXPECT_FALSE(fs::exists(site + "/p/plain/2.html"));
}

TEST(SiteBuilder, AStoppedBuildIsFinishedByTheNext) {
  SiteFixture f;
  std::atomic<bool> stop{false};
  int reports = 0;
  const Progress stopping([&](const ProgressReport&) { stop = ++reports > 1; }, &stop);
  Result<SiteReport> stopped = BuildSite(f.Request("site"), stopping);
  ASSERT_FALSE(stopped);
  Result<SiteReport> next = BuildSite(f.Request("site"), Progress());
  ASSERT_TRUE(next) << next.failure().message;
  ASSERT_TRUE(BuildSite(f.Request("fresh"), Progress()));
  EXPECT_TRUE(Tree(f.dir.At("site")) == Tree(f.dir.At("fresh")));
}

}  // namespace
