#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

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
      files[fs::relative(e.path(), root).string()] =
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
      out.insert(fs::relative(e.path(), root).string());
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
  for (const char* name : {"index.html", "1.html", "2.html", "3.html", "1.bas", "2.bas", "3.bas"})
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
