#include "ui/common/startup_marks.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zup {

namespace {

// The thread's processor time: unlike the clock, it does not count the
// time that other programs of a busy machine take.
double ProcessorMillis() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
  return 0;
}

}  // namespace

void StartupMark(const char* step) {
  static const bool on = std::getenv("ZUP_STARTUP_MARKS") != nullptr;
  if (!on) return;
  static QElapsedTimer clock;
  static double lastWall = 0;
  static double lastProcessor = ProcessorMillis();
  if (!clock.isValid()) clock.start();
  const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const double processor = ProcessorMillis();
  std::fprintf(stderr, "%8.2f %7.2f %7.2f  %s\n", wall, wall - lastWall, processor - lastProcessor,
               step);
  lastWall = wall;
  lastProcessor = processor;
}

}  // namespace zup
