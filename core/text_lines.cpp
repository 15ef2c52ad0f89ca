#include "core/text_lines.h"

namespace zup {

namespace {

constexpr std::string_view kBreaks = "\r\n";

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    // A plain loop: find_first_of looks each byte up in the set with a
    // call of its own.
    std::size_t end = from;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
    if (text[end] == '\r' && from < text.size() && text[from] == '\n') ++from;
  }
  return lines;
}

void LineSplitter::Emit(std::string_view tail) {
  // A line lying wholly in the current piece is passed on without a copy; only one begun earlier
  // is joined in carry_, which is cleared after the callback has used it.
  if (carry_.empty()) {
    onLine_(tail);
  } else {
    carry_.append(tail);
    onLine_(carry_);
    carry_.clear();
  }
}

void LineSplitter::Feed(std::string_view piece) {
  std::size_t from = 0;
  // An LF right after a CR that ended the previous piece ends nothing more.
  if (afterCr_ && !piece.empty() && piece[0] == '\n') from = 1;
  // An empty piece leaves the flag alone, so a CR and LF with an empty piece between them still
  // count as one break.
  if (!piece.empty()) afterCr_ = false;
  while (from < piece.size()) {
    const std::size_t end = piece.find_first_of(kBreaks, from);
    if (end == std::string_view::npos) {
      carry_.append(piece.substr(from));
      return;
    }
    Emit(piece.substr(from, end - from));
    from = end + 1;
    if (piece[end] == '\r') {
      if (from == piece.size()) {
        afterCr_ = true;
      } else if (piece[from] == '\n') {
        ++from;
      }
    }
  }
}

void LineSplitter::Finish() {
  if (!carry_.empty()) Emit({});
  afterCr_ = false;
}

}  // namespace zup
