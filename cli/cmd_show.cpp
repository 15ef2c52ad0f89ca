// zup show: the code-view text of one snippet, on stdout or into a file.
#include <iostream>

#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/list_source.h"
#include "cli/output.h"
#include "cli/snippet_arg.h"
#include "core/files.h"
#include "core/list_ops.h"
#include "core/messages.h"
#include "core/snippet_view.h"

namespace zup::cli {

namespace {

int RunShow(Invocation& inv) {
  int status = kExitDone;
  std::optional<ViewRequest> request = SnippetFromArgs(inv, status);
  if (!request) return status;
  // The text is the same either way; only the window's Postit! button needs
  // the signature looked for.
  request->detectPostit = false;

  std::unique_ptr<TextSink> sink =
      inv.isSet("o") ? MakeFileSink(ResolvePath(Bytes(inv.value("o")), inv.folder()), true)
                     : MakeStreamSink(std::cout, "stdout");
  const ViewResult shown = ViewSnippet(*request, *sink);
  if (shown.failure) {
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
      "NUMBER is the snippet's number in its packet's index (for --hits, the hit's\n"
      "number in the search-result file). The text has CR LF line ends, byte for\n"
      "byte as the view writes it.",
      {
          {{"hits"}, "FILE", "Take the snippet from a search-result file."},
          {{"o", "output"}, "FILE", "Write the text to FILE instead of printing it."},
      },
      &RunShow};
  return spec;
}

}  // namespace zup::cli
