#include "ui/common/work_progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <atomic>

namespace zup {

void RunWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(const Progress&)>& work) {
  QProgressDialog dialog(label, QString(), 0, 0, parent);
  dialog.setObjectName(QStringLiteral("WorkProgress"));
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(400);
  dialog.setCancelButton(nullptr);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  QPointer<QProgressDialog> shown(&dialog);

  // Reports come from the worker: only the latest is shown, on the window's
  // thread, and at most one is waiting at a time.
  std::atomic<bool> pending{false};
  const Progress progress([&](const ProgressReport& r) {
    if (pending.exchange(true)) return;
    const int total = r.total ? 1000 : 0;
    const int done = r.total ? static_cast<int>(r.done * 1000 / r.total) : 0;
    QMetaObject::invokeMethod(
        &dialog,
        [shown, &pending, total, done] {
          pending = false;
          if (!shown) return;
          shown->setMaximum(total);
          shown->setValue(done);
        },
        Qt::QueuedConnection);
  });

  QEventLoop loop;
  QThread* worker = QThread::create([&] { work(progress); });
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  // Input to the window is blocked by the modal dialog once it shows, and
  // before that by excluding user input from this loop.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker->wait();
  delete worker;
  // Reports still queued find the dialog gone.
  shown.clear();
  QCoreApplication::removePostedEvents(&dialog);
}

}  // namespace zup
