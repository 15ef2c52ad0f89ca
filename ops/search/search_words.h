// The words of a group-search query and the three rules that match them
// against a field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ops/search/fold_find.h"

namespace zup {

inline constexpr std::size_t kMaxSearchWords = 20;

// Cuts a text into at most 20 words. Every single blank separates two words,
// so two blanks in a row give an empty word and a leading blank an empty
// first word; the 20th word keeps all that remains, blanks included; an
// empty text gives one empty word.
std::vector<std::string> SplitSearchWords(std::string_view text);

enum class MatchRule {
  All,    // every word found
  Any,    // at least one word found
  Exact,  // the whole text found as one phrase
};

// A query text prepared for matching: the whole text and its words, folded.
// Words and phrases are found as substrings, without regard to the case of
// A to Z; an empty word is never found.
class WordQuery {
 public:
  WordQuery() = default;
  WordQuery(std::string_view text, MatchRule rule);

  bool given() const { return given_; }
  MatchRule rule() const { return rule_; }
  const std::vector<FoldedNeedle>& words() const { return words_; }
  const FoldedNeedle& phrase() const { return phrase_; }

  // The rule applied to one field; true when the text is empty (not given).
  bool Matches(std::string_view field) const;

 private:
  bool given_ = false;
  MatchRule rule_ = MatchRule::All;
  FoldedNeedle phrase_;
  std::vector<FoldedNeedle> words_;
};

}  // namespace zup
