#include "ops/postit_extract.h"

#include <sstream>

#include "core/text_lines.h"
#include "ops/postit.h"

namespace zup {

Result<std::vector<std::string>> ViewLines(const ViewRequest& request) {
  std::ostringstream text;
  auto sink = MakeStreamSink(text, "memory");
  const ViewResult shown = ViewSnippet(request, *sink);
  if (shown.failure) return *shown.failure;
  // The view text ends every line with CR LF; a lone CR or LF inside a line
  // breaks it too, as the text view shows it.
  const std::string s = text.str();
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(s)) lines.emplace_back(line);
  return lines;
}

Result<PostitFile> ExtractPostit(const ViewRequest& request) {
  Result<std::vector<std::string>> lines = ViewLines(request);
  if (!lines) return lines.failure();
  return PostitFile{ProposePostitName(*lines), DecodePostit(*lines)};
}

}  // namespace zup
