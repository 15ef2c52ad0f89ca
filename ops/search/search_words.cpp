/*
 * Cuts a query text into needles once, at construction, so that matching a field only runs the
 * prepared needles by the chosen rule.
 */
#include "ops/search/search_words.h"

namespace zup {

std::vector<std::string> SplitSearchWords(std::string_view text) {
  std::vector<std::string> words;
  std::string_view rest = text;
  std::size_t blank = rest.find(' ');
  // The + 1 leaves room for the remainder pushed after the loop: 19 words cut here make 20 in all.
  while (blank != std::string_view::npos && words.size() + 1 < kMaxSearchWords) {
    words.emplace_back(rest.substr(0, blank));
    rest.remove_prefix(blank + 1);
    blank = rest.find(' ');
  }
  words.emplace_back(rest);
  return words;
}

WordQuery::WordQuery(std::string_view text, MatchRule rule)
    : given_(!text.empty()), rule_(rule), phrase_(text) {
  for (const std::string& w : SplitSearchWords(text)) words_.emplace_back(w);
}

bool WordQuery::Matches(std::string_view field) const {
  if (!given_) return true;
  switch (rule_) {
    case MatchRule::Exact:
      return phrase_.FoundIn(field);
    case MatchRule::Any:
      for (const FoldedNeedle& w : words_)
        if (w.FoundIn(field)) return true;
      return false;
    case MatchRule::All:
      // One empty word, as two blanks in a row yield, is never found and so fails the whole field.
      for (const FoldedNeedle& w : words_)
        if (!w.FoundIn(field)) return false;
      return true;
  }
  return false;
}

}  // namespace zup
