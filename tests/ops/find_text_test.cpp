/*
 * Checks the text search of a code view, which works line by line from a caret and reports a line,
 * a column and a length. The table covers the start line, direction, letter case and whole-word
 * matching. The later tests cover repeated searches, trimming of trailing blanks, the failure
 * message and which character codes separate words.
 */
#include "ops/find_text.h"

#include <gtest/gtest.h>

namespace {

using zup::FindText;
using zup::FindTextRequest;

// A small code view: the comment block's look, then body lines.
const std::vector<std::string> kView = {
    "' PRINT the header",  // 0
    "a1 = b",              // 1
    "ab = a",              // 2
    "  print x: print y",  // 3
    "x_a = a_x",           // 4
    "CLS: PRINT 5",        // 5
    "",                    // 6
    "GOSUB a",             // 7
};

// line counts from 0 but column from 1: PRINT in the first view line is at column 3. For a case
// that finds nothing, column is not checked.
struct Case {
  const char* what;
  const char* typed;
  std::size_t caret;
  bool down;
  bool matchCase;
  bool wholeWord;
  int line;  // -1: not found
  std::size_t column;
};

TEST(FindText, Table) {
  const Case cases[] = {
      {"caret in line 0 searches line 0 itself", "print", 0, true, false, false, 0, 3},
      {"up from line 0 also searches line 0", "print", 0, false, false, false, 0, 3},
      {"the search starts one line past the caret", "print", 5, true, false, false, -1, 0},
      {"from line 4 the next line's match is found", "print", 4, true, false, false, 5, 6},
      {"the first occurrence of a line is selected", "print", 2, true, false, false, 3, 3},
      {"up starts one line above the caret", "print", 5, false, false, false, 3, 3},
      {"match case compares exactly", "print", 4, true, true, false, -1, 0},
      {"match case finds the exact text", "PRINT", 1, true, true, false, 5, 6},
      {"whole word: a digit after the word is a separator", "a", 0, true, false, true, 1, 1},
      {"whole word: a rejected first occurrence moves to the next line", "a", 1, true, false, true,
       7, 7},
      {"whole word: underscore is a word character", "a", 3, true, false, true, 7, 7},
      {"without whole word the first occurrence counts", "a", 1, true, false, false, 2, 1},
      {"trailing blanks of the text are not searched", "gosub   ", 1, true, false, false, 7, 1},
      {"no wrap-around upwards", "gosub", 6, false, false, false, -1, 0},
      {"a caret past the end searches up from the last line", "gosub", 20, false, false, false, 7,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindTextRequest r{c.typed, c.caret, c.down, c.matchCase, c.wholeWord};
    const auto m = FindText(kView, r);
    if (c.line < 0) {
      ASSERT_FALSE(m.ok());
      continue;
    }
    ASSERT_TRUE(m.ok()) << m.failure().message;
    EXPECT_EQ(m->line, static_cast<std::size_t>(c.line));
    EXPECT_EQ(m->column, c.column);
  }
}

TEST(FindText, RepeatedFindNextFromLineZeroStaysOnLineZero) {
  FindTextRequest r{"print", 0, true, false, false};
  for (int i = 0; i < 3; ++i) {
    const auto m = FindText(kView, r);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m->line, 0u);
    r.caretLine = m->line;
  }
}

TEST(FindText, SelectionLengthIsTheTrimmedText) {
  const auto m = FindText(kView, {"gosub  ", 1, true, false, false});
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(m->length, 5u);
}

TEST(FindText, NotFoundShowsTheTextAsTyped) {
  const auto trailing = FindText(kView, {"nowhere  ", 1, true, false, false});
  ASSERT_FALSE(trailing.ok());
  EXPECT_EQ(trailing.failure().kind, zup::MessageKind::Plain);
  // The message keeps the two trailing blanks although the search itself trims them.
  EXPECT_EQ(trailing.failure().message, "\"nowhere  \" not found.");

  // Find Next before any text was typed; blanks alone search for nothing.
  EXPECT_EQ(FindText(kView, {"", 0, true, false, false}).failure().message, "\"\" not found.");
  EXPECT_FALSE(FindText(kView, {"   ", 0, true, false, false}).ok());
  EXPECT_FALSE(FindText({}, {"a", 0, true, false, false}).ok());
}

TEST(FindText, SeparatorsAreTheCodesBelow65) {
  // Runs over all byte values. Where char is signed, 128 to 255 arrive negative, so the comparison
  // with 65 has to be made on the unsigned value.
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(zup::IsWordSeparator(static_cast<char>(c)), c < 65);
  }
  // A byte above 126 is part of a word.
  const std::vector<std::string> lines{"x", "a\xE9", "(a)"};
  const auto m = FindText(lines, {"a", 0, true, false, true});
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(m->line, 2u);
  EXPECT_EQ(m->column, 2u);
}

}  // namespace
