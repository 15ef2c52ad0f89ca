#include "cli/hit_table.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "cli/output.h"
#include "cli/snippet_numbers.h"
#include "core/records.h"
#include "core/text.h"

namespace zup::cli {

namespace {

constexpr std::size_t kColumns = 6;

// TrimTrailingBlanks by words: five fields a hit, twice, mostly blank-filled.
inline std::string_view Trimmed(std::string_view hit, Field f) {
  const std::string_view s = GetField(hit, f);
  std::size_t n = s.size();
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  while (n >= 8) {
    std::uint64_t x;
    std::memcpy(&x, s.data() + n - 8, 8);
    if (x != kBlanks) break;
    n -= 8;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// The columns of NumberText(n).
std::size_t Digits(std::uint64_t n) {
  std::size_t d = 1;
  for (; n >= 10; n /= 10) ++d;
  return d;
}

std::string_view NumberText(std::uint64_t n, char (&buf)[24]) {
  if (n == 0) return "?";
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
}

template <typename Fn>
void ForEachRecord(std::string_view records, const std::vector<std::size_t>& ends, Fn&& fn) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    fn(i, records.substr(start, ends[i] - start));
    start = ends[i];
  }
}

// Numbers and widest cells of one packet's hits.
void MeasureRecords(std::string_view records, const std::vector<std::size_t>& ends,
                    SnippetNumbers& numbers, std::vector<std::uint64_t>& found,
                    std::array<std::size_t, kColumns>& widest) {
  found.resize(ends.size());
  SnippetNumbers::Index* index = nullptr;
  std::string_view indexed;
  ForEachRecord(records, ends, [&](std::size_t i, std::string_view h) {
    const std::string_view packet = Trimmed(h, search_hit::PacketName);
    if (!index || packet != indexed) {
      index = &numbers.In(packet);
      indexed = packet;
    }
    const std::string_view pos = Trimmed(h, search_hit::HeaderPos);
    const NumberConversion n = ConvertPosition(pos);
    found[i] = index->Of(n.ok ? n.value : 0);
    const std::size_t cols[kColumns] = {packet.size(),
                                        Digits(found[i]),
                                        pos.size(),
                                        Trimmed(h, search_hit::LineCount).size(),
                                        Trimmed(h, search_hit::Subject).size(),
                                        Trimmed(h, search_hit::Author).size()};
    for (std::size_t c = 0; c < kColumns; ++c) widest[c] = std::max(widest[c], cols[c]);
  });
}

void Rows(std::string_view records, const std::vector<std::size_t>& ends,
          const std::vector<std::uint64_t>& numbers, TableWriter& table) {
  char buf[24];
  ForEachRecord(records, ends, [&](std::size_t i, std::string_view h) {
    table.Bytes(Trimmed(h, search_hit::PacketName));
    // Digits or "?": plain bytes, one column each.
    table.Bytes(NumberText(numbers[i], buf));
    table.Bytes(Trimmed(h, search_hit::HeaderPos));
    table.Bytes(Trimmed(h, search_hit::LineCount));
    table.Bytes(Trimmed(h, search_hit::Subject));
    table.Bytes(Trimmed(h, search_hit::Author));
    table.EndRow();
  });
}

// make()(i) for each i below n, by `jobs` threads, this one among them;
// make() gives each thread its own worker.
template <typename MakeWorker>
void Share(std::size_t n, unsigned jobs, MakeWorker&& make) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    auto fn = make();
    for (std::size_t i; (i = next.fetch_add(1)) < n;) fn(i);
  };
  std::vector<std::thread> pool;
  for (unsigned j = 1; j < jobs; ++j) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace

const std::vector<TableColumn>& HitColumns() {
  static const std::vector<TableColumn> columns{
      {"Packet"}, {"No."}, {"Position"}, {"Lines"}, {"Subject", true}, {"Contributor", true}};
  return columns;
}

HitMeasures::HitMeasures(std::string folder, std::size_t packets, unsigned workers)
    : folder_(std::move(folder)), packets_(packets), numbers_(workers) {}

HitMeasures::~HitMeasures() = default;

void HitMeasures::Measure(unsigned worker, std::size_t packet, std::string_view records,
                          const std::vector<std::size_t>& ends) {
  if (packet >= packets_.size() || worker >= numbers_.size()) return;
  std::unique_ptr<SnippetNumbers>& numbers = numbers_[worker];
  if (!numbers) numbers = std::make_unique<SnippetNumbers>(folder_);
  Packet& p = packets_[packet];
  p.widest = {};
  MeasureRecords(records, ends, *numbers, p.numbers, p.widest);
  p.measured = true;
}

void WriteHitTable(const SearchOutcome& found, HitMeasures& measures, unsigned jobs,
                   std::size_t width, std::string* out) {
  const std::size_t n = found.pieces.size();
  if (n == 0) return;
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, n));
  auto& packets = measures.packets_;
  if (packets.size() <= found.pieces.back().packet) packets.resize(found.pieces.back().packet + 1);
  auto slot = [&](std::size_t i) -> HitMeasures::Packet& {
    return packets[found.pieces[i].packet];
  };

  std::vector<std::size_t> unmeasured;
  for (std::size_t i = 0; i < n; ++i) {
    slot(i).ready = false;
    if (!slot(i).measured) unmeasured.push_back(i);
  }
  // Each thread keeps the indexes it read.
  Share(unmeasured.size(), std::min<unsigned>(jobs, static_cast<unsigned>(unmeasured.size())), [&] {
    return [&, numbers = SnippetNumbers(measures.folder_)](std::size_t k) mutable {
      const HitPiece& piece = found.pieces[unmeasured[k]];
      HitMeasures::Packet& p = slot(unmeasured[k]);
      MeasureRecords(found.Records(piece), piece.ends, numbers, p.numbers, p.widest);
      p.measured = true;
    };
  });

  std::vector<std::size_t> widest(kColumns, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t c = 0; c < kColumns; ++c) widest[c] = std::max(widest[c], slot(i).widest[c]);
  const TableLayout layout(HitColumns(), widest, width);
  {
    TableWriter head(layout, out);
    head.TitleRow();
  }
  auto rows = [&](std::size_t i, TableWriter& table) {
    const HitPiece& piece = found.pieces[i];
    Rows(found.Records(piece), piece.ends, slot(i).numbers, table);
  };

  if (jobs == 1) {
    TableWriter table(layout, out);
    for (std::size_t i = 0; i < n; ++i) rows(i, table);
    return;
  }
  // The threads compose packets ahead of the one being written, as far as
  // a window of them, and this thread writes them in order.
  const std::size_t window = 4 * static_cast<std::size_t>(jobs);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t written = 0;
  std::atomic<std::size_t> next{0};
  auto compose = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < n;) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return i < written + window; });
      }
      {
        TableWriter table(layout, &slot(i).rows);
        rows(i, table);
      }
      const std::lock_guard<std::mutex> lock(mutex);
      slot(i).ready = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < jobs; ++j) pool.emplace_back(compose);
  for (std::size_t i = 0; i < n; ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return slot(i).ready; });
    }
    if (out)
      out->append(slot(i).rows);
    else
      WriteOut(slot(i).rows);
    std::string().swap(slot(i).rows);
    const std::lock_guard<std::mutex> lock(mutex);
    ++written;
    changed.notify_all();
  }
  for (std::thread& t : pool) t.join();
}

}  // namespace zup::cli
