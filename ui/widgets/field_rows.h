// The rows of a dialog's form in a grid: each a label, right-aligned in the
// first column and the buddy of its field, and the field in the second with
// a control after it if any.
#pragma once

class QGridLayout;
class QLineEdit;
class QWidget;

namespace zup {

// A text box for a row: named, holding at most `maxLength` characters (0:
// no limit), at least 240 pixels wide.
QLineEdit* MakeFieldBox(QWidget* parent, const char* name, int maxLength);

class FieldRows {
 public:
  explicit FieldRows(QGridLayout& grid) : grid_(grid) {}

  // The label is made a child of the field's parent.
  void Add(const char* caption, QWidget* field, QWidget* after = nullptr);
  // The first row below the rows added so far, taken for something else.
  int TakeRow() { return row_++; }

 private:
  QGridLayout& grid_;
  int row_ = 0;
};

}  // namespace zup
