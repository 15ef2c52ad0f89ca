// Marks of the window's start-up, printed to stderr as they pass when
// ZUP_STARTUP_MARKS is set: the milliseconds since the first mark, since the
// one before, and the processor time of the step, so that a slow step shows
// without a profiler.
#pragma once

namespace zup {

void StartupMark(const char* step);

}  // namespace zup
