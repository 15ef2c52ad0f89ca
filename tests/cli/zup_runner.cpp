#include "cli/zup_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/fixtures.h"

namespace zuptest {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

ZupRun RunZup(const std::vector<std::string>& args, const std::string& cwd,
              const std::string& configHome) {
  fixture::TempDir capture;
  const std::string outPath = capture.At("stdout");
  const std::string errPath = capture.At("stderr");
  std::vector<std::string> argv{ZUP_EXE};
  argv.insert(argv.end(), args.begin(), args.end());

  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || dup2(in, 0) < 0 ||
        chdir(cwd.c_str()) != 0)
      _exit(127);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  ZupRun r;
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
    r.status = WEXITSTATUS(wstatus);
  r.out = ReadAll(outPath);
  r.err = ReadAll(errPath);
  return r;
}

}  // namespace zuptest
