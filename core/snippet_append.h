// Appending a snippet to a packet: header with "NYBC", body, index entry,
// then the real line count over "NYBC".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace zup {

struct NewSnippet {
  std::string author, subject, origin, date, codeOf, extractName;
  bool postit = false;   // PostitMark byte 0
  bool special = false;  // index Mark 175
  std::uint64_t sourceSize = 0;
};

// Splits source text into the lines a body stores: a line ends at a carriage
// return (a line feed right after it is skipped; elsewhere a line feed stays
// part of the line), a byte 26 ends the text, and at least one line is always
// produced. A byte 227, which a body line cannot hold, also ends a line, so
// that the stored count always matches the separators.
std::vector<std::string> SplitSourceLines(std::string_view text);

struct AppendOutcome {
  std::int64_t headerPos = 0;  // 1-based
  std::uint64_t lineCount = 0;
  bool newPacket = false;
};

inline constexpr std::uint64_t kMaxLines = 9999;

// Appends to packet file `packetPath` (its index beside it). The packet is
// created with its index when the packet file does not exist; a packet file
// whose index is missing is refused before anything is written.
Result<AppendOutcome> AppendSnippet(const std::string& packetPath, const NewSnippet& snippet,
                                    const std::vector<std::string>& lines);

// Composes a header and an index entry (LineCount as given: "NYBC" or a
// count). Texts are blank-filled or cut to their fields; a SourceSize or
// HeaderPos with more digits than its field is refused with a failure naming
// the field.
Result<std::string> ComposeHeader(const NewSnippet& s, std::string_view lineCount);
Result<std::string> ComposeIndexEntry(char mark, std::int64_t headerPos, std::string_view lineCount,
                                      char postitMark, std::string_view subject,
                                      std::string_view author);

}  // namespace zup
