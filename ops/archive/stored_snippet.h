// A snippet as its packet stores it: the header's 165 bytes and the body's
// lines, read by its position. What an export writes, and what other writers
// of plain files (a website) take a snippet's text from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_source.h"
#include "core/failure.h"

namespace zup::archive {

struct StoredSnippet {
  std::string header;              // 165 bytes
  std::vector<std::string> lines;  // the body, LineCount lines without their 227
};

// The snippet whose header starts at the 0-based `headerPos`. A header cut
// short by the file's end, a line count that does not convert, and a body
// with fewer line ends than its count are failures naming the packet and the
// position.
Result<StoredSnippet> ReadStoredSnippet(ByteSource& packet, std::uint64_t headerPos);

// The lines with `lineEnd` after each, and back: the text cut at each
// `lineEnd`, the text after the last one a line when it is not empty.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd);
std::vector<std::string> SplitAtLineEnds(std::string_view text, std::string_view lineEnd);

}  // namespace zup::archive
