#include "cli/table.h"

#include <algorithm>
#include <cstring>

#include "cli/output.h"
#include "cli/terminal.h"

namespace zup::cli {

namespace {

constexpr std::size_t kGap = kTableGap;
// An elastic column is never cut below this.
constexpr std::size_t kNarrowest = 5;
// Written to stdout in pieces of about this size.
constexpr std::size_t kPiece = std::size_t{1} << 18;

}  // namespace

TableLayout::TableLayout(std::vector<TableColumn> columns, const std::vector<std::size_t>& widest,
                         std::size_t width)
    : columns_(std::move(columns)), places_(columns_.size()) {
  std::vector<std::size_t> shown;
  std::vector<std::size_t> widths;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const std::size_t w = c < widest.size() ? widest[c] : 0;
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
  for (std::size_t i = 0; i < shown.size(); ++i)
    places_[shown[i]] = Place{widths[i], true, i + 1 == shown.size()};
}

TableWriter::TableWriter(const TableLayout& layout, std::string* out)
    : layout_(layout), out_(out ? out : &own_), toStdout_(out == nullptr) {
  used_ = rowStart_ = out_->size();
}

void TableWriter::TitleRow() {
  for (const TableColumn& c : layout_.columns_) Text(c.title);
  EndRow();
}

TableWriter::~TableWriter() {
  if (!finished_) Finish();
}

void TableWriter::Grow(std::size_t n) {
  out_->resize(std::max(out_->size() * 2, used_ + n + kPiece));
}

void TableWriter::Pad(const TableLayout::Place& p, std::size_t cols) {
  if (p.last) return;
  const std::size_t n = p.width + kGap - cols;
  std::memset(Room(n), ' ', n);
  used_ += n;
}

void TableWriter::Put(const TableLayout::Place& p, std::string_view bytes) {
  constexpr std::string_view kEllipsis = "\u2026";
  // Each byte is one column, so a cut keeps the bytes before the ellipsis.
  std::size_t cols = bytes.size();
  const bool cut = cols > p.width;
  if (cut) {
    cols = p.width;
    bytes = bytes.substr(0, p.width == 0 ? 0 : p.width - 1);
  }
  char* to = Room(bytes.size() * kReadableMost + kEllipsis.size() + p.width + kTableGap);
  to = PutReadable(to, bytes);
  if (cut && p.width > 0) {
    std::memcpy(to, kEllipsis.data(), kEllipsis.size());
    to += kEllipsis.size();
  }
  if (!p.last) {
    const std::size_t n = p.width + kTableGap - cols;
    std::memset(to, ' ', n);
    to += n;
  }
  used_ = static_cast<std::size_t>(to - out_->data());
}

void TableWriter::Text(std::string_view utf8) {
  const TableLayout::Place& p = Next();
  if (!p.shown) return;
  std::size_t cols = Columns(utf8);
  std::string cut;
  if (cols > p.width) {
    cut = CutToColumns(utf8, p.width);
    utf8 = cut;
    cols = Columns(cut);
  }
  std::memcpy(Room(utf8.size()), utf8.data(), utf8.size());
  used_ += utf8.size();
  Pad(p, cols);
}

void TableWriter::EndRow() {
  // A row's trailing blanks are taken off where it ends.
  const char* d = out_->data();
  while (used_ > rowStart_ && d[used_ - 1] == ' ') --used_;
  *Room(1) = '\n';
  ++used_;
  rowStart_ = used_;
  column_ = 0;
  if (toStdout_ && used_ >= kPiece) {
    WriteOut(std::string_view(out_->data(), used_));
    used_ = rowStart_ = 0;
  }
}

void TableWriter::Finish() {
  finished_ = true;
  if (toStdout_) {
    if (used_ > 0) WriteOut(std::string_view(out_->data(), used_));
    used_ = rowStart_ = 0;
  } else {
    out_->resize(used_);
  }
}

void Table::Emit(std::size_t width, std::string* out) const {
  if (rows_.empty()) return;
  std::vector<std::size_t> widest(columns_.size(), 0);
  for (const auto& row : rows_)
    for (std::size_t c = 0; c < columns_.size() && c < row.size(); ++c)
      widest[c] = std::max(widest[c], Columns(row[c]));
  const TableLayout layout(columns_, widest, width);
  TableWriter w(layout, out);
  w.TitleRow();
  for (const auto& row : rows_) {
    for (std::size_t c = 0; c < columns_.size(); ++c) w.Text(c < row.size() ? row[c] : "");
    w.EndRow();
  }
}

std::string Table::Compose(std::size_t width) const {
  std::string out;
  Emit(width, &out);
  return out;
}

void Table::Write() const {
  Emit(StdoutIsTerminal() ? TerminalWidth() : 0, nullptr);
}

}  // namespace zup::cli
