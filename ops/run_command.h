// Run Snippet: the command line that hands the view's temporary file to an
// external BASIC interpreter, and the program and arguments to start it with.
// Nothing here starts a program or a shell.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace zup {

inline constexpr std::string_view kDefaultInterpreter = "c:\\qb\\qb.exe";
inline constexpr std::size_t kMaxCommandLine = 255;

struct RunRequest {
  std::string interpreter;  // E: the "Using:" path
  std::string params;       // appended directly, without a blank
  bool loadOnly = false;
  std::string homeDir;  // ends with a separator
};

// E, then " " (Load Only) or " /run ", then HomeDir + "zuptemp.$$$", then the
// parameters. Refused when longer than 255 characters.
Result<std::string> BuildRunCommandLine(const RunRequest& request);

struct CommandWords {
  std::string program;
  std::vector<std::string> arguments;
};

// Splits a command line into words as a POSIX shell does, without running
// one and without any expansion: blanks, tabs and line breaks separate words;
// '...' keeps everything literally; "..." keeps everything but a backslash
// before $ ` " \ or a line break; elsewhere a backslash keeps the next
// character literally. Refused when a quote is left open, a backslash ends
// the line, or there is no word at all.
Result<CommandWords> SplitCommandWords(std::string_view line);

struct RunCommand {
  std::string commandLine;  // as built above: what the user sees
  CommandWords words;       // what is started
};

// Prepares a run: nullopt when the interpreter path is blank (the command
// ends without a message); an error "E not found." when no file of that
// name exists (looked up from `currentFolder`, without regard to case).
// The interpreter and the temporary file are one word each whatever
// characters their paths hold; only the parameters are split into words, and
// parameters that do not begin with a blank continue the temporary file's
// word, as they do in the command line.
Result<std::optional<RunCommand>> PrepareRun(const RunRequest& request,
                                             const std::string& currentFolder);

// The text quoted for SplitCommandWords so that it comes back as one word.
std::string QuoteWord(std::string_view text);

}  // namespace zup
