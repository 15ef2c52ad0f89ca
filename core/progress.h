// Progress and stopping for long work (search, bundles, installation, the
// catalogue). The work calls Report as it goes and polls Stopped between
// steps; the window turns reports into its progress windows and a click into
// the stop flag, zup into a progress bar on a terminal.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace zup {

struct ProgressReport {
  std::string label;             // what is being worked on: a packet name, a file
  std::uint64_t done = 0;        // steps of the current part (entries, bytes)
  std::uint64_t total = 0;       // 0 when unknown
  std::uint64_t partsDone = 0;   // parts finished (packets, files)
  std::uint64_t partsTotal = 0;  // 0 when the work has one part
  std::uint64_t found = 0;       // matches so far, for searches
};

class Progress {
 public:
  Progress() = default;
  explicit Progress(std::function<void(const ProgressReport&)> report,
                    const std::atomic<bool>* stop = nullptr)
      : report_(std::move(report)), stop_(stop) {}

  void Report(const ProgressReport& r) const {
    if (report_) report_(r);
  }
  // False when nobody listens, so that work can skip composing reports.
  bool Reporting() const { return static_cast<bool>(report_); }
  bool Stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }
  const std::atomic<bool>* stop_flag() const { return stop_; }

 private:
  std::function<void(const ProgressReport&)> report_;
  const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace zup
