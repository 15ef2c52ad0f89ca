/*
 * Checks the search of a snippet list by subject and author, using entries laid out in fixed-width
 * fields. A table of cases fixes where a search starts, which way it goes, which fields it looks
 * in and what it reports on a miss. Two further tests cover text wider than a field and a search
 * repeated from its own last result.
 */
#include "ops/find_snippet.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace {

using fixture::Pad;
using zup::FindSnippet;
using zup::FindSnippetRequest;

// Puts the number in columns 1 to 4, the subject in 5 to 35 and the author in 36 to 66. A seq
// above 9999 would make the unsigned 4 - n.size() wrap and the insert throw.
zup::ListItem Entry(int seq, std::string_view subject, std::string_view author) {
  std::string n = std::to_string(seq);
  n.insert(0, 4 - n.size(), '0');
  return {n + Pad(subject, 31) + Pad(author, 31) + Pad("10", 4) + "000" + Pad("", 12) +
              Pad(std::to_string(seq), 4) + Pad("1", 10),
          zup::Picture::None};
}

const std::vector<zup::ListItem> kList = {
    Entry(1, "Bubble sort", "Ann Smith"),                       // 0
    Entry(2, "Mouse driver", "Bob Bubbleton"),                  // 1
    Entry(3, "Quick sort", "Ann Smith"),                        // 2
    Entry(4, "BUBBLE SORT II", "Cy"),                           // 3
    Entry(5, "Caf\xE9 menu", "Dee"),                            // 4
    Entry(6, "abcdefghijklmnopqrstuvwxyz01234", "56789 tail"),  // 5: subject fills 31
};

struct Case {
  const char* what;
  const char* typed;
  std::int64_t selected;
  bool down;
  bool inSubject;
  bool inAuthor;
  int found;  // -1: not found
};

// With entry 0 selected, a search down for bubble starts at entry 1. That entry has the word in
// its author, so the subject-only case goes on to entry 3, while the case with both fields stops
// at 1.
TEST(FindSnippet, Table) {
  const Case cases[] = {
      {"nothing selected: down starts at the first", "bubble", -1, true, true, true, 0},
      {"nothing selected: up finds nothing", "bubble", -1, false, true, true, -1},
      {"the selected item is skipped", "bubble", 0, true, true, true, 1},
      {"the author is tested after the subject", "bubble", 0, true, true, false, 3},
      {"author only", "bubble", 0, true, false, true, 1},
      {"neither field", "bubble", -1, true, false, false, -1},
      {"up from below", "sort", 3, false, true, true, 2},
      {"no wrap-around after the last match", "bubble", 3, true, true, true, -1},
      {"no wrap-around before the first match", "quick", 2, false, true, true, -1},
      {"letters match in either case", "BuBbLe SoRt I", -1, true, true, true, 3},
      {"the padding blanks belong to the field", "sort   ", -1, true, true, true, 0},
      {"accented letters match exactly", "CAF\xC9", -1, true, true, true, -1},
      {"accented letters found as stored", "caf\xE9", -1, true, true, true, 4},
      {"a selection past the end searches up from the last", "tail", 99, false, true, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = FindSnippet(kList, {c.typed, c.selected, c.down, c.inSubject, c.inAuthor});
    if (c.found < 0) {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.failure().message, "\"" + std::string(c.typed) + "\" not found.");
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.failure().message;
    EXPECT_EQ(*r, static_cast<std::size_t>(c.found));
  }
}

TEST(FindSnippet, TextLongerThanAFieldNeverMatches) {
  // 32 characters that do stand side by side in the entry, across the
  // subject's end and the author's start.
  const std::string across = "abcdefghijklmnopqrstuvwxyz012345";
  // Proves the premise: the 31 characters of the subject and the author's first, a 5, do form the
  // searched text.
  ASSERT_NE(kList[5].text.find(across), std::string::npos);
  EXPECT_FALSE(FindSnippet(kList, {across, -1, true, true, true}).ok());
  // The whole 31-character subject still matches.
  EXPECT_TRUE(FindSnippet(kList, {across.substr(0, 31), -1, true, true, true}).ok());
}

TEST(FindSnippet, RepeatedSearchStepsThroughTheMatches) {
  std::int64_t selected = -1;
  std::vector<std::size_t> seen;
  // Selected goes from -1 to 0 to 2, then the search fails. The loop ends because a search leaves
  // out the selected entry.
  for (;;) {
    const auto r = FindSnippet(kList, {"ann", selected, true, true, true});
    if (!r.ok()) break;
    seen.push_back(*r);
    selected = static_cast<std::int64_t>(*r);
  }
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 2}));
}

}  // namespace
