// Marks of the window's start-up, printed to stderr as they pass when
// ZUP_STARTUP_MARKS is set: the milliseconds since the first mark and since
// the one before, so that a slow step shows without a profiler.
#pragma once

namespace zup {

void StartupMark(const char* step);

}  // namespace zup
