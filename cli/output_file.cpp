#include "cli/output_file.h"

#include "app/bytes.h"
#include "cli/output.h"
#include "core/atomic_file.h"
#include "core/files.h"

namespace zup::cli {

bool OutputToStdout(const Invocation& inv) {
  return inv.value("o") == QLatin1String("-");
}

std::string OutputPath(const Invocation& inv) {
  return ResolvePath(Bytes(inv.value("o")), inv.folder());
}

bool OutputFolderUsable(const Invocation& inv) {
  if (OutputToStdout(inv)) return true;
  const std::string given = Bytes(inv.value("o"));
  if (given.empty()) {
    Say("-o needs a file name.");
    return false;
  }
  const std::string folder = FolderPart(OutputPath(inv));
  if (folder.empty() || IsDirectory(folder)) return true;
  Say("cannot write " + given + ": the folder " + FolderPart(given) +
      (FileExists(folder) ? " is not a folder." : " does not exist."));
  return false;
}

bool WriteOutput(const Invocation& inv, std::string_view bytes) {
  if (OutputToStdout(inv)) {
    WriteOut(bytes);
    return true;
  }
  if (!OutputFolderUsable(inv)) return false;
  const Status written = WriteFileAtomically(OutputPath(inv), std::string(bytes));
  if (!written) {
    ReportFailure(written.failure());
    return false;
  }
  return true;
}

}  // namespace zup::cli
