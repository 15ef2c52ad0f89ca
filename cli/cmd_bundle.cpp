// zup bundle: the named packets (or all) into NAME.CDE and NAME.UPD.
#include "app/bytes.h"
#include "cli/chosen_packets.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress_bar.h"
#include "core/bundle_format.h"
#include "core/files.h"
#include "ops/bundle/create.h"

namespace zup::cli {

namespace {

int RunBundle(Invocation& inv) {
  if (inv.args().isEmpty()) return inv.UsageError(QStringLiteral("the bundle NAME is missing."));
  const auto chosen = ChosenPackets(inv.folder(), inv.args().mid(1), inv.contact());
  if (!chosen) return kExitFailed;
  BundleRequest request;
  request.folder = inv.folder();
  for (const auto& [file, ticked] : *chosen) request.packets.push_back({file, ticked});
  request.outputFolder =
      inv.isSet("out") ? ResolvePath(Bytes(inv.value("out")), inv.folder()) : inv.folder();
  request.baseName = BundleBaseName(Bytes(inv.args().first()));
  if (!IsBareFileName(request.baseName))
    return inv.UsageError(QStringLiteral("NAME must be a plain file name."));
  if (!IsDirectory(request.outputFolder)) {
    return Fail("the folder " + Bytes(inv.value("out")) + " does not exist.");
  }
  ProgressBar bar;
  const Result<BundleWritten> written = CreateBundle(request, bar.progress());
  if (!written) {
    ReportFailure(written.failure());
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

// Built once and kept for the life of the program; "out" must match the name that RunBundle asks
// for.
const CommandSpec& BundleCommand() {
  static const CommandSpec spec{
      "bundle",
      "NAME [PACKET...] [--out DIR]",
      "Write the distribution bundle NAME.CDE and its update file NAME.UPD.",
      "Bundles the named packets of the current folder, or all of them, in the\n"
      "folder's packet order. NAME is upper-cased. A bundle of the same name is\n"
      "replaced only once the new one is whole.",
      {
          {{"out"}, "DIR", "Write the bundle into DIR (default: the current folder)."},
      },
      &RunBundle};
  return spec;
}

}  // namespace zup::cli
