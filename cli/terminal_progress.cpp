/*
 * Shows progress as one status line on stderr and erases it on destruction. Draw() runs under a
 * lock, so several threads may report at once. The Progress handed out captures this object and
 * must not report after it is gone. Reports within 100 ms of the last drawn one are dropped, so
 * the final state may not appear.
 */
#include "cli/terminal_progress.h"

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define ZUP_ISATTY(fd) _isatty(fd)
#define ZUP_FILENO(f) _fileno(f)
#else
#include <unistd.h>
#define ZUP_ISATTY(fd) isatty(fd)
#define ZUP_FILENO(f) fileno(f)
#endif

#include "cli/output.h"
#include "core/text.h"

namespace zup::cli {

namespace {
constexpr int kBarWidth = 30;
constexpr auto kEvery = std::chrono::milliseconds(100);
}  // namespace

TerminalProgress::TerminalProgress(std::string what)
    : what_(std::move(what)), terminal_(ZUP_ISATTY(ZUP_FILENO(stderr)) != 0) {}

TerminalProgress::~TerminalProgress() {
  if (drawn_) WriteErr("\r\x1b[K");
}

Progress TerminalProgress::progress(const std::atomic<bool>* stop) {
  // The stop flag is passed on even when nothing is drawn.
  if (!terminal_) return Progress({}, stop);
  return Progress([this](const ProgressReport& r) { Draw(r); }, stop);
}

void TerminalProgress::Draw(const ProgressReport& r) {
  // Guards last_ and drawn_, and keeps lines from different threads from mixing.
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (drawn_ && now - last_ < kEvery) return;
  last_ = now;
  drawn_ = true;
  // The bar follows the parts (packets) when there are several, else the
  // steps of the one part.
  const bool parts = r.partsTotal > 1;
  const std::uint64_t done = parts ? r.partsDone : r.done;
  const std::uint64_t total = parts ? r.partsTotal : r.total;
  // With 3 of 12 packets done, 7 of the 30 cells are filled. Capping done at total keeps the count
  // of dots below from going negative; a zero total leaves the bar empty.
  const int filled =
      total ? static_cast<int>(std::min<std::uint64_t>(done, total) * kBarWidth / total) : 0;
  std::string line = "\r" + what_ + " " + Latin1ToUtf8(TrimTrailingBlanks(r.label)) + " [";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  line += "] " + std::to_string(done) + "/" + std::to_string(total);
  if (r.found) line += "  Matches Found: " + std::to_string(r.found);
  // Erases what a longer earlier line left to the right.
  line += "\x1b[K";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zup::cli
