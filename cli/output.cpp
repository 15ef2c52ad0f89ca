#include "cli/output.h"

#include <cstdio>

#include "cli/command.h"
#include "cli/terminal.h"
#include "core/messages.h"

namespace zup::cli {

void WriteOut(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void WriteErr(std::string_view bytes) {
  // What was written to stdout before comes first on a shared terminal.
  std::fflush(stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

bool FinishOut() {
  // A last flush can succeed after an earlier write failed, so the error flag is checked too.
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

namespace {

bool verbose = false;

// The message without a line that ends in the built-in contact address.
std::string WithoutDeadAddress(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    const bool dead = line.size() >= kDefaultContact.size() &&
                      line.substr(line.size() - kDefaultContact.size()) == kDefaultContact &&
                      line.find(" to: ") != std::string_view::npos;
    if (!dead) {
      if (!out.empty()) out += '\n';
      out.append(line);
    }
    at = end + 1;
  }
  return out;
}

}  // namespace

void Say(std::string_view text) {
  WriteErr("zup: " + ForMessage(text) + "\n");
}

int Fail(std::string_view text) {
  Say(text);
  return kExitFailed;
}

void SetVerbose(bool on) {
  verbose = on;
}

void ReportFailure(const Failure& failure) {
  Say(WithoutDeadAddress(failure.message));
  if (verbose && !failure.detail.empty()) Say(failure.detail);
}

}  // namespace zup::cli
