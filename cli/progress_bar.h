// The progress bar of long work on stderr, drawn only while stderr is a
// terminal.
#pragma once

#include <atomic>
#include <memory>

#include "core/progress.h"

namespace zup::cli {

class ProgressBar {
 public:
  ProgressBar();
  ~ProgressBar();  // ends the bar's line
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  // What the work reports to; reports nothing when stderr is no terminal.
  const Progress& progress() const { return progress_; }

 private:
  void Draw(const ProgressReport& r);
  Progress progress_;
  bool drawn_ = false;
  int lastPermille_ = -1;
  std::string lastLabel_;
};

}  // namespace zup::cli
