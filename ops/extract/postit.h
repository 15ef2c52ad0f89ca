// Postit! form: a binary file carried as a BASIC program whose data lines hold
// the file's bytes as printable symbols behind the marker U" (or U "), with
// a line OPEN "O", #1, "NAME" that names the file. Decoding and encoding work
// on lines of bytes and never touch a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace zup {

inline constexpr std::string_view kPostitOpenMarker = "OPEN \"O\"";
inline constexpr std::string_view kPostitNoOpenLine = "ERROR: DO NOT SAVE!!!";
inline constexpr std::string_view kPostitBadName = "error reading filename";

// The file name proposed for saving: the text between the third and fourth
// double quotes of the first line holding the open marker (case-sensitive);
// kPostitNoOpenLine when no line holds it, kPostitBadName when that line has
// no fourth double quote.
std::string ProposePostitName(const std::vector<std::string>& lines);

// The decoder's state across lines. A data line is one that contains U"
// (data from column 3) or else U " (data from column 4); other lines are
// skipped and leave the group value as it is. Characters are not checked:
// every byte but the double quote is decoded by the same arithmetic.
class PostitDecoder {
 public:
  // Appends the bytes that `line` decodes to to `out`.
  void DecodeLine(std::string_view line, std::string& out);

 private:
  int group_ = 0;  // G: a leading 1 and the base-3 high parts still to use
};

// The bytes that the lines decode to, from a group value of 0.
std::string DecodePostit(const std::vector<std::string>& lines);

// The Postit! program that carries `bytes` under `fileName`: a signature
// comment, a small QBasic unpacker, the open line and the data lines (U"
// then symbols, so data starts at column 3). Decoding the lines, also behind
// lines that hold no marker, gives back `bytes` exactly, and the open line
// proposes PostitOpenName(fileName). A file of any size up to the largest a
// header records fits in a snippet's 9999 lines. Refused when the name is
// empty or blank, or holds a double quote or a line-breaking byte.
Result<std::vector<std::string>> EncodePostit(std::string_view bytes, std::string_view fileName);

// The name as the open line carries it: `fileName` itself, except that a
// final U (or U and one blank), which would make the open line a data line,
// is written in lower case.
std::string PostitOpenName(std::string_view fileName);

// The lines of the program besides its data lines, and the most a snippet
// holds.
inline constexpr std::size_t kPostitProgramLines = 22;
inline constexpr std::size_t kMaxPostitLines = 9999;
// Groups of four bytes per data line for a file of `byteCount` bytes.
std::size_t PostitGroupsPerLine(std::size_t byteCount);

}  // namespace zup
