// Find Text in the code view: the search over the view's lines that the find
// dialog's Find Next and the popup's "Find Next" run. An operation like Find
// Snippet beside it, over what the packet library has read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace zup {

struct FindTextRequest {
  std::string_view typed;     // the dialog's text as typed
  std::size_t caretLine = 0;  // 0-based line holding the selection's start
  bool down = true;
  bool matchCase = false;
  bool wholeWord = false;
};

struct TextMatch {
  std::size_t line = 0;    // 0-based
  std::size_t column = 1;  // 1-based
  std::size_t length = 0;  // the searched text's length, trailing blanks gone
};

// A character that may stand before or after a whole word: any code below 65.
bool IsWordSeparator(char c);

// Searches the lines after the caret line (before it, upwards), or from line 0
// when the caret is in line 0, for the typed text without its trailing
// blanks. Only the first occurrence in each line is examined; a whole-word
// occurrence needs a separator (or the line's start or end) on both sides.
// There is no wrap-around. Not found: a plain message '"TYPED" not found.'.
Result<TextMatch> FindText(const std::vector<std::string>& lines, const FindTextRequest& request);

}  // namespace zup
