#include "ui/common/font_preload.h"

#include <QFontDatabase>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef ZUP_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef ZUP_HAVE_QTDBUS
#include <QDBusConnection>
#endif

namespace zup {

namespace {

class FontPreload {
 public:
  ~FontPreload() { Finish(); }

  void Start() {
    const std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] { Run(); });
  }

  void Continue() {
    {
      const std::lock_guard lock(mutex_);
      if (qtReady_) return;
      qtReady_ = true;
      if (!started_) {
        started_ = true;
        thread_ = std::thread([this] { Run(); });
        return;
      }
    }
    changed_.notify_all();
  }

  void Await() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !qtReady_ || filled_ || finishing_; });
  }

  void Finish() {
    {
      const std::lock_guard lock(mutex_);
      finishing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
#ifdef ZUP_HAVE_FONTCONFIG
    // Qt's font database starts by this too; a second call is free.
    FcInit();
#endif
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return qtReady_ || finishing_; });
    if (!qtReady_) return;
    lock.unlock();
    // Under the database's own lock: a control that measures its text
    // meanwhile waits for the list rather than reading it a second time.
    QFontDatabase::families();
    lock.lock();
    filled_ = true;
    lock.unlock();
    changed_.notify_all();
#ifdef ZUP_HAVE_QTDBUS
    // The first control made starts the accessibility bridge, which asks for
    // the session bus; where none runs, the D-Bus library tries to start one
    // and waits for the helper to fail. Asked here first, the answer (kept for
    // the run) is ready or nearly so when the window asks.
    (void)QDBusConnection::sessionBus();
#endif
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  bool started_ = false;
  bool qtReady_ = false;
  bool finishing_ = false;
  bool filled_ = false;
};

FontPreload& Preload() {
  static FontPreload preload;
  return preload;
}

}  // namespace

void StartFontPreload() {
  Preload().Start();
}

void ContinueFontPreload() {
  Preload().Continue();
}

void FinishFontPreload() {
  Preload().Finish();
}

void AwaitFontPreload() {
  Preload().Await();
}

}  // namespace zup
