// zup site: a static website of the named packets (or all) in a folder.
#include <algorithm>
#include <thread>

#include "app/bytes.h"
#include "cli/chosen_packets.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/page_date.h"
#include "cli/progress_bar.h"
#include "core/files.h"
#include "ops/site/site_builder.h"
#include "ops/site/site_text.h"

namespace zup::cli {

namespace {

int RunSite(Invocation& inv) {
  if (!inv.isSet("out")) return inv.UsageError(QStringLiteral("--out DIR is needed."));
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  if (inv.isSet("jobs")) {
    bool ok = false;
    jobs = inv.value("jobs").toUInt(&ok);
    if (!ok || jobs == 0) return inv.UsageError("--jobs takes a number of workers, 1 or more");
  }
  const auto chosen = ChosenPackets(inv.folder(), inv.args(), inv.contact());
  if (!chosen) return kExitFailed;
  site::SiteRequest request;
  request.folder = inv.folder();
  for (const auto& [file, ticked] : *chosen)
    if (ticked) request.packets.push_back(file);
  request.outputFolder = ResolvePath(Bytes(inv.value("out")), inv.folder());
  // The title is typed text: the terminal's UTF-8, mended where it is not.
  request.title = inv.isSet("title") ? site::ValidUtf8(Bytes(inv.value("title")))
                                     : std::string(site::kDefaultTitle);
  request.date = PageDate();
  request.contact = inv.contact();
  request.jobs = jobs;
  Result<site::SiteReport> report = [&] {
    ProgressBar bar;
    return site::BuildSite(request, bar.progress());
  }();
  if (!report) {
    ReportFailure(report.failure());
    return kExitFailed;
  }
  WriteOut(report->indexPath + "\n");
  return kExitDone;
}

}  // namespace

const CommandSpec& SiteCommand() {
  static const CommandSpec spec{
      "site",
      "[PACKET...] --out DIR [--title TEXT]",
      "Write a static website of packets: pages to read, sort, filter and search.",
      "Writes into DIR an index page of the named packets (or of all packets of the\n"
      "current folder), a page per packet and per snippet with the code coloured and\n"
      "its downloads, and a search page that works offline. The site needs no\n"
      "server: open DIR/index.html from the disk or put DIR on any web host.\n"
      "Building again into the same DIR rewrites only the pages of packets that\n"
      "changed. The index page shows the UTC day of SOURCE_DATE_EPOCH when it is\n"
      "set, so that two builds are byte for byte the same.",
      {
          {{"out"}, "DIR", "Write the site into DIR (made when missing)."},
          {{"title"}, "TEXT", "The site's title (default: \"ZUP Packets\")."},
          {{"jobs"}, "N", "Write each packet's pages with N workers (default: one per core)."},
      },
      &RunSite};
  return spec;
}

}  // namespace zup::cli
