// The readers that open a packet's pair for the website, the catalogue, a
// bundle and the search read it as one state when a change renames the
// pair's files between their look and their opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/packet_store.h"
#include "ops/bundle/create.h"
#include "ops/catalogue/html_catalogue.h"
#include "ops/search/group_search.h"
#include "ops/site/site_builder.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Snip;

namespace {

std::vector<Snip> Snips(const std::string& word, int n) {
  std::vector<Snip> s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    s[static_cast<std::size_t>(i)].subject = word + " " + std::to_string(i + 1);
    s[static_cast<std::size_t>(i)].lines = {"PRINT \"" + word + "\"", "REM " + word};
  }
  return s;
}

// What a reader made of MISC.ZUP in `d`, written below `out`.
using Reader = std::function<std::string(const fixture::TempDir& d, const std::string& out)>;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Pages(const std::string& folder) {
  std::string all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = e.path().string();
    if (!name.ends_with(".html") && !name.ends_with(".js")) continue;  // the state has times
    all += name.substr(folder.size()) + "\n" + ReadAll(name) + "\n";
  }
  return all;
}

}  // namespace

TEST(PairReaders, APairReplacedBetweenTheLookAndTheOpensIsReadAsItsNewState) {
  const fixture::Packet now = fixture::Build(Snips("NEW", 2));
  struct Case {
    const char* name;
    Reader read;
  };
  const Case cases[] = {
      {"site",
       [](const fixture::TempDir& d, const std::string& out) {
         site::SiteRequest r;
         r.folder = d.path();
         r.packets = {"MISC.ZUP"};
         r.outputFolder = d.At(out);
         r.title = "T";
         r.date = "01/02/2027";
         const Result<site::SiteReport> built = site::BuildSite(r, Progress());
         return built ? Pages(d.At(out)) : "failed: " + built.failure().detail;
       }},
      {"catalogue",
       [](const fixture::TempDir& d, const std::string&) {
         const Result<std::string> page = ComposeCatalogue(
             {d.path(), {"MISC.ZUP"}, d.path(), "12/24/1996", "Credit", "c@x"}, Progress{});
         return page ? *page : "failed: " + page.failure().detail;
       }},
      {"bundle",
       [](const fixture::TempDir& d, const std::string& out) {
         const Result<BundleWritten> b =
             CreateBundle({d.path(), {{"MISC.ZUP", true}}, d.Mkdir(out), "B"}, Progress{});
         return b ? ReadAll(b->bundlePath) + "|" + ReadAll(b->updatePath)
                  : "failed: " + b.failure().detail;
       }},
      {"search",
       [](const fixture::TempDir& d, const std::string&) {
         SearchRequest r;
         r.folder = d.path();
         r.packets = {"MISC.ZUP"};
         r.listedPackets = 1;
         r.query.text = "PRINT";
         r.jobs = 1;
         const Result<SearchOutcome> found = RunGroupSearch(r);
         return found ? found->hits : "failed: " + found.failure().detail;
       }},
  };
  for (const Case& c : cases) {
    fixture::TempDir after;
    fixture::WritePacket(after, "MISC.ZUP", Snips("NEW", 2));
    const std::string expected = c.read(after, "out");

    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Snips("OLD", 3));
    int looks = 0;
    // A replacement renames its new packet, then its new index, into place.
    SetBeforePairOpens([&](const std::string&) {
      if (looks++ > 0) return;
      d.Write("MISC.ZUP.new", now.zup);
      d.Write("MISC.IDX.new", now.idx);
      std::filesystem::rename(d.At("MISC.ZUP.new"), d.At("MISC.ZUP"));
      std::filesystem::rename(d.At("MISC.IDX.new"), d.At("MISC.IDX"));
    });
    const std::string read = c.read(d, "out");
    SetBeforePairOpens(nullptr);
    EXPECT_GE(looks, 2) << c.name << ": the pair was not looked at again";
    EXPECT_EQ(read, expected) << c.name;
  }
}
