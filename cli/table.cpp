#include "cli/table.h"

#include <algorithm>

#include "cli/output.h"
#include "cli/terminal.h"

namespace zup::cli {

namespace {

constexpr std::size_t kGap = 2;
// An elastic column is never cut below this.
constexpr std::size_t kNarrowest = 5;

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
  // Each cell is appended in place with its padding; a row's trailing
  // blanks are taken off where it ends.
  std::string out;
  std::size_t guess = 0;
  for (std::size_t w : widths) guess += w + kGap;
  out.reserve((rows_.size() + 1) * (guess + 1));
  auto line = [&](auto cellOf) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const std::string& text = cellOf(shown[i]);
      std::size_t cols = Columns(text);
      if (cols <= widths[i]) {
        out += text;
      } else {
        const std::string cut = CutToColumns(text, widths[i]);
        out += cut;
        cols = Columns(cut);
      }
      if (i + 1 < shown.size()) out.append(widths[i] + kGap - cols, ' ');
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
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
