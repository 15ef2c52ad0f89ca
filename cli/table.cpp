#include "cli/table.h"

#include <algorithm>

#include "cli/output.h"
#include "cli/terminal.h"

namespace zup::cli {

namespace {

constexpr std::size_t kGap = 2;
// An elastic column is never cut below this.
constexpr std::size_t kNarrowest = 5;

std::string RightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string Table::Compose(std::size_t width) const {
  if (rows_.empty()) return {};
  std::vector<std::size_t> shown;
  std::vector<std::size_t> widths;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    std::size_t w = 0;
    for (const auto& row : rows_)
      if (c < row.size()) w = std::max(w, Columns(row[c]));
    if (w == 0) continue;  // empty in every row
    shown.push_back(c);
    widths.push_back(std::max(w, Columns(columns_[c].title)));
  }
  if (width > 0) {
    std::size_t total = 0;
    for (std::size_t w : widths) total += w;
    total += kGap * (widths.empty() ? 0 : widths.size() - 1);
    // The widest elastic column gives up a column until the table fits or
    // none can give more.
    while (total > width) {
      std::size_t best = widths.size();
      for (std::size_t i = 0; i < widths.size(); ++i) {
        const TableColumn& col = columns_[shown[i]];
        if (col.elastic && widths[i] > kNarrowest &&
            (best == widths.size() || widths[i] > widths[best]))
          best = i;
      }
      if (best == widths.size()) break;
      --widths[best];
      --total;
    }
  }
  std::string out;
  auto line = [&](auto cellOf) {
    std::string row;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      std::string cell = CutToColumns(cellOf(shown[i]), widths[i]);
      if (i + 1 < shown.size()) cell += std::string(widths[i] + kGap - Columns(cell), ' ');
      row += cell;
    }
    out += RightTrimmed(std::move(row)) + "\n";
  };
  line([&](std::size_t c) -> const std::string& { return columns_[c].title; });
  static const std::string kNone;
  for (const auto& row : rows_)
    line([&](std::size_t c) -> const std::string& { return c < row.size() ? row[c] : kNone; });
  return out;
}

void Table::Write() const {
  WriteOut(Compose(StdoutIsTerminal() ? TerminalWidth() : 0));
}

}  // namespace zup::cli
