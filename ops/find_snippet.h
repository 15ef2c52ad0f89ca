// Find Snippet: moves the snippet list's selection to the next (or previous)
// entry whose subject or author holds a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/list_item.h"

namespace zup {

struct FindSnippetRequest {
  std::string_view typed;      // the dialog's text as typed
  std::int64_t selected = -1;  // the selected entry, -1 when none
  bool down = true;
  bool inSubject = true;
  bool inAuthor = true;
};

// The position of the first entry after `selected` (before it, upwards) whose
// subject (columns 5-35) or author (columns 36-66), lower-cased like the text
// (A to Z only), contains the text as one phrase, padding blanks included.
// The selected entry itself is not tested and there is no wrap-around. Not
// found: a plain message '"TYPED" not found.'.
Result<std::size_t> FindSnippet(const std::vector<ListItem>& items,
                                const FindSnippetRequest& request);

}  // namespace zup
