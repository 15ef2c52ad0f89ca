// The progress bar of long work on stderr, drawn only while stderr is a
// terminal and at most a few times a second; nothing otherwise.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "core/progress.h"

namespace zup::cli {

class TerminalProgress {
 public:
  // `what` leads the line ("Searching").
  explicit TerminalProgress(std::string what);
  ~TerminalProgress();  // clears the line
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  // A Progress that draws here, or one that reports to nobody when stderr
  // is not a terminal.
  Progress progress(const std::atomic<bool>* stop = nullptr);
  void Draw(const ProgressReport& r);

 private:
  std::string what_;
  bool terminal_ = false;
  bool drawn_ = false;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace zup::cli
