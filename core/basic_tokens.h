// What the stretches of a line of BASIC are: reserved words of QuickBASIC,
// QBasic and PowerBASIC (in any case), strings, comments (' and REM),
// numbers and line labels. The code view's colours and the website's both
// come from this one rule. A line is scanned on its own, with nothing
// carried over from the line before. Only ASCII characters decide anything,
// so a line scans the same as bytes or as the characters a code page shows
// for them, one for each byte.
#pragma once

#include <string_view>
#include <vector>

namespace zup {

enum class BasicToken { Keyword, String, Comment, Number, Label };

struct BasicSpan {
  BasicToken token;
  int start;
  int length;
};

// The tokenized stretches of one line, in order; the rest is plain text.
std::vector<BasicSpan> ScanBasicLine(std::string_view line);
std::vector<BasicSpan> ScanBasicLine(std::u16string_view line);

// True for a reserved word, in any case, with its type suffix ("chr$").
bool IsBasicKeyword(std::string_view word);
bool IsBasicKeyword(std::u16string_view word);

}  // namespace zup
