// Long work on a worker thread while the window keeps painting: searching,
// deleting or moving in a big packet, bundles, installation. The work must
// not touch widgets; it reports through Progress, whose reports a
// ProgressRelay brings to the window's thread. This is the one place the
// window starts a thread.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "core/progress.h"

class QWidget;

namespace zup {

// What input reaches the program while the work runs.
enum class WorkInput {
  Held,   // user input waits until the work is done (a dialog the work asks
          // for takes its own)
  Taken,  // input flows; the caller's event filter takes what it wants
};

// Runs `work` on a worker thread and returns when it has finished.
void RunOnWorker(const std::function<void()>& work, WorkInput input = WorkInput::Held);
// Whether RunOnWorker is running work (events are still handled meanwhile).
bool WorkRunning();

// Hands the reports of work on another thread to `show` on the window's
// thread: only the latest report waits (with the latest label reported
// since the last one shown), at most one call is queued at a
// time, and with an `interval` at most one is sent per interval, so a fast
// worker never floods the window. Reports still waiting when the relay goes
// are dropped.
class ProgressRelay {
 public:
  explicit ProgressRelay(std::function<void(const ProgressReport&)> show,
                         std::chrono::milliseconds interval = std::chrono::milliseconds(0));
  ~ProgressRelay();
  ProgressRelay(const ProgressRelay&) = delete;
  ProgressRelay& operator=(const ProgressRelay&) = delete;

  // Called on the worker's thread.
  void Report(const ProgressReport& r);
  // A Progress that reports here, stopping on `stop` when given.
  Progress progress(const std::atomic<bool>* stop = nullptr);
  // Shows the report still waiting, if any (on the window's thread, after
  // the work).
  void Flush();

 private:
  void ShowLatest();

  QObject relay_;  // lives on the window's thread
  std::function<void(const ProgressReport&)> show_;
  std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::optional<ProgressReport> latest_;
  std::chrono::steady_clock::time_point lastSent_;
  std::atomic<bool> pending_{false};
};

// Runs `work` with a Progress whose reports move a window-modal progress
// dialog's bar (object name "WorkProgress"); returns when it has finished.
// The dialog appears only when the work takes longer than a moment; input to
// the window waits meanwhile.
void RunWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(const Progress&)>& work);

// The same for work that returns a value.
template <typename T>
T RunWithProgressFor(QWidget* parent, const QString& label,
                     const std::function<T(const Progress&)>& work) {
  std::optional<T> result;
  RunWithProgress(parent, label, [&](const Progress& p) { result.emplace(work(p)); });
  return std::move(*result);
}

}  // namespace zup
