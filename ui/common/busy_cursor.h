// The hourglass cursor for the length of a scope.
#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

namespace zup {

class BusyCursor {
 public:
  // Only while a window of the program is on the screen: before the first
  // is (a packet opened from the command line), there is nothing to show it
  // over, and setting it would load the cursor theme before the first paint.
  BusyCursor() : set_(AnyWindowExposed()) {
    if (set_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyCursor() {
    if (set_) QGuiApplication::restoreOverrideCursor();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  static bool AnyWindowExposed() {
    const auto windows = QGuiApplication::topLevelWindows();
    for (const QWindow* w : windows)
      if (w->isExposed()) return true;
    return false;
  }

  bool set_;
};

}  // namespace zup
