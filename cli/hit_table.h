// The readable table of search hits. Rows lead with what `zup show PACKET
// NUMBER` takes. Its cells are fields of the hit records, one column a
// byte, so the widths come from one look at the records, taken on the
// search's workers as each packet is done, and the rows of each packet can
// be composed apart, by several threads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/snippet_numbers.h"
#include "cli/table.h"
#include "ops/search/group_search.h"

namespace zup::cli {

class PacketNumbers;

const std::vector<TableColumn>& HitColumns();

// What the table needs of each packet's hits besides their bytes: their
// snippet numbers, by the indexes in `folder`, and the widest cell of each
// column.
class HitMeasures {
 public:
  // `workers`: how many may measure at once, each with its own number.
  HitMeasures(std::string folder, std::size_t packets, unsigned workers);
  HitMeasures(const HitMeasures&) = delete;
  HitMeasures& operator=(const HitMeasures&) = delete;
  ~HitMeasures();
  // One packet's hits, as SearchRequest::onPacket tells them; `index` is
  // used only while this runs.
  void Measure(unsigned worker, std::size_t packet, std::string_view records,
               const std::vector<std::size_t>& ends, const ReadIndex* index = nullptr);

 private:
  friend void WriteHitTable(const SearchOutcome&, HitMeasures&, unsigned, std::size_t,
                            std::string*);
  struct Packet {
    bool measured = false;
    std::vector<std::uint64_t> numbers;  // 0: not known ("?")
    std::array<std::size_t, 6> widest{};
    std::string rows;
    bool ready = false;
  };
  std::string folder_;
  std::vector<Packet> packets_;
  std::vector<std::unique_ptr<PacketNumbers>> numbers_;
};

// The table of the outcome's pieces, within `width` columns (0: no limit),
// by `jobs` threads (0: one a core); pieces not measured yet are measured
// first. Written to `out`, or to stdout when it is nullptr.
void WriteHitTable(const SearchOutcome& found, HitMeasures& measures, unsigned jobs,
                   std::size_t width, std::string* out = nullptr);

}  // namespace zup::cli
