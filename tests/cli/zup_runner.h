// Runs the built zup program in a folder and collects what it wrote.
#pragma once

#include <string>
#include <vector>

namespace zuptest {

struct ZupRun {
  int status = -1;        // exit status; -1 when it did not exit normally
  int signal = 0;         // the signal that ended it, 0 when none did
  bool timedOut = false;  // killed after the time limit
  std::string out;
  std::string err;
};

struct RunOptions {
  // A run that takes longer is killed and reported as timed out: a command
  // waiting on a FIFO or reading an endless device fails its test instead of
  // hanging the suite.
  int timeoutSeconds = 60;
  // Run as the user "nobody" (only possible as root): lets tests of files
  // that cannot be read run where the tests run as root.
  bool asNobody = false;
  // stdout is a terminal of this many columns (a pseudo-terminal in raw
  // mode, so that its bytes arrive as written); 0: a file.
  int terminalColumns = 0;
};

// Runs zup with `args` in `cwd`. The settings store is read from
// `configHome` (XDG_CONFIG_HOME) and the locale is C.UTF-8, so runs do not
// depend on the user running the tests.
ZupRun RunZup(const std::vector<std::string>& args, const std::string& cwd,
              const std::string& configHome, const RunOptions& options = {});

// The uid and gid of the user "nobody" (65534 where the system has none).
unsigned NobodyId();

}  // namespace zuptest
