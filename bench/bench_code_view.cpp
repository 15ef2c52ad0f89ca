// Opening a huge snippet in the window, with and without highlighting: a
// 50 MB snippet of 9,999 lines viewed on the "View Code" tab as the user
// does it (header read, view file written and read back, text shown through
// the DOS table, painted), with "&Highlight Code" on and off. Runs alternate
// between the two settings, so that both meet the same caches; the figures
// are the median of each and their ratio.
//   zup_bench_code_view [RUNS]   (QT_QPA_PLATFORM=offscreen without a display)
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/settings_store.h"
#include "corpus.h"
#include "ui/common/prompter.h"
#include "ui/main_form.h"
#include "ui/panes/code_view_pane.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir dir;
  // Settings of its own, so the user's are left alone.
  qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath("config").toLocal8Bit());
  const std::string folder = dir.path().toStdString();
  bench::WriteHugeSnippet(folder, 50ull << 20, 5242);  // 9,999 lines
  QDir::setCurrent(dir.path());

  zup::WidgetPrompter prompter;
  zup::TForm1 form(prompter, {QDir(dir.path()).filePath("HUGE.ZUP")});
  form.show();
  QApplication::processEvents();
  auto* highlight = form.findChild<QAction*>(QStringLiteral("HighlightCode1"));
  zup::CodeViewPane& code = form.codePane();
  auto* view = form.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
  form.SelectTab(zup::kViewCode);
  form.TabChange();

  auto open = [&](bool on) {
    if (highlight->isChecked() != on) highlight->trigger();
    view->clear();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    code.ViewSnippet(form.currentPacket(), 0, 1);
    // The first paint, and the colours of what it shows.
    view->repaint();
    QApplication::processEvents();
    view->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
  };
  std::vector<double> plain, coloured;
  for (int i = 0; i < runs; ++i) {
    plain.push_back(open(false));
    coloured.push_back(open(true));
  }
  const int lines = view->document()->blockCount() - 5;
  const double p = Median(plain);
  const double c = Median(coloured);
  std::printf("%d-line snippet of 50 MB, %d runs each\n", lines, runs);
  std::printf("  plain view       %8.1f ms\n", p);
  std::printf("  highlighted view %8.1f ms   (%.2fx plain)\n", c, c / p);
  std::printf("  highlighted under 1000 ms: %s\n", c < 1000 ? "yes" : "NO");
  return c < 1000 ? 0 : 1;
}
