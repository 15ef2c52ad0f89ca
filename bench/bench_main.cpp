// Loading and viewing at scale: a 9999-snippet packet listed with and
// without the headers read, and a snippet of many megabytes viewed into a
// file. The view's peak memory is reported as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/snippet_list.h"
#include "core/snippet_view.h"
#include "corpus.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / "zup-bench-corpus";
    std::filesystem::create_directories(dir);
    if (!std::filesystem::exists(dir / "BENCH0.IDX")) bench::WriteCorpus(dir.string(), {});
    if (!std::filesystem::exists(dir / "HUGE.IDX"))
      bench::WriteHugeSnippet(dir.string(), 64ull << 20, 6000);
    return dir.string();
  }();
  return folder;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_LoadList(benchmark::State& state) {
  const std::string folder = Folder();
  zup::LoadOptions o;
  o.extras = state.range(0) != 0;
  const zup::LoadContext ctx{zup::WithTrailingSeparator(folder), folder, "bench"};
  std::size_t n = 0;
  for (auto _ : state) {
    auto r = zup::LoadSnippetList(zup::JoinPath(folder, "BENCH0.ZUP"), o, ctx);
    n = r.items.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["entries"] = static_cast<double>(n);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_LoadList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same load from bytes already in memory: the cost of reading the
// records and composing the entries alone, without opening or mapping.
void BM_LoadListInMemory(benchmark::State& state) {
  const std::string folder = Folder();
  const std::string idx = zup::ReadWholeFile(zup::JoinPath(folder, "BENCH0.IDX")).value();
  const std::string zup = zup::ReadWholeFile(zup::JoinPath(folder, "BENCH0.ZUP")).value();
  zup::LoadOptions o;
  o.extras = state.range(0) != 0;
  std::size_t n = 0;
  for (auto _ : state) {
    zup::MemorySource records(idx), packet(zup);
    std::vector<zup::ListItem> items;
    items.reserve(10000);
    zup::LoadRecords({records, false, &packet, {}}, o,
                     [&items](zup::ListItem&& it) { items.push_back(std::move(it)); });
    n = items.size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["entries"] = static_cast<double>(n);
}
BENCHMARK(BM_LoadListInMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ViewHuge(benchmark::State& state) {
  const std::string folder = Folder();
  const std::string out = zup::JoinPath(folder, "zuptemp.$$$");
  const long before = PeakRssKb();
  for (auto _ : state) {
    auto sink = zup::MakeFileSink(out, false);
    auto r = zup::ViewSnippet({"HUGE.ZUP", 0, folder, true, "bench"}, *sink);
    if (!r.completed) state.SkipWithError("view failed");
  }
  state.counters["view_bytes"] = static_cast<double>(zup::FileSize(out).value_or(0));
  state.counters["peak_rss_growth_kb"] = static_cast<double>(PeakRssKb() - before);
}
BENCHMARK(BM_ViewHuge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
