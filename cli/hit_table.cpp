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
  for (std::uint64_t x; n >= 8 && (std::memcpy(&x, s.data() + n - 8, 8), x == kBlanks);) n -= 8;
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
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

struct PieceWork {
  std::vector<std::uint64_t> numbers;
  std::array<std::size_t, kColumns> widest{};
  std::string text;
  bool ready = false;
};

// Numbers and widest cells of one piece.
void Measure(const SearchOutcome& found, const HitPiece& piece, SnippetNumbers& numbers,
             PieceWork& w) {
  w.numbers.resize(piece.ends.size());
  char buf[24];
  ForEachRecord(found.Records(piece), piece.ends, [&](std::size_t i, std::string_view h) {
    const std::string_view packet = Trimmed(h, search_hit::PacketName);
    const std::string_view pos = Trimmed(h, search_hit::HeaderPos);
    const NumberConversion n = ConvertNumberField(pos);
    w.numbers[i] = numbers.Of(packet, n.ok ? n.value : 0);
    const std::size_t cols[kColumns] = {packet.size(),
                                        NumberText(w.numbers[i], buf).size(),
                                        pos.size(),
                                        Trimmed(h, search_hit::LineCount).size(),
                                        Trimmed(h, search_hit::Subject).size(),
                                        Trimmed(h, search_hit::Author).size()};
    for (std::size_t c = 0; c < kColumns; ++c) w.widest[c] = std::max(w.widest[c], cols[c]);
  });
}

void Rows(const SearchOutcome& found, const HitPiece& piece, const PieceWork& w,
          TableWriter& table) {
  char buf[24];
  ForEachRecord(found.Records(piece), piece.ends, [&](std::size_t i, std::string_view h) {
    table.Bytes(Trimmed(h, search_hit::PacketName));
    table.Text(NumberText(w.numbers[i], buf));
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

void WriteHitTable(const SearchOutcome& found, const std::string& folder, unsigned jobs,
                   std::size_t width, std::string* out) {
  const std::size_t n = found.pieces.size();
  if (n == 0) return;
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, n));
  std::vector<PieceWork> work(n);

  // Each thread keeps the indexes it read; a piece is one packet's hits.
  Share(n, jobs, [&] {
    return [&, numbers = SnippetNumbers(folder)](std::size_t i) mutable {
      Measure(found, found.pieces[i], numbers, work[i]);
    };
  });

  std::vector<std::size_t> widest(kColumns, 0);
  for (const PieceWork& w : work)
    for (std::size_t c = 0; c < kColumns; ++c) widest[c] = std::max(widest[c], w.widest[c]);
  const TableLayout layout(HitColumns(), widest, width);
  {
    TableWriter head(layout, out);
    head.TitleRow();
  }

  if (jobs == 1) {
    TableWriter table(layout, out);
    for (std::size_t i = 0; i < n; ++i) Rows(found, found.pieces[i], work[i], table);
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
        TableWriter table(layout, &work[i].text);
        Rows(found, found.pieces[i], work[i], table);
      }
      const std::lock_guard<std::mutex> lock(mutex);
      work[i].ready = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < jobs; ++j) pool.emplace_back(compose);
  for (std::size_t i = 0; i < n; ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return work[i].ready; });
    }
    if (out)
      out->append(work[i].text);
    else
      WriteOut(work[i].text);
    std::string().swap(work[i].text);
    const std::lock_guard<std::mutex> lock(mutex);
    ++written;
    changed.notify_all();
  }
  for (std::thread& t : pool) t.join();
}

}  // namespace zup::cli
