// TabControl1: a tab strip that also spans the tab pages' area, so that the
// tool panels and column buttons it holds are placed in its coordinates and
// its geometry is the whole tab control's. It draws the page frame under the
// tabs. The mouse wheel does not change tabs.
#pragma once

#include <QTabBar>

namespace zup {

class TabControl : public QTabBar {
  Q_OBJECT

 public:
  explicit TabControl(QWidget* parent = nullptr);

  // Selects a tab from code without raising the change signal.
  void SelectTab(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace zup
