// zup's readable tables: a title row and the rows, each column as wide as
// its widest cell. Columns empty in every row are left out. On a terminal
// the table fits its width: the elastic columns (subjects, authors) are cut
// with an ellipsis; piped, every cell is whole.
#pragma once

#include <string>
#include <vector>

namespace zup::cli {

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
  std::vector<TableColumn> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace zup::cli
