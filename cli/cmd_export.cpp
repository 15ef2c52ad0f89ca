// zup export: packets to plain files and an index of their fields.
#include "app/bytes.h"
#include "cli/chosen_packets.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress_bar.h"
#include "core/files.h"
#include "ops/archive/export.h"

namespace zup::cli {

namespace {

int RunExport(Invocation& inv) {
  if (!inv.isSet("out")) return inv.UsageError(QStringLiteral("--out DIR is needed."));
  const auto chosen = ChosenPackets(inv.folder(), inv.args(), inv.contact());
  if (!chosen) return kExitFailed;
  archive::ExportOptions o;
  o.folder = inv.folder();
  for (const auto& [file, ticked] : *chosen)
    if (ticked) o.packets.push_back(file);
  o.out = ResolvePath(Bytes(inv.value("out")), inv.folder());
  o.lf = inv.isSet("lf");
  o.utf8 = inv.isSet("utf8");
  o.force = inv.isSet("force");
  o.contact = inv.contact();
  const Result<archive::ExportOutcome> done = [&] {
    ProgressBar bar;
    return archive::ExportPackets(o, bar.progress());
  }();
  if (!done) {
    ReportFailure(done.failure());
    return kExitFailed;
  }
  WriteOut(std::to_string(done->snippets) + " snippets exported to " + Bytes(inv.value("out")) +
           ".\n");
  return kExitDone;
}

}  // namespace

const CommandSpec& ExportCommand() {
  static const CommandSpec spec{
      "export",
      "[PACKET...] --out DIR [--lf] [--utf8] [--force]",
      "Write every snippet of packets as a plain file, with an index of their fields.",
      "Each snippet becomes a file of DIR named by its extraction name (made\n"
      "unique; a name never leads out of DIR): its stored lines with CR LF line\n"
      "ends, or for a Postit! snippet the file it carries. index.tsv and\n"
      "index.jsonl list every header field and mark in packet order, so that\n"
      "zup import --from-export DIR rebuilds the packets byte for byte. Without\n"
      "PACKET every packet of the folder is exported. Nothing is written when a\n"
      "file to be written is in DIR already, unless --force.",
      {
          {{"out"}, "DIR", "The folder to write to (made when missing)."},
          {{"lf"}, {}, "LF line ends instead of CR LF."},
          {{"utf8"}, {}, "Convert the DOS code page 437 to UTF-8."},
          {{"force"}, {}, "Replace files that are in DIR already."},
      },
      &RunExport};
  return spec;
}

}  // namespace zup::cli
