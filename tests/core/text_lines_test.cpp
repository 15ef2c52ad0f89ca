/*
 * Runs one table of texts through both SplitLines, which sees the whole text, and LineSplitter,
 * which gets it in pieces, so the two must agree on what ends a line.
 */
#include "core/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zup::LineSplitter;
using zup::SplitLines;

namespace {

struct Case {
  const char* what;
  std::string text;
  std::vector<std::string> lines;
};

// The last entry gives explicit lengths, since a plain literal would stop at its NUL byte.
const Case kCases[] = {
    {"empty text, no line", "", {}},
    {"unended text is a line", "abc", {"abc"}},
    {"CR LF ends one line", "a\r\nb\r\n", {"a", "b"}},
    {"lone CR and lone LF each end a line", "a\rb\nc", {"a", "b", "c"}},
    {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
    {"CR CR LF is an empty line between", "a\r\r\nb", {"a", "", "b"}},
    {"blank lines are kept", "\r\n\r\nx\r\n", {"", "", "x"}},
    {"other bytes stay in the line",
     std::string("a\0\x1a\xe3z\n", 6),
     {std::string("a\0\x1a\xe3z", 5)}},
};

std::vector<std::string> Fed(const std::string& text, std::size_t pieceSize) {
  std::vector<std::string> got;
  LineSplitter s([&got](std::string_view l) { got.emplace_back(l); });
  for (std::size_t at = 0; at < text.size(); at += pieceSize) s.Feed(text.substr(at, pieceSize));
  // Without Finish, a last line with no line end, such as "abc", would not be delivered.
  s.Finish();
  return got;
}

}  // namespace

TEST(TextLines, CrLfLoneCrAndLoneLfEachEndALine) {
  for (const Case& c : kCases) {
    const std::vector<std::string_view> views = SplitLines(c.text);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines) << c.what;
  }
}

TEST(TextLines, PiecesGiveTheSameLinesWhereverTheyAreCut) {
  // Pieces of 1 split CR from LF, which must still end just one line; size + 1 feeds everything at
  // once.
  for (const Case& c : kCases)
    for (std::size_t piece = 1; piece <= c.text.size() + 1; ++piece)
      EXPECT_EQ(Fed(c.text, piece), c.lines) << c.what << ", pieces of " << piece;
}
