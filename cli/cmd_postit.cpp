// zup postit: the file a Postit! snippet carries: the name it proposes, or
// with -o the decoded file.
#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/snippet_arg.h"
#include "core/atomic_file.h"
#include "core/files.h"
#include "ops/extract/postit_extract.h"

namespace zup::cli {

namespace {

int RunPostit(Invocation& inv) {
  // SnippetFromArgs sets this when it returns no request, and the value is passed on unchanged as
  // the exit status.
  int status = kExitDone;
  const std::optional<ViewRequest> request = SnippetFromArgs(inv, status);
  if (!request) return status;
  // The file is decoded with or without -o, so a snippet that cannot be extracted fails the same
  // way in both uses.
  const Result<PostitFile> file = ExtractPostit(*request);
  if (!file) {
    ReportFailure(file.failure());
    return kExitFailed;
  }
  // Without -o only the proposed name is printed and no file is created. With it the proposed name
  // is not used: FILE alone decides where the bytes go.
  if (!inv.isSet("o")) {
    WriteOut(file->proposedName + "\n");
    return kExitDone;
  }
  const Status written =
      WriteFileAtomically(ResolvePath(Bytes(inv.value("o")), inv.folder()), file->bytes);
  if (!written) {
    ReportFailure(written.failure());
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

// "o" and "output" are two names of one option, so asking for "o" covers both spellings.
const CommandSpec& PostitCommand() {
  static const CommandSpec spec{
      "postit",
      "PACKET NUMBER | --hits FILE NUMBER [-o FILE]",
      "Show the file name a Postit! snippet proposes, or decode its file with -o.",
      "The snippet's code-view text is decoded whether or not it is marked as\n"
      "Postit! code; a snippet without data lines decodes to an empty file.",
      {
          {{"hits"}, "FILE", "Take the snippet from a search-result file."},
          {{"o", "output"}, "FILE", "Write the decoded file to FILE."},
      },
      &RunPostit};
  return spec;
}

}  // namespace zup::cli
