/*
 * Prepares one run in two parallel forms: the plain line, which is shown and held to the length
 * limit, and a quoted line that is split at once into a program and its arguments. PrepareRun
 * drives both from the same parts in the same order. QuoteWord and SplitCommandWords undo each
 * other there, so a change to the quoting rules of one must be matched in the other.
 */
#include "ops/run_command.h"

#include "core/files.h"
#include "core/text.h"

namespace zup {

namespace {

// A carriage return is not a separator, so it stays in the word it touches.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

Failure SplitFailure(std::string_view line, std::string why) {
  return Failure{MessageKind::Error, "The command line cannot be read: " + why + ".",
                 "command line \"" + std::string(line) + "\""};
}

}  // namespace

Result<std::string> BuildRunCommandLine(const RunRequest& request) {
  std::string line = request.interpreter;
  line += request.loadOnly ? " " : " /run ";
  line += ViewTempPathOf(request.homeDir);
  line += request.params;
  // The plain line is measured with the interpreter as given: 255 characters pass, 256 do not. The
  // quotes and the resolved path that PrepareRun uses are not counted.
  if (line.size() > kMaxCommandLine) {
    return Failure{MessageKind::Error,
                   "The command line is too long: " + std::to_string(line.size()) +
                       " characters, at most " + std::to_string(kMaxCommandLine) + " can be run.",
                   "command line \"" + line + "\""};
  }
  return line;
}

Result<CommandWords> SplitCommandWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    // Set by an opening quote too, so '' gives an empty word. Touching pieces join: a'b c'd is the
    // one word "ab cd".
    inWord = true;
    if (c == '\'') {
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) return SplitFailure(line, "a ' is not closed");
      word += line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else if (c == '"') {
      ++i;
      for (;;) {
        if (i >= n) return SplitFailure(line, "a \" is not closed");
        const char d = line[i];
        if (d == '"') {
          ++i;
          break;
        }
        // Before any other character the backslash stays: "c:\qb" keeps it in double quotes, while
        // unquoted it would give c:qb.
        if (d == '\\' && i + 1 < n) {
          const char e = line[i + 1];
          if (e == '$' || e == '`' || e == '"' || e == '\\' || e == '\n') {
            if (e != '\n') word += e;
            i += 2;
            continue;
          }
        }
        word += d;
        ++i;
      }
    } else if (c == '\\') {
      if (i + 1 >= n) return SplitFailure(line, "it ends with a backslash");
      // A backslash before a line break joins the lines.
      if (line[i + 1] != '\n') word += line[i + 1];
      i += 2;
    } else {
      word += c;
      ++i;
    }
  }
  if (inWord) words.push_back(std::move(word));
  if (words.empty()) return SplitFailure(line, "it names no program");
  CommandWords out;
  out.program = std::move(words.front());
  // The check for no words makes begin() + 1 valid; a single word leaves the arguments empty.
  out.arguments.assign(std::make_move_iterator(words.begin() + 1),
                       std::make_move_iterator(words.end()));
  return out;
}

std::string QuoteWord(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quoting closes, adds an escaped quote
      // and reopens: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

Result<std::optional<RunCommand>> PrepareRun(const RunRequest& request,
                                             const std::string& currentFolder) {
  if (TrimTrailingBlanks(request.interpreter).empty()) return std::optional<RunCommand>();
  const std::string program = ResolvePath(request.interpreter, currentFolder);
  if (!FileExists(program)) {
    return Failure{MessageKind::Error, request.interpreter + " not found.", "no file " + program};
  }
  Result<std::string> line = BuildRunCommandLine(request);
  if (!line) return line.failure();

  // The same words as the command line, with the two paths kept whole.
  std::string quoted = QuoteWord(program);
  if (!request.loadOnly) quoted += " /run";
  quoted += ' ';
  quoted += QuoteWord(ViewTempPathOf(request.homeDir));
  quoted += request.params;
  Result<CommandWords> words = SplitCommandWords(quoted);
  if (!words) {
    // Both paths are quoted and split cleanly, so a failure comes from the parameters, such as an
    // open quote.
    return Failure{words.failure().kind, words.failure().message,
                   "command line \"" + line.value() + "\""};
  }
  return std::optional<RunCommand>(RunCommand{line.value(), std::move(words.value())});
}

}  // namespace zup
