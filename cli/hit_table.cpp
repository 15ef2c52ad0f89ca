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
#include "core/byte_source.h"
#include "core/files.h"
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

}  // namespace

// SnippetNumbers::Of for the hits of one packet after another. A packet's
// hits come in the order of its index, so its index, read into a buffer kept
// from packet to packet, is walked along with them instead of sorted into a
// table: a record met on the way whose position is the hit's is the first
// that holds it, as every record passed held a smaller one. A hit the walk
// cannot place that way (an index out of its packet's order) is looked up
// in SnippetNumbers' table, for the rest of its packet.
class PacketNumbers {
 public:
  explicit PacketNumbers(const std::string& folder) : folder_(folder), table_(folder) {}

  // `read`: the index as the search read it, used when it is the file
  // that this would read.
  void Open(std::string_view packet, const ReadIndex* read = nullptr) {
    packet_.assign(packet);
    at_ = 0;
    passed_ = false;
    const std::string path = ResolvePath(IndexPathOf(packet), folder_);
    if (read && read->path == path) {
      data_ = read->bytes.data();
      size_ = read->bytes.size();
      walking_ = true;
      return;
    }
    walking_ = Read(path);
  }

  // `field`: the hit's HeaderPos field, `pos` its conversion. A record
  // whose field is the same bytes holds the same position.
  std::uint64_t Of(const NumberConversion& pos, std::string_view field) {
    const std::int64_t want = pos.ok ? pos.value : 0;
    if (walking_ && (!passed_ || want > last_)) {
      const std::size_t size = size_;
      const char* d = data_;
      for (; at_ + kEntry <= size; at_ += kEntry) {
        const std::string_view held = GetField({d + at_, kEntry}, index_entry::HeaderPos);
        if (!pos.ok || held != field) {
          const NumberConversion c = ConvertPosition(held);
          if (!c.ok || c.value < want) continue;
          if (c.value > want) break;
        }
        passed_ = true;
        last_ = want;
        at_ += kEntry;
        return at_ / kEntry;
      }
      if (at_ + kEntry > size) {
        // Every record held another position.
        passed_ = true;
        last_ = want;
        return 0;
      }
      walking_ = false;
    }
    return table_.Of(packet_, want);
  }

 private:
  static constexpr std::size_t kEntry = static_cast<std::size_t>(index_entry::kSize);

  // False when the index cannot be read so: the table then reads it as it does.
  bool Read(const std::string& path) {
    BlockReader file;
    size_ = 0;
    if (!file.Open(path)) return false;
    const Result<std::string_view> bytes = file.ReadRest(buffer_);
    if (!bytes) return false;
    data_ = bytes->data();
    size_ = bytes->size();
    return true;
  }

  const std::string& folder_;
  SnippetNumbers table_;
  std::string packet_;
  PageBuffer buffer_;           // from a page's start, where the system copies at full speed
  const char* data_ = nullptr;  // the index's bytes
  std::size_t size_ = 0;
  std::size_t at_ = 0;    // the next record of the walk
  bool walking_ = false;  // false: the table answers
  bool passed_ = false;   // a hit was placed, at `last_`
  std::int64_t last_ = 0;
};

namespace {

// The bytes of a hit record that are not blanks, as the high bit of each
// byte of its words: their union over a packet's hits shows, field by
// field, the widest cell without a look at any one cell's end.
constexpr std::size_t kHitSize = static_cast<std::size_t>(search_hit::kSize);
constexpr std::size_t kHitWords = kHitSize / 8;  // whole words; the last byte apart
using HitBlanks = std::array<std::uint64_t, kHitWords + 1>;

inline void AddNonBlanks(const char* h, HitBlanks& seen) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020, kLow = 0x7F7F7F7F7F7F7F7F;
  for (std::size_t w = 0; w < kHitWords; ++w) {
    std::uint64_t x;
    std::memcpy(&x, h + 8 * w, 8);
    x ^= kBlanks;
    seen[w] |= ((x & kLow) + kLow) | x;
  }
  seen[kHitWords] |= h[kHitSize - 1] != ' ' ? 0x80 : 0;
}

