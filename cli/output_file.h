// -o FILE of the commands that write a file: "-" is stdout; a file whose
// folder is missing is refused before anything is done, naming the folder.
#pragma once

#include <string>
#include <string_view>

#include "cli/command.h"

namespace zup::cli {

// -o - : the bytes go to stdout.
bool OutputToStdout(const Invocation& inv);
// The path -o names, from the current folder.
std::string OutputPath(const Invocation& inv);
// False, with the message said, when the file -o names cannot be written
// because of its folder (missing, or not a folder). True for "-".
bool OutputFolderUsable(const Invocation& inv);
// Writes `bytes` to the -o target (a file replaced only once whole, or
// stdout); false with the message said.
bool WriteOutput(const Invocation& inv, std::string_view bytes);

}  // namespace zup::cli
