#include "ui/common/work_progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

namespace zup {

namespace {

int running = 0;  // on the window's thread only

}  // namespace

bool WorkRunning() {
  return running > 0;
}

void RunOnWorker(const std::function<void()>& work, WorkInput input) {
  ++running;
  QEventLoop loop;
  QThread* worker = QThread::create(work);
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec(input == WorkInput::Held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
  worker->wait();
  delete worker;
  --running;
}

ProgressRelay::ProgressRelay(std::function<void(const ProgressReport&)> show,
                             std::chrono::milliseconds interval)
    : show_(std::move(show)),
      interval_(interval),
      lastSent_(std::chrono::steady_clock::now() - std::chrono::hours(1)) {}

ProgressRelay::~ProgressRelay() {
  QCoreApplication::removePostedEvents(&relay_, QEvent::MetaCall);
}

void ProgressRelay::Report(const ProgressReport& r) {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    // A report without a label keeps the one an unshown report before it
    // gave: the packet being added stays named.
    std::string label = r.label.empty() && latest_ ? std::move(latest_->label) : r.label;
    latest_ = r;
    latest_->label = std::move(label);
    if (interval_.count() > 0) {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastSent_ < interval_) return;
      lastSent_ = now;
    }
  }
  if (pending_.exchange(true)) return;
  QMetaObject::invokeMethod(
      &relay_,
      [this] {
        pending_ = false;
        ShowLatest();
      },
      Qt::QueuedConnection);
}

Progress ProgressRelay::progress(const std::atomic<bool>* stop) {
  return Progress([this](const ProgressReport& r) { Report(r); }, stop);
}

void ProgressRelay::Flush() {
  QCoreApplication::removePostedEvents(&relay_, QEvent::MetaCall);
  pending_ = false;
  ShowLatest();
}

void ProgressRelay::ShowLatest() {
  std::optional<ProgressReport> r;
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    r.swap(latest_);
  }
  if (r) show_(*r);
}

void RunWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(const Progress&)>& work) {
  QProgressDialog dialog(label, QString(), 0, 0, parent);
  dialog.setObjectName(QStringLiteral("WorkProgress"));
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(400);
  dialog.setCancelButton(nullptr);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  {
    ProgressRelay relay([&dialog](const ProgressReport& r) {
      dialog.setMaximum(r.total ? 1000 : 0);
      dialog.setValue(r.total ? static_cast<int>(r.done * 1000 / r.total) : 0);
    });
    const Progress progress = relay.progress();
    // Input to the window is blocked by the modal dialog once it shows, and
    // before that by holding user input.
    RunOnWorker([&] { work(progress); });
  }
}

}  // namespace zup
