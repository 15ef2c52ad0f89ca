// zup show: the code-view text of one snippet, on stdout or into a file.
#include <iostream>

#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/list_source.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/snippet_arg.h"
#include "cli/terminal.h"
#include "core/files.h"
#include "core/list_ops.h"
#include "core/messages.h"
#include "core/snippet_view.h"

namespace zup::cli {

namespace {

// The view text for a person at a terminal: each byte by the --charset
// table, the line ends as they are.
class TerminalSink final : public TextSink {
 public:
  bool Open() override { return true; }
  void Write(std::string_view bytes) override { WriteOut(Readable(bytes, true)); }
  bool Close() override { return FinishOut(); }
  std::string Name() const override { return "stdout"; }
};

int RunShow(Invocation& inv) {
  int status = kExitDone;
  std::optional<ViewRequest> request = SnippetFromArgs(inv, status);
  if (!request) return status;
  // The text is the same either way; only the window's Postit! button needs
  // the signature looked for.
  request->detectPostit = false;

  const bool toFile = inv.isSet("o") && !OutputToStdout(inv);
  if (toFile && !OutputFolderUsable(inv)) return kExitFailed;
  std::unique_ptr<TextSink> sink;
  if (toFile)
    sink = MakeFileSink(OutputPath(inv), true);
  else if (!inv.isSet("o") && StdoutIsTerminal())
    sink = std::make_unique<TerminalSink>();
  else
    sink = MakeStreamSink(std::cout, "stdout");
  const ViewResult shown = ViewSnippet(*request, *sink);
  if (shown.failure) {
    // The window's advice about write-protected drives does not fit a file
    // named on the command line: the system's reason does.
    if (toFile && shown.failure->message == msg::CouldNotCreate(sink->Name()))
      return Fail("cannot write " + shown.failure->detail);
    ReportFailure(*shown.failure);
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

const CommandSpec& ShowCommand() {
  static const CommandSpec spec{
      "show",
      "PACKET NUMBER | --hits FILE NUMBER [-o FILE]",
      "Write the code-view text of a snippet: five comment lines, then its lines.",
      "NUMBER is the snippet's number in its packet's index, as 'zup list' shows it\n"
      "(for --hits, the hit's number in the search-result file). The text has CR LF\n"
      "line ends. On a terminal its bytes are shown by the --charset table; piped,\n"
      "and with -o, it is written byte for byte as the view writes it.",
      {
          {{"hits"}, "FILE", "Take the snippet from a search-result file."},
          {{"o", "output"}, "FILE", "Write the text to FILE instead of printing it ('-': stdout)."},
      },
      &RunShow};
  return spec;
}

}  // namespace zup::cli
