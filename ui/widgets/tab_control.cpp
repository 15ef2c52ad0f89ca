#include "ui/widgets/tab_control.h"

#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QWheelEvent>

namespace zup {

TabControl::TabControl(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
}

void TabControl::SelectTab(int index) {
  const QSignalBlocker block(this);
  setCurrentIndex(index);
}

void TabControl::paintEvent(QPaintEvent* event) {
  int tabsHeight = 0;
  int tabsWidth = 0;
  for (int i = 0; i < count(); ++i) {
    tabsHeight = qMax(tabsHeight, tabRect(i).bottom() + 1);
    tabsWidth = qMax(tabsWidth, tabRect(i).right() + 1);
  }
  {
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = shape();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.tabBarSize = QSize(tabsWidth, tabsHeight);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    frame.rect = QRect(0, tabsHeight - overlap, width(), height() - tabsHeight + overlap);
    frame.tabBarRect = QRect(0, 0, tabsWidth, tabsHeight);
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
  }
  QTabBar::paintEvent(event);
}

void TabControl::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

}  // namespace zup
