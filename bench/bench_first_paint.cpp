// The window's start-up: from the launch of the process to the first paint
// of its main window, against a minimal Qt Widgets window (a label in a
// window) started the same way. Built twice: as the reader, and without it
// as the minimal window, a program of its own that links Qt Widgets alone,
// as anyone would write it (in the reader's binary it would pay for that
// binary's size at its start):
//   zup_bench_first_paint START reader [PACKET]   the reader, PACKET named
//   zup_bench_first_paint 0 mapped                watches the display
//   zup_bench_minimal_window START minimal        the minimal window
// START is the launch time in microseconds since the epoch (the shell's
// $EPOCHREALTIME without its point); the program prints the milliseconds
// from it to its first paint event and to the end of its first frame, and
// exits. The watcher prints "ready" once it listens to the display, then the
// time (microseconds since the epoch) at which the display told it that a
// top-level window was mapped, and exits. bench/first_paint.sh runs them,
// interleaved, under Xvfb.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef ZUP_MINIMAL_WINDOW
#ifdef ZUP_HAVE_XCB
#include <poll.h>
#include <xcb/xcb.h>
#endif

#include "ui/common/font_preload.h"
#include "ui/common/prompter.h"
#include "ui/common/resources.h"
#include "ui/common/startup_marks.h"
#include "ui/main_form.h"
#endif

namespace {

void Mark(const char* step) {
#ifndef ZUP_MINIMAL_WINDOW
  zup::StartupMark(step);
#else
  (void)step;
#endif
}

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
      Mark("first paint event");
      const long long started = NowMicros();
      QTimer::singleShot(0, qApp, [this, started] {
        Mark("first frame painted");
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

#ifndef ZUP_MINIMAL_WINDOW
// Answers nothing: the bench shows no message.
class SilentPrompter : public zup::WidgetPrompter {
 public:
  void Message(QWidget*, Icon, const QString& text) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
  }
};

// The display's own word that a window has been mapped: the first top-level
// window (not a menu or tip) that the display maps from now on. 1 without
// xcb, or when nothing is mapped within ten seconds.
int WatchMapping() {
#ifdef ZUP_HAVE_XCB
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_generic_error_t* error = xcb_request_check(
      c, xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask));
  if (error) {
    std::free(error);
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  int status = 1;
  pollfd display{xcb_get_file_descriptor(c), POLLIN, 0};
  while (status != 0) {
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c) || poll(&display, 1, 10000) <= 0) break;
      continue;
    }
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
        !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect) {
      std::printf("%lld\n", NowMicros());
      status = 0;
    }
    std::free(event);
  }
  xcb_disconnect(c);
  return status;
#else
  return 1;
#endif
}

#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef ZUP_MINIMAL_WINDOW
  if (argc != 3 || std::strcmp(argv[2], "minimal") != 0) {
    std::fprintf(stderr, "usage: %s START minimal\n", argv[0]);
    return 2;
  }
  FirstPaint watch(std::atoll(argv[1]));
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("A minimal window"));
  window.resize(580, 450);
  window.installEventFilter(&watch);
  window.show();
  return QApplication::exec();
#else
  if (argc >= 3 && std::strcmp(argv[2], "mapped") == 0) return WatchMapping();
  if (argc < 3 || std::strcmp(argv[2], "reader") != 0) {
    std::fprintf(stderr, "usage: %s START reader [PACKET] | 0 mapped\n", argv[0]);
    return 2;
  }
  FirstPaint watch(std::atoll(argv[1]));
  // As the reader's main() does.
  zup::StartupMark("main");
  zup::StartFontPreload();
  QApplication app(argc, argv);
  zup::ContinueFontPreload();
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
#endif
}
