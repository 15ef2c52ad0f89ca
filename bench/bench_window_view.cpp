// The window opening a 50 MB snippet, as a user does: the packet named on
// the command line, then the "View Code" tab, until the view has painted.
// Each shape runs in a process of its own, so that its peak memory is its
// own:
//   zup_bench_window_view make FOLDER         writes LINES.ZUP and LINE.ZUP
//   zup_bench_window_view open FOLDER NAME    opens one, prints ms and peak MB
// bench/window_view.sh runs both shapes a few times, interleaved.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTabBar>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "corpus.h"
#include "ui/common/prompter.h"
#include "ui/main_form.h"
#include "ui/panes/code_view_pane.h"

namespace {

// Answers nothing: the bench shows no message.
class SilentPrompter : public zup::WidgetPrompter {
 public:
  void Message(QWidget*, Icon, const QString& text) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
  }
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "make") == 0) {
    const std::string folder = argv[2];
    // 9,999 lines of about 5,000 bytes, and one line of 50 MB.
    bench::WriteHugeSnippet(folder, 50ull << 20, 5000);
    std::filesystem::rename(folder + "/HUGE.ZUP", folder + "/LINES.ZUP");
    std::filesystem::rename(folder + "/HUGE.IDX", folder + "/LINES.IDX");
    bench::WriteHugeSnippet(folder, 50ull << 20, 50 << 20);
    std::filesystem::rename(folder + "/HUGE.ZUP", folder + "/LINE.ZUP");
    std::filesystem::rename(folder + "/HUGE.IDX", folder + "/LINE.IDX");
    return 0;
  }
  if (argc < 4 || std::strcmp(argv[1], "open") != 0) {
    std::fprintf(stderr, "usage: %s make FOLDER | open FOLDER NAME\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  std::filesystem::current_path(argv[2]);
  SilentPrompter prompter;
  const QString packet =
      QString::fromLocal8Bit(argv[2]) + QLatin1Char('/') + QString::fromLocal8Bit(argv[3]);
  zup::TForm1 form(prompter, {packet});
  form.show();
  QApplication::processEvents();
  const double before = PeakMegabytes();

  QElapsedTimer timer;
  timer.start();
  form.findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(zup::kViewCode);
  auto* view = form.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
  view->repaint();
  QApplication::processEvents();
  view->repaint();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("%s %.1f ms, peak %.0f MB (%.0f MB before), %d lines\n", argv[3], ms, PeakMegabytes(),
              before, view->document()->blockCount());
  return 0;
}
