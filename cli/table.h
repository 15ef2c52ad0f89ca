// zup's readable tables: a title row and the rows, each column as wide as
// its widest cell. Columns empty in every row are left out. On a terminal
// the table fits its width: the elastic columns (subjects, authors) are cut
// with an ellipsis; piped, every cell is whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/terminal.h"

namespace zup::cli {

// The blanks between two columns.
inline constexpr std::size_t kTableGap = 2;

struct TableColumn {
  std::string title;
  bool elastic = false;  // may be cut to fit the terminal
};

class Table {
 public:
  explicit Table(std::vector<TableColumn> columns) : columns_(std::move(columns)) {}
  // The cells of one row, UTF-8 (Readable() of the bytes), one per column.
  void Add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  bool empty() const { return rows_.empty(); }
  // Writes the title row and the rows to stdout; nothing when there is no row.
  void Write() const;
  // The table as it would be written within `width` columns (0: no limit).
  std::string Compose(std::size_t width) const;

 private:
  void Emit(std::size_t width, std::string* out) const;

  std::vector<TableColumn> columns_;
  std::vector<std::vector<std::string>> rows_;
};

// Which columns a table shows and how wide, from the widest cell of each.
class TableLayout {
 public:
  // `widest`: the columns of each column's widest cell (0: empty in every
  // row, left out); `width`: the space to fit (0: no limit).
  TableLayout(std::vector<TableColumn> columns, const std::vector<std::size_t>& widest,
              std::size_t width);

 private:
  friend class TableWriter;
  struct Place {
    std::size_t width = 0;
    bool shown = false;
    bool last = false;  // the last column shown: no padding after it
  };
  std::vector<TableColumn> columns_;
  std::vector<Place> places_;
};

// Rows written cell by cell into one buffer, when the layout is known before
// the first row: rows of many thousands go out without being held, or are
// composed by several threads, each its share. Table writes through it, so
// the layout is one.
class TableWriter {
 public:
  // Appends to `out`, or writes to stdout in large pieces when it is nullptr.
  explicit TableWriter(const TableLayout& layout, std::string* out = nullptr);
  ~TableWriter();
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  void TitleRow();
  // The next cell of the row: UTF-8 text, or bytes shown as Readable() shows
  // them (one column a byte).
  void Text(std::string_view utf8);
  // Inline below: the search's rows are cells of bytes.
  void Bytes(std::string_view bytes);
  // The next cell from a blank-filled field: Bytes() of the field without
  // its trailing blanks. Where the bytes past the column are blanks and the
  // rest stand for themselves, they are copied as they lie, their blanks
  // taken for the padding, without a look for where the text ends.
  void Field(std::string_view field);
  void EndRow();
  // What is still held goes out; the last call.
  void Finish();

 private:
  char* Room(std::size_t n) {
    if (used_ + n > out_->size()) Grow(n);
    return out_->data() + used_;
  }
  void Grow(std::size_t n);
  void Put(const TableLayout::Place& p, std::string_view bytes);
  void Pad(const TableLayout::Place& p, std::size_t cols);
  const TableLayout::Place& Next() {
    static const TableLayout::Place kHidden;
    const auto& places = layout_.places_;
    return column_ < places.size() ? places[column_++] : kHidden;
  }

  const TableLayout& layout_;
  std::size_t column_ = 0;
  std::string own_;
  std::string* out_;
  bool toStdout_;
  std::size_t used_ = 0;
  std::size_t rowStart_ = 0;
  bool finished_ = false;
};

inline void TableWriter::Bytes(std::string_view bytes) {
  const TableLayout::Place& p = Next();
  if (p.shown) Put(p, bytes);
}

namespace plain {

// Whether the n bytes are all blanks, by words.
inline bool Blanks(const char* p, std::size_t n) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8)
      if (Load8(p + i) != kBlanks) return false;
    return Load8(p + n - 8) == kBlanks;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

}  // namespace plain

inline void TableWriter::Field(std::string_view field) {
  const TableLayout::Place& p = Next();
  if (!p.shown) return;
  const std::size_t n = std::min(p.width, field.size());
  // Room for the padding by whole words.
  constexpr std::size_t kPadWords = 2;
  char* to = Room(p.width + kTableGap + 8 * kPadWords);
  if (plain::Blanks(field.data() + n, field.size() - n) && plain::Copied(to, field.data(), n)) {
    to += n;
    if (!p.last) {
      const std::size_t pad = p.width + kTableGap - n;
      if (pad <= 8 * kPadWords) {
        constexpr std::uint64_t kBlanks = 0x2020202020202020;
        std::memcpy(to, &kBlanks, 8);
        std::memcpy(to + 8, &kBlanks, 8);
      } else {
        std::memset(to, ' ', pad);
      }
      to += pad;
    }
    used_ = static_cast<std::size_t>(to - out_->data());
    return;
  }
  std::size_t end = field.size();
  while (end > 0 && field[end - 1] == ' ') --end;
  Put(p, field.substr(0, end));
}

}  // namespace zup::cli
