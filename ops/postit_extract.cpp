#include "ops/postit_extract.h"

#include <sstream>

#include "ops/postit.h"

namespace zup {

Result<std::vector<std::string>> ViewLines(const ViewRequest& request) {
  std::ostringstream text;
  auto sink = MakeStreamSink(text, "memory");
  const ViewResult shown = ViewSnippet(request, *sink);
  if (shown.failure) return *shown.failure;
  // The view text ends every line with CR LF; a lone CR or LF inside a line
  // breaks it too, as the text view shows it.
  std::vector<std::string> lines;
  const std::string s = text.str();
  std::string line;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

Result<PostitFile> ExtractPostit(const ViewRequest& request) {
  Result<std::vector<std::string>> lines = ViewLines(request);
  if (!lines) return lines.failure();
  return PostitFile{ProposePostitName(*lines), DecodePostit(*lines)};
}

}  // namespace zup
