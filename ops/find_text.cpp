#include "ops/find_text.h"

#include <algorithm>
#include <optional>

#include "core/messages.h"
#include "core/text.h"

namespace zup {

namespace {

// The column (0-based) of the occurrence that counts in `line`, if any. Only
// the first occurrence is looked at, as the dialog has always done.
std::optional<std::size_t> MatchInLine(std::string_view line, std::string_view text,
                                       bool wholeWord) {
  const std::size_t at = line.find(text);
  if (at == std::string_view::npos) return std::nullopt;
  if (wholeWord) {
    const std::size_t after = at + text.size();
    const bool startOk = at == 0 || IsWordSeparator(line[at - 1]);
    const bool endOk = after >= line.size() || IsWordSeparator(line[after]);
    if (!startOk || !endOk) return std::nullopt;
  }
  return at;
}

}  // namespace

bool IsWordSeparator(char c) {
  return static_cast<unsigned char>(c) < 65;
}

Result<TextMatch> FindText(const std::vector<std::string>& lines, const FindTextRequest& request) {
  const std::string_view trimmed = TrimTrailingBlanks(request.typed);
  const std::string text = request.matchCase ? std::string(trimmed) : LowerAZ(trimmed);
  const Failure notFound{MessageKind::Plain, msg::NotFound(request.typed),
                         "searched for \"" + text + "\""};
  // An empty text never occurs (the "not found" of a Find Next before any
  // text was typed).
  if (text.empty() || lines.empty()) return notFound;

  const std::size_t count = lines.size();
  const std::size_t caret = request.caretLine;
  auto examine = [&](std::size_t i) -> std::optional<TextMatch> {
    const std::string folded = request.matchCase ? std::string() : LowerAZ(lines[i]);
    const std::string_view line = request.matchCase ? std::string_view(lines[i]) : folded;
    if (auto at = MatchInLine(line, text, request.wholeWord))
      return TextMatch{i, *at + 1, text.size()};
    return std::nullopt;
  };

  if (request.down) {
    for (std::size_t i = caret == 0 ? 0 : caret + 1; i < count; ++i)
      if (auto m = examine(i)) return *m;
  } else {
    // From the line above the caret (line 0 itself when the caret is there)
    // up to line 0; a caret past the end starts at the last line.
    std::size_t i = caret == 0 ? 0 : std::min(caret - 1, count - 1);
    for (;; --i) {
      if (auto m = examine(i)) return *m;
      if (i == 0) break;
    }
  }
  return notFound;
}

}  // namespace zup
