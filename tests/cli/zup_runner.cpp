#include "cli/zup_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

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

unsigned NobodyId() {
  const passwd* pw = getpwnam("nobody");
  return pw ? pw->pw_uid : 65534;
}

ZupRun RunZup(const std::vector<std::string>& args, const std::string& cwd,
              const std::string& configHome, const RunOptions& options) {
  fixture::TempDir capture;
  const std::string outPath = capture.At("stdout");
  const std::string errPath = capture.At("stderr");
  std::vector<std::string> argv{ZUP_EXE};
  argv.insert(argv.end(), args.begin(), args.end());

  int master = -1, slave = -1;
  if (options.terminalColumns > 0) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(options.terminalColumns);
    ws.ws_row = 24;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return ZupRun{};
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  std::string terminalOut;
  auto drain = [&] {
    char buf[4096];
    for (ssize_t n; master >= 0 && (n = read(master, buf, sizeof buf)) > 0;)
      terminalOut.append(buf, static_cast<std::size_t>(n));
  };

  // Everything the child needs is made before the fork: the tests start
  // runs from several threads, and a child of a threaded process may only
  // make async-signal-safe calls until it execs. An allocation there waits
  // forever for an allocator lock that another thread held at the fork.
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> env{"XDG_CONFIG_HOME=" + configHome, "LC_ALL=C.UTF-8"};
  for (char** e = environ; *e; ++e) {
    const std::string_view var(*e);
    const std::string_view name = var.substr(0, var.find('='));
    if (name != "XDG_CONFIG_HOME" && name != "LC_ALL" && name != "COLUMNS") env.emplace_back(var);
  }
  std::vector<char*> cenv;
  for (std::string& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  const gid_t nobody = options.asNobody ? NobodyId() : 0;

  const pid_t pid = fork();
  if (pid == 0) {
    const int out = slave >= 0 ? slave : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || dup2(in, 0) < 0 ||
        chdir(cwd.c_str()) != 0)
      _exit(127);
    if (options.asNobody &&
        (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
      _exit(127);
    execve(cargv[0], cargv.data(), cenv.data());
    _exit(127);
  }
  ZupRun r;
  int wstatus = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  bool ended = false;
  if (slave >= 0) close(slave);
  while (pid > 0 && !ended) {
    drain();
    const pid_t w = waitpid(pid, &wstatus, WNOHANG);
    if (w == pid) {
      ended = true;
    } else if (w < 0) {
      break;
    } else if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      r.timedOut = true;
      ended = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  if (ended && WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  if (ended && WIFSIGNALED(wstatus) && !r.timedOut) r.signal = WTERMSIG(wstatus);
  drain();
  if (master >= 0) close(master);
  r.out = master >= 0 ? terminalOut : ReadAll(outPath);
  r.err = ReadAll(errPath);
  return r;
}

}  // namespace zuptest
