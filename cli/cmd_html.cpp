// zup html: the HTML catalogue preview.html of the named packets (or all).
#include "app/bytes.h"
#include "app/settings_store.h"
#include "cli/chosen_packets.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/page_date.h"
#include "cli/progress_bar.h"
#include "core/files.h"
#include "ops/catalogue/html_catalogue.h"

namespace zup::cli {

namespace {

int RunHtml(Invocation& inv) {
  const auto chosen = ChosenPackets(inv.folder(), inv.args(), inv.contact());
  // No message is written here when there is no choice to work with; only the status reports it.
  if (!chosen) return kExitFailed;
  CatalogueRequest request;
  request.folder = inv.folder();
  // The choice pairs each file with a tick, and unticked files are left out of the request.
  for (const auto& [file, ticked] : *chosen)
    if (ticked) request.packets.push_back(file);
  // A relative DIR is resolved against the command's folder, which -C may have changed.
  request.outputFolder =
      inv.isSet("out") ? ResolvePath(Bytes(inv.value("out")), inv.folder()) : inv.folder();
  request.date = PageDate();
  request.credit = Bytes(AuthorCredit(*OpenSettings()));
  request.contact = inv.contact();
  // The lambda bounds the life of the bar: it is destroyed before the failure or the path is
  // written, so neither lands in the middle of the bar's line.
  Result<std::string> path = [&] {
    ProgressBar bar;
    return WriteCatalogue(request, bar.progress());
  }();
  if (!path) {
    ReportFailure(path.failure());
    return kExitFailed;
  }
  WriteOut(*path + "\n");
  return kExitDone;
}

}  // namespace

const CommandSpec& HtmlCommand() {
  static const CommandSpec spec{
      "html",
      "[PACKET...] [--out DIR]",
      "Write the HTML catalogue preview.html of packets.",
      "Lists every snippet of the named packets (or of all packets of the current\n"
      "folder) with totals and statistics. The date line shows the UTC day of\n"
      "SOURCE_DATE_EPOCH when it is set, so that the page can be reproduced.",
      {
          {{"out"}, "DIR", "Write the page into DIR (default: the current folder)."},
      },
      &RunHtml};
  return spec;
}

}  // namespace zup::cli
