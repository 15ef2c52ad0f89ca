// QuickBASIC binary ("fast load") save files turned back into BASIC text:
// the main module, then every SUB and FUNCTION in file order. Nothing in the
// file is trusted: a part that cannot be read ends its line with a marker
// comment and the reader goes on where it can.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ops/qb/opcodes.h"

namespace zup::qb {

// The version a binary save names in its first three bytes, or nothing when
// the bytes are not one (text files, other formats).
std::optional<Version> DetectVersion(std::string_view bytes);

// "QuickBASIC 4.5" and so on.
std::string_view VersionName(Version v);

struct Decoded {
  Version version = Version::QB45;
  std::vector<std::string> lines;  // bytes as stored (code page 437), no line ends
  int unreadable = 0;              // parts replaced by a marker comment
  std::string problem;             // the first marker's text, for a message
};

// Decodes a binary save; nothing when `bytes` is not one (see DetectVersion).
// Time and memory stay proportional to the size of `bytes`.
std::optional<Decoded> Decode(std::string_view bytes);

// The lines joined with CR LF, each one ended, as a DOS source file.
std::string JoinDosLines(const std::vector<std::string>& lines);

}  // namespace zup::qb
