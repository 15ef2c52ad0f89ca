#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ops/catalogue/html_catalogue.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Snip;

namespace {

// The stored page beside this file; ZUP_WRITE_GOLDEN=1 rewrites it.
const std::filesystem::path kStored =
    std::filesystem::path(__FILE__).parent_path() / "preview_fixture.html";

std::string ReadStored() {
  std::ifstream in(kStored, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One packet with a snippet for each counter and each text that needs
// escaping, and one empty packet of 1025 bytes.
void WriteFixture(const fixture::TempDir& d) {
  Snip linked{.subject = "hELLO <World>",
              .author = "Joe \"J\" Coder",
              .origin = "joe@x.org & co",
              .code = "QBasic PB"};
  Snip postit{
      .subject = "1st THING", .author = "Ann", .origin = "Fidonet", .code = "PBCC", .postit = true};
  Snip asic{.subject = "a", .author = "Bo", .code = "Asic"};
  Snip other{.subject = "Visual", .author = "Cy", .code = "VB"};
  // A byte 0 ends the header's text: the fields after it are empty.
  Snip cut{.subject = "Gone", .author = std::string("Di\0rest", 7), .origin = "x@y", .code = "QB"};
  fixture::WritePacket(d, "T&S.ZUP", {linked, postit, asic, other, cut});
  fixture::WritePacket(d, "EMPTY.ZUP", {});
  d.Write("EMPTY.ZUP", std::string(1025, 'x'));
}

}  // namespace

TEST(Catalogue, ThePageOfASmallFixtureIsTheStoredOne) {
  fixture::TempDir d;
  WriteFixture(d);
  CatalogueRequest r{d.path(), {"T&S.ZUP", "EMPTY.ZUP"}, d.path(), "12/24/1996", "Credit <me>",
                     "c@x"};
  CatalogueCounts counts;
  const Result<std::string> page = ComposeCatalogue(r, Progress{}, &counts);
  ASSERT_TRUE(page.ok()) << page.failure().message;
  if (std::getenv("ZUP_WRITE_GOLDEN")) {
    std::ofstream(kStored, std::ios::binary) << *page;
  }
  EXPECT_EQ(*page, ReadStored());
  EXPECT_EQ(counts.packets, 2u);
  EXPECT_EQ(counts.snippets, 5u);
  EXPECT_EQ(counts.kilobytes, 1u);  // 1025 div 1024, and the small packet adds 0
  EXPECT_EQ(counts.postit, 1u);
  EXPECT_EQ(counts.qb, 1u);  // the cut header's code is empty: Other
  EXPECT_EQ(counts.pb, 1u);
  EXPECT_EQ(counts.asic, 1u);
  EXPECT_EQ(counts.other, 2u);

  // The date line and the credit are the user's texts: a locale's short
  // date or a credit holding markup is escaped like the files' texts.
  CatalogueRequest marked = r;
  marked.date = "24<12>\"96&";
  marked.credit = "<B>me</B> & co";
  const Result<std::string> escaped = ComposeCatalogue(marked, Progress{});
  ASSERT_TRUE(escaped.ok());
  EXPECT_NE(escaped->find("generated at 24&lt;12&gt;&quot;96&amp;, by"), std::string::npos);
  EXPECT_NE(escaped->find("By &lt;B&gt;me&lt;/B&gt; &amp; co</FONT>"), std::string::npos);
  EXPECT_EQ(escaped->find("<B>me"), std::string::npos);

  // Written as a new file over an older page.
  d.Write("preview.html", "older, longer page " + std::string(100000, '.'));
  const Result<std::string> path = WriteCatalogue(r, Progress{});
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(*path, d.At("preview.html"));
  EXPECT_EQ(d.Read("preview.html"), *page);
}

TEST(Catalogue, DialectGroupsAreTestedInOrder) {
  const struct {
    const char* code;
    DialectGroup group;
  } cases[] = {
      {"QBasic PB", DialectGroup::QB}, {"pds", DialectGroup::QB},   {"PBCC", DialectGroup::PB},
      {"Asic", DialectGroup::Asic},    {"VB", DialectGroup::Other}, {"", DialectGroup::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(DialectGroupOf(c.code), c.group) << c.code;
  EXPECT_EQ(EscapeHtml("a&b<c>d\"e"), "a&amp;b&lt;c&gt;d&quot;e");
}

TEST(Catalogue, AMissingPacketFailsAndLeavesNoPage) {
  fixture::TempDir d;
  fixture::WritePacket(d, "A.ZUP", {Snip{}});
  d.Write("preview.html", "old");
  const Result<std::string> path =
      WriteCatalogue({d.path(), {"A.ZUP", "GONE.ZUP"}, d.path(), "x", "y", "z"}, Progress{});
  ASSERT_FALSE(path.ok());
  EXPECT_NE(path.failure().detail.find("GONE.idx"), std::string::npos) << path.failure().detail;
  EXPECT_EQ(d.Read("preview.html"), "old");
}
