/*
 * Steps through the list entries from the selected one, down or up, and returns the position of
 * the first whose subject or author holds the typed text; FindSnippet lower-cases that text once,
 * and FieldHolds lower-cases each field to match it.
 */
#include "ops/find_snippet.h"

#include <algorithm>

#include "core/messages.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

bool FieldHolds(std::string_view entry, Field f, std::string_view lowered) {
  return LowerAZ(GetField(entry, f)).find(lowered) != std::string::npos;
}

}  // namespace

Result<std::size_t> FindSnippet(const std::vector<ListItem>& items,
                                const FindSnippetRequest& request) {
  const std::string s = LowerAZ(request.typed);
  const Failure notFound{MessageKind::Plain, msg::NotFound(request.typed),
                         "searched for \"" + s + "\""};
  // An empty text is never searched for (the dialog's button is disabled).
  if (s.empty()) return notFound;

  auto found = [&](std::size_t i) {
    const std::string& t = items[i].text;
    return (request.inSubject && FieldHolds(t, list_entry::Subject, s)) ||
           (request.inAuthor && FieldHolds(t, list_entry::Author, s));
  };

  const auto count = static_cast<std::int64_t>(items.size());
  if (request.down) {
    for (std::int64_t i = request.selected < 0 ? 0 : request.selected + 1; i < count; ++i)
      if (found(static_cast<std::size_t>(i))) return static_cast<std::size_t>(i);
  } else {
    // Without a selection, -1 gives a start of -2 and nothing is found; a selection past the end
    // starts at the last entry.
    for (std::int64_t i = std::min(request.selected, count) - 1; i >= 0; --i)
      if (found(static_cast<std::size_t>(i))) return static_cast<std::size_t>(i);
  }
  return notFound;
}

}  // namespace zup
