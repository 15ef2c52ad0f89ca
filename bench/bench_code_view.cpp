// Opening a huge snippet in the code view, with and without its colours: a
// 50 MB snippet of 9,999 lines is composed by the packet library, read back,
// shown through the DOS table and painted once, as the window does when the
// snippet is viewed. Runs alternate between the two settings, so that both
// meet the same caches; the figures are the median of each and their ratio.
//   zup_bench_code_view [RUNS]   (QT_QPA_PLATFORM=offscreen without a display)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/files.h"
#include "core/snippet_view.h"
#include "corpus.h"
#include "ui/code_view.h"
#include "ui/text_codec.h"

namespace {

// One opening, in milliseconds: view file, read, convert, show, paint.
double OpenOnce(const std::string& folder, bool highlight) {
  zup::CodeView view;
  view.setHighlighting(highlight);
  view.resize(580, 330);
  view.show();
  QApplication::processEvents();

  QElapsedTimer timer;
  timer.start();
  const std::string viewFile = zup::JoinPath(folder, "zuptemp.$$$");
  {
    const auto sink = zup::MakeFileSink(viewFile, false);
    (void)zup::ViewSnippet({"HUGE.ZUP", 0, folder, true, "bench"}, *sink);
  }
  const auto bytes = zup::ReadWholeFile(viewFile);
  if (!bytes) std::exit(1);
  QString text = zup::ToDisplay(*bytes);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  view.showText(text);
  // The first paint, and the colours of what it shows.
  view.repaint();
  QApplication::processEvents();
  view.repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  bench::WriteHugeSnippet(folder, 50ull << 20, 5000);

  std::vector<double> plain, coloured;
  for (int i = 0; i < runs; ++i) {
    plain.push_back(OpenOnce(folder, false));
    coloured.push_back(OpenOnce(folder, true));
  }
  const double p = Median(plain);
  const double c = Median(coloured);
  std::printf("50 MB snippet, 9999 lines, %d runs each\n", runs);
  std::printf("  plain view       %8.1f ms\n", p);
  std::printf("  highlighted view %8.1f ms   (%.2fx plain)\n", c, c / p);
  std::printf("  target: highlighted under 1000 ms: %s\n", c < 1000 ? "met" : "NOT met");
  return c < 1000 ? 0 : 1;
}
