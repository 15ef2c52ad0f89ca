/*
 * Sends bytes through C stdio without conversion. Writes to stdout report no error themselves; the
 * stream remembers it until FinishOut() asks at the end of the run.
 */
#include "cli/output.h"

#include <cstdio>

#include "app/bytes.h"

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
}  // namespace

void SetVerbose(bool on) {
  verbose = on;
}

void ReportFailure(const Failure& failure) {
  WriteErr(failure.message);
  WriteErr("\n");
  if (verbose && !failure.detail.empty()) WriteErr("zup: " + failure.detail + "\n");
}

std::string Latin1ToUtf8(std::string_view bytes) {
  return Latin1(bytes).toUtf8().toStdString();
}

}  // namespace zup::cli
