// The progress bar of long work on stderr, drawn only while stderr is a
// terminal.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/progress.h"

namespace zup::cli {

class ProgressBar {
 public:
  ProgressBar();
  ~ProgressBar();  // wipes the bar
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  // What the work reports to; reports nothing when stderr is no terminal.
  const Progress& progress() const { return progress_; }

 private:
  void Report(const ProgressReport& r);
  void Draw(const ProgressReport& r);
  Progress progress_;
  bool drawn_ = false;
  std::size_t drawnWidth_ = 0;
  // A terminal redrawn for every step of a fast search gets more bytes than
  // the work reads: a report is drawn at most every 100 ms, and the last one
  // held back is drawn when the bar ends.
  std::chrono::steady_clock::time_point lastDraw_{};
  std::optional<ProgressReport> pending_;
  int lastPermille_ = -1;
  std::string lastLabel_;
};

}  // namespace zup::cli
