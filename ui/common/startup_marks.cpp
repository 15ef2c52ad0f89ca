#include "ui/common/startup_marks.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

namespace zup {

void StartupMark(const char* step) {
  static const bool on = std::getenv("ZUP_STARTUP_MARKS") != nullptr;
  if (!on) return;
  static QElapsedTimer clock;
  static qint64 last = 0;
  if (!clock.isValid()) clock.start();
  const qint64 now = clock.nsecsElapsed();
  std::fprintf(stderr, "%8.2f %7.2f  %s\n", static_cast<double>(now) / 1e6,
               static_cast<double>(now - last) / 1e6, step);
  last = now;
}

}  // namespace zup
