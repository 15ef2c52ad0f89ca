#include "ops/extract/postit_extract.h"

#include <sstream>

#include "core/text_lines.h"
#include "ops/extract/postit.h"

namespace zup {

namespace {

Result<std::vector<std::string>> LinesOf(const ViewResult& shown, const std::string& text) {
  if (shown.failure) return *shown.failure;
  // The view text ends every line with CR LF; a lone CR or LF inside a line
  // breaks it too, as the text view shows it.
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

Result<PostitFile> Decoded(Result<std::vector<std::string>> lines) {
  if (!lines) return lines.failure();
  return PostitFile{ProposePostitName(*lines), DecodePostit(*lines)};
}

}  // namespace

Result<std::vector<std::string>> ViewLines(ByteSource& packet, const ViewRequest& request) {
  std::ostringstream text;
  auto sink = MakeStreamSink(text, "memory");
  const ViewResult shown = ViewSnippet(packet, request, *sink);
  return LinesOf(shown, text.str());
}

Result<std::vector<std::string>> ViewLines(const ViewRequest& request) {
  std::ostringstream text;
  auto sink = MakeStreamSink(text, "memory");
  const ViewResult shown = ViewSnippet(request, *sink);
  return LinesOf(shown, text.str());
}

std::string ExtractedSource(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

Result<PostitFile> ExtractPostit(ByteSource& packet, const ViewRequest& request) {
  return Decoded(ViewLines(packet, request));
}

Result<PostitFile> ExtractPostit(const ViewRequest& request) {
  return Decoded(ViewLines(request));
}

}  // namespace zup
