// zup decode: the BASIC text of a QuickBASIC binary save file.
#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/terminal.h"
#include "core/files.h"
#include "ops/qb/decode.h"

namespace zup::cli {

namespace {

int RunDecode(Invocation& inv) {
  if (inv.args().size() != 1) return inv.UsageError("decode takes one FILE.");
  if (inv.isSet("o") && !OutputFolderUsable(inv)) return kExitFailed;
  const std::string given = Bytes(inv.args()[0]);
  const std::string path = ResolvePath(given, inv.folder());
  const Result<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    ReportFailure(bytes.failure());
    return kExitFailed;
  }
  const std::optional<qb::Decoded> decoded = qb::Decode(*bytes);
  if (!decoded) {
    ReportFailure({MessageKind::Warning, given + " is not a QuickBASIC binary save file.",
                   "first bytes of " + path + " name no version"});
    return kExitFailed;
  }
  const std::string text = qb::JoinDosLines(decoded->lines);
  if (inv.isSet("o")) {
    if (!WriteOutput(inv, text)) return kExitFailed;
  } else {
    // A terminal is shown the characters; a pipe gets the bytes.
    WriteOut(StdoutIsTerminal() ? Readable(text, true) : text);
  }
  if (decoded->unreadable > 0) {
    ReportFailure({MessageKind::Warning,
                   given + ": " + std::to_string(decoded->unreadable) +
                       (decoded->unreadable == 1 ? " part" : " parts") +
                       " could not be read; the text marks them with ' [unreadable: ...].",
                   "first: " + decoded->problem});
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

const CommandSpec& DecodeCommand() {
  static const CommandSpec spec{
      "decode",
      "FILE [-o OUT]",
      "Turn a QuickBASIC binary save file back into BASIC text.",
      "Reads binary (\"fast load\") saves of QuickBASIC 4.0, 4.5 and 7.x and of\n"
      "Visual Basic for MS-DOS modules, and writes the main module and then each\n"
      "SUB and FUNCTION as text with CR LF line ends. A part that cannot be read\n"
      "ends its line with a comment ' [unreadable: opcode 0x017F at byte 4660];\n"
      "the rest is still written and the exit status is 1.\n"
      "\n"
      "The binary form keeps less than the text, so some things are rebuilt:\n"
      "floating-point literals are written in the shortest form that gives their\n"
      "value back (.6, 2!, 1.5#, 1E+20), long integers always carry their & and\n"
      "hexadecimal digits are upper case; a blank line is put before each SUB\n"
      "and FUNCTION, and STATIC after its parameter list; BYVAL in a DECLARE\n"
      "list is not written; a VBDOS form's layout is not written; and after an\n"
      "opcode this reader does not know, the rest of that line is lost.",
      {
          {{"o", "output"}, "OUT", "Write the text to OUT ('-': stdout)."},
      },
      &RunDecode};
  return spec;
}

}  // namespace zup::cli
