// The window's start-up: from the launch of the process to the first paint
// of its main window, against a minimal Qt Widgets window (a label in a
// window) started the same way:
//   zup_bench_first_paint START reader [PACKET]   the reader, PACKET named
//   zup_bench_first_paint START minimal           the minimal window
// START is the launch time in microseconds since the epoch (the shell's
// $EPOCHREALTIME without its point); the program prints the milliseconds
// from it to its first paint event and to the end of its first frame, and
// exits. bench/first_paint.sh runs both, interleaved, under Xvfb.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/common/prompter.h"
#include "ui/common/resources.h"
#include "ui/common/startup_marks.h"
#include "ui/main_form.h"

namespace {

long long NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Prints two times of the watched window's first paint and ends the run:
// its paint event, where the window starts to paint (its own background,
// before anything inside it), and the frame's end, once the window and every
// control in it have painted and the picture has gone to the display (the
// event loop's next turn).
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(long long start) : start_(start) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      zup::StartupMark("first paint event");
      const long long started = NowMicros();
      QTimer::singleShot(0, qApp, [this, started] {
        zup::StartupMark("first frame painted");
        std::printf("%.1f %.1f\n", Millis(started), Millis(NowMicros()));
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  double Millis(long long at) const { return static_cast<double>(at - start_) / 1000.0; }

  long long start_;
  bool seen_ = false;
};

// Answers nothing: the bench shows no message.
class SilentPrompter : public zup::WidgetPrompter {
 public:
  void Message(QWidget*, Icon, const QString& text) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[2], "reader") != 0 && std::strcmp(argv[2], "minimal") != 0)) {
    std::fprintf(stderr, "usage: %s START reader [PACKET] | START minimal\n", argv[0]);
    return 2;
  }
  const long long start = std::atoll(argv[1]);
  FirstPaint watch(start);
  if (std::strcmp(argv[2], "minimal") == 0) {
    zup::StartupMark("main");
    QApplication app(argc, argv);
    zup::StartupMark("application object");
    QLabel window(QStringLiteral("A minimal window"));
    window.resize(580, 450);
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
  }
  // As the reader's main() does.
  zup::StartupMark("main");
  QApplication app(argc, argv);
  zup::StartupMark("application object");
  zup::InitResources();
  QApplication::setApplicationName(QStringLiteral("ZUP Reader 95"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zupreader.ZupReader"));
  SilentPrompter prompter;
  QStringList arguments;
  if (argc > 3) arguments << QString::fromLocal8Bit(argv[3]);
  zup::TForm1 form(prompter, arguments);
  form.installEventFilter(&watch);
  form.show();
  return QApplication::exec();
}
