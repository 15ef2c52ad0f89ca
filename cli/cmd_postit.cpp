// zup postit: the file a Postit! snippet carries: the name it proposes, or
// with -o the decoded file.
#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/snippet_arg.h"
#include "ops/extract/postit.h"
#include "ops/extract/postit_extract.h"

namespace zup::cli {

namespace {

int RunPostit(Invocation& inv) {
  int status = kExitDone;
  const std::optional<ViewRequest> request = SnippetFromArgs(inv, status);
  if (!request) return status;
  if (inv.isSet("o") && !OutputFolderUsable(inv)) return kExitFailed;
  const Result<PostitFile> file = ExtractPostit(*request);
  if (!file) {
    ReportFailure(file.failure());
    return kExitFailed;
  }
  // The window proposes this as the name when the snippet has no line that
  // opens a file; there is nothing to save.
  if (file->proposedName == kPostitNoOpenLine)
    return Fail("snippet " + Bytes(inv.args().last()) +
                " carries no Postit! file (no line opens one); nothing written.");
  if (!inv.isSet("o")) {
    WriteOut(file->proposedName + "\n");
    return kExitDone;
  }
  return WriteOutput(inv, file->bytes) ? kExitDone : kExitFailed;
}

}  // namespace

const CommandSpec& PostitCommand() {
  static const CommandSpec spec{
      "postit",
      "PACKET NUMBER | --hits FILE NUMBER [-o FILE]",
      "Show the file name a Postit! snippet proposes, or decode its file with -o.",
      "The snippet's code-view text is decoded whether or not it is marked as\n"
      "Postit! code. A snippet with no line that opens a file carries none: a\n"
      "message, exit status 1 and nothing written.",
      {
          {{"hits"}, "FILE", "Take the snippet from a search-result file."},
          {{"o", "output"}, "FILE", "Write the decoded file to FILE ('-': stdout)."},
      },
      &RunPostit};
  return spec;
}

}  // namespace zup::cli
