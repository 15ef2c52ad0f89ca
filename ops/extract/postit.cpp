#include "ops/extract/postit.h"

#include <algorithm>
#include <iterator>

#include "core/snippet_view.h"
#include "core/text.h"

namespace zup {

namespace {

constexpr std::string_view kShortMarker = "U\"";
constexpr std::string_view kLongMarker = "U \"";

// Symbols stand for 0 to 85 from '%' on; a byte is symbol + 86 * high part,
// and a group header's base-3 digits give the high parts of the next four
// bytes (243 = 3^5 puts a leading 1 in front of five digits).
constexpr int kSymbolBase = 37;
constexpr int kSymbolRange = 86;
constexpr int kGroupLead = 243;
constexpr int kBytesPerGroup = 4;
// 15 groups make lines of 77 characters; a file that would then need more
// lines than a snippet holds gets longer ones, up to the 250 characters of an
// interpreter's line and beyond that as long as it takes.
constexpr std::size_t kGroupsPerLine = 15;
constexpr std::size_t kGroupsPerLongLine = 50;

// After the data: close the file, and the SUB that decodes a data line as
// the reader does, so that the program also runs on its own.
const std::string_view kUnpackerTail[] = {
    "CLOSE #1",
    "PRINT \"Done.\"",
    "END",
    "",
    "SUB U (A$)",
    "FOR I = 1 TO LEN(A$)",
    "  V = ASC(MID$(A$, I, 1)) - 37",
    "  IF V < 0 THEN V = V * 32 + 91",
    "  IF G < 4 THEN",
    "    G = V + 243",
    "  ELSE",
    "    PRINT #1, CHR$((V + 86 * (G MOD 3)) AND 255);",
    "    G = G \\ 3",
    "  END IF",
    "NEXT",
    "END SUB",
};

static_assert(std::size(kUnpackerTail) + 6 == kPostitProgramLines);

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

char Symbol(int value) {
  return static_cast<char>(kSymbolBase + value);
}

}  // namespace

std::string ProposePostitName(const std::vector<std::string>& lines) {
  auto open = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return Contains(l, kPostitOpenMarker); });
  if (open == lines.end()) return std::string(kPostitNoOpenLine);
  std::string_view line = *open;
  std::size_t pos = 0;
  for (int quote = 0; quote < 3; ++quote) {
    pos = line.find('"', pos);
    if (pos == std::string_view::npos) return std::string(kPostitBadName);
    ++pos;
  }
  std::size_t end = line.find('"', pos);
  if (end == std::string_view::npos) return std::string(kPostitBadName);
  return std::string(line.substr(pos, end - pos));
}

void PostitDecoder::DecodeLine(std::string_view line, std::string& out) {
  std::size_t start;
  if (Contains(line, kShortMarker)) {
    start = 2;
  } else if (Contains(line, kLongMarker)) {
    start = 3;
  } else {
    return;
  }
  // The column is fixed, wherever the marker stands; a marker is at least as
  // long as its start column, so the line reaches it.
  for (char c : line.substr(start)) {
    if (c == '"') continue;
    int v = static_cast<unsigned char>(c) - kSymbolBase;
    // Below '%': # and $ land on the values of @ and `.
    if (v < 0) v = v * 32 + 91;
    if (group_ < 4) {
      group_ = v + kGroupLead;
    } else {
      out.push_back(static_cast<char>((v + kSymbolRange * (group_ % 3)) & 0xFF));
      group_ /= 3;
    }
  }
}

std::string DecodePostit(const std::vector<std::string>& lines) {
  PostitDecoder decoder;
  std::string out;
  for (const std::string& line : lines) decoder.DecodeLine(line, out);
  return out;
}

std::string PostitOpenName(std::string_view fileName) {
  std::string name(fileName);
  // A name ending in U, or in U and one blank, puts a marker before the
  // closing quote and makes the open line a data line, whose bytes no
  // program could take back. DOS names ignore case, so the unpacker still
  // writes the same file when that U is written in lower case.
  const std::size_t last = name.find_last_not_of(' ');
  if (last != std::string::npos && name[last] == 'U' && name.size() - last <= 2) name[last] = 'u';
  return name;
}

std::size_t PostitGroupsPerLine(std::size_t byteCount) {
  const std::size_t groups = (byteCount + kBytesPerGroup - 1) / kBytesPerGroup;
  const std::size_t room = kMaxPostitLines - kPostitProgramLines;
  for (std::size_t perLine : {kGroupsPerLine, kGroupsPerLongLine})
    if ((groups + perLine - 1) / perLine <= room) return perLine;
  return (groups + room - 1) / room;
}

Result<std::vector<std::string>> EncodePostit(std::string_view bytes, std::string_view fileName) {
  auto refuse = [&](std::string_view why) {
    return Failure{MessageKind::Warning, "The file name cannot be carried in Postit! form.",
                   std::string(why) + ": \"" + std::string(fileName) + "\""};
  };
  if (TrimTrailingBlanks(fileName).empty()) return refuse("empty file name");
  if (fileName.find_first_of(std::string_view("\"\r\n\x1a\xe3", 5)) != std::string_view::npos)
    return refuse("file name holds a double quote or a line-breaking byte");
  const std::string name = PostitOpenName(fileName);
  const std::string openLine = "OPEN \"O\", #1, \"" + name + "\"";

  std::vector<std::string> lines = {
      std::string(kPostitSignature) + "0 for ZUP Reader: " + name + " in BASIC form",
      "'Run this program in QBasic or QuickBASIC to write the file back.",
      "DECLARE SUB U (A$)",
      "DEFINT A-Z",
      "DIM SHARED G",
      openLine,
  };
  const std::size_t perLine = PostitGroupsPerLine(bytes.size());
  lines.reserve(lines.size() + bytes.size() / (perLine * kBytesPerGroup) + 1 +
                std::size(kUnpackerTail));

  std::string line;
  std::size_t groupsOnLine = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kBytesPerGroup) {
    std::string_view group = bytes.substr(at, kBytesPerGroup);
    int header = 0;
    for (std::size_t i = group.size(); i-- > 0;)
      header = header * 3 + static_cast<unsigned char>(group[i]) / kSymbolRange;
    if (line.empty()) {
      line.reserve(kShortMarker.size() + perLine * (kBytesPerGroup + 1));
      line = kShortMarker;
    }
    line.push_back(Symbol(header));
    for (char b : group) line.push_back(Symbol(static_cast<unsigned char>(b) % kSymbolRange));
    if (++groupsOnLine == perLine) {
      lines.push_back(std::move(line));
      line.clear();
      groupsOnLine = 0;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));

  lines.insert(lines.end(), std::begin(kUnpackerTail), std::end(kUnpackerTail));
  return lines;
}

}  // namespace zup