// The widest cell of field `f` by the union of AddNonBlanks.
std::size_t WidestIn(const HitBlanks& seen, Field f) {
  const auto from = static_cast<std::size_t>(f.offset());
  for (std::size_t i = from + static_cast<std::size_t>(f.width); i > from; --i) {
    const std::size_t at = i - 1;
    const std::uint64_t word = at < 8 * kHitWords ? seen[at / 8] : seen[kHitWords] << 8 * (at % 8);
    if (word >> (8 * (at % 8) + 7) & 1) return i - from;
  }
  return 0;
}

// Numbers and widest cells of one packet's hits.
void MeasureRecords(std::string_view records, const std::vector<std::size_t>& ends,
                    const ReadIndex* index, PacketNumbers& numbers,
                    std::vector<std::uint64_t>& found, std::array<std::size_t, kColumns>& widest) {
  found.resize(ends.size());
  std::string_view opened;
  bool first = true;
  HitBlanks seen{};
  std::uint64_t most = 0;
  ForEachRecord(records, ends, [&](std::size_t i, std::string_view h) {
    const std::string_view name = GetField(h, search_hit::PacketName);
    if (first || name != opened) {
      numbers.Open(Trimmed(h, search_hit::PacketName), first ? index : nullptr);
      opened = name;
      first = false;
    }
    const std::string_view pos = GetField(h, search_hit::HeaderPos);
    found[i] = numbers.Of(ConvertPosition(pos), pos);
    most = std::max(most, found[i]);
    if (h.size() == kHitSize) {
      AddNonBlanks(h.data(), seen);
      return;
    }
    // Cut short by a carriage return.
    const std::size_t cols[kColumns] = {
        Trimmed(h, search_hit::PacketName).size(), 0,
        Trimmed(h, search_hit::HeaderPos).size(),  Trimmed(h, search_hit::LineCount).size(),
        Trimmed(h, search_hit::Subject).size(),    Trimmed(h, search_hit::Author).size()};
    for (std::size_t c = 0; c < kColumns; ++c) widest[c] = std::max(widest[c], cols[c]);
  });
  const Field fields[kColumns] = {search_hit::PacketName, search_hit::PacketName,
                                  search_hit::HeaderPos,  search_hit::LineCount,
                                  search_hit::Subject,    search_hit::Author};
  for (std::size_t c = 0; c < kColumns; ++c)
    if (c != 1) widest[c] = std::max(widest[c], WidestIn(seen, fields[c]));
  if (!ends.empty()) widest[1] = std::max(widest[1], Digits(most));
}

void Rows(std::string_view records, const std::vector<std::size_t>& ends,
          const std::vector<std::uint64_t>& numbers, TableWriter& table) {
  char buf[24];
  ForEachRecord(records, ends, [&](std::size_t i, std::string_view h) {
    table.Field(GetField(h, search_hit::PacketName));
    // Digits or "?": plain bytes, one column each.
    table.Bytes(NumberText(numbers[i], buf));
    table.Field(GetField(h, search_hit::HeaderPos));
    table.Field(GetField(h, search_hit::LineCount));
    table.Field(GetField(h, search_hit::Subject));
    table.Field(GetField(h, search_hit::Author));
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
                          const std::vector<std::size_t>& ends, const ReadIndex* index) {
  if (packet >= packets_.size() || worker >= numbers_.size()) return;
  std::unique_ptr<PacketNumbers>& numbers = numbers_[worker];
  if (!numbers) numbers = std::make_unique<PacketNumbers>(folder_);
  Packet& p = packets_[packet];
  p.widest = {};
  MeasureRecords(records, ends, index, *numbers, p.numbers, p.widest);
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
    return [&, numbers = PacketNumbers(measures.folder_)](std::size_t k) mutable {
      const HitPiece& piece = found.pieces[unmeasured[k]];
      HitMeasures::Packet& p = slot(unmeasured[k]);
      MeasureRecords(found.Records(piece), piece.ends, nullptr, numbers, p.numbers, p.widest);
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
