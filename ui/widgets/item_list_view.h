// The owner-drawn list boxes ListBox1 and ListBox2: one chosen item at most,
// a double click anywhere in the list and the Enter key reported as such.
#pragma once

#include <QListView>

namespace zup {

class ItemListView : public QListView {
  Q_OBJECT

 public:
  explicit ItemListView(QWidget* parent = nullptr);

  // The chosen (selected) row, or -1.
  int itemIndex() const;
  void setItemIndex(int row);

 signals:
  void doubleClickedList();
  void enterPressed();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zup
