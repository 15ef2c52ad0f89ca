#include "ui/dialogs/search_run.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <chrono>
#include <optional>

#include "ui/common/work_progress.h"
#include "ui/dialogs/search_dlg.h"

namespace zup {

namespace {

// Takes the program's mouse and key input while a search runs; a mouse
// button sets the stop flag.
class StopOnMouse : public QObject {
 public:
  StopOnMouse(std::atomic<bool>& stop, TSearchDlg& dialog) : stop_(stop), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
        if (!stop_.exchange(true)) dialog_.SetStopPressed(true);
        return true;
      case QEvent::Close:
        // The window the run belongs to closed while it goes on (from its
        // title bar, say): the run stops first, and the close goes ahead.
        // Other windows come and go on their own (the splash on its timer)
        // and leave the run alone.
        if (watched == Owner() && !stop_.exchange(true)) dialog_.SetStopPressed(true);
        return QObject::eventFilter(watched, event);
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  QWidget* Owner() const {
    return dialog_.parentWidget() ? dialog_.parentWidget()->window() : nullptr;
  }
  std::atomic<bool>& stop_;
  TSearchDlg& dialog_;
};

}  // namespace

Result<SearchOutcome> RunSearchWindow(TSearchDlg& dialog, const SearchRequest& request,
                                      const SearchHeard& heard) {
  std::atomic<bool> stop{false};
  dialog.Begin(static_cast<int>(request.listedPackets), request.allPackets);
  StopOnMouse filter(stop, dialog);
  qApp->installEventFilter(&filter);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  // A click already waiting stops the run before its first entry.
  QCoreApplication::processEvents();

  // The dialog shows the latest report at most every 50 ms.
  QPointer<TSearchDlg> shown(&dialog);
  std::optional<Result<SearchOutcome>> outcome;
  {
    ProgressRelay relay(
        [shown](const ProgressReport& r) {
          if (shown) shown->Show(r);
        },
        std::chrono::milliseconds(50));
    const Progress progress(
        [&](const ProgressReport& r) {
          if (heard) heard(r, stop);
          relay.Report(r);
        },
        &stop);
    // Input flows, for the filter to take: a click stops the run.
    RunOnWorker([&] { outcome.emplace(RunGroupSearch(request, progress)); }, WorkInput::Taken);
    relay.Flush();
  }

  dialog.hide();
  dialog.SetStopPressed(false);
  QApplication::restoreOverrideCursor();
  qApp->removeEventFilter(&filter);
  return std::move(*outcome);
}

}  // namespace zup
