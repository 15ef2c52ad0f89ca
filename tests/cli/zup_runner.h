// Runs the built zup program in a folder and collects what it wrote.
#pragma once

#include <string>
#include <vector>

namespace zuptest {

struct ZupRun {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs zup with `args` in `cwd`. The settings store is read from
// `configHome` (XDG_CONFIG_HOME) and the locale is C.UTF-8, so runs do not
// depend on the user running the tests.
ZupRun RunZup(const std::vector<std::string>& args, const std::string& cwd,
              const std::string& configHome);

}  // namespace zuptest
