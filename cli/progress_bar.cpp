#include "cli/progress_bar.h"

#include <cstdio>
#include <string>

#include "cli/terminal.h"

namespace zup::cli {

ProgressBar::ProgressBar() {
  if (StderrIsTerminal()) progress_ = Progress([this](const ProgressReport& r) { Report(r); });
}

// The bar is wiped when the work ends: what follows (a message, the shell's
// prompt) starts on a clean line.
ProgressBar::~ProgressBar() {
  if (!drawn_) return;
  std::fputs(("\r" + std::string(drawnWidth_, ' ') + "\r").c_str(), stderr);
  std::fflush(stderr);
}

void ProgressBar::Report(const ProgressReport& r) {
  constexpr auto kInterval = std::chrono::milliseconds(100);
  const auto now = std::chrono::steady_clock::now();
  if (drawn_ && now - lastDraw_ < kInterval) {
    pending_ = r;
    return;
  }
  pending_.reset();
  lastDraw_ = now;
  Draw(r);
}

void ProgressBar::Draw(const ProgressReport& r) {
  // The whole work: parts finished plus the fraction of the current one.
  double fraction = 0;
  const double part = r.total ? static_cast<double>(r.done) / static_cast<double>(r.total) : 0;
  if (r.partsTotal)
    fraction = (static_cast<double>(r.partsDone) + part) / static_cast<double>(r.partsTotal);
  else
    fraction = part;
  if (fraction > 1) fraction = 1;
  const int permille = static_cast<int>(fraction * 1000);
  if (permille == lastPermille_ && r.label == lastLabel_) return;
  lastPermille_ = permille;
  lastLabel_ = r.label;
  constexpr int kWidth = 30;
  const int filled = permille * kWidth / 1000;
  std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kWidth - filled), ' ') + "] " +
                     std::to_string(permille / 10) + "% ";
  std::string label = r.label.substr(0, 40);
  line += label + std::string(40 - label.size(), ' ');
  drawnWidth_ = line.size() - 1;
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace zup::cli
