// zup check: the defects of packets, found without changing them.
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/list_source.h"
#include "cli/output.h"
#include "cli/terminal.h"
#include "core/folder_listing.h"
#include "ops/packet_check.h"

namespace zup::cli {

namespace {

int RunCheck(Invocation& inv) {
  std::vector<std::string> packets;
  if (inv.args().isEmpty()) {
    const FolderListing listing = ListPacketFolder(inv.folder(), kPacketExtension, inv.contact());
    if (listing.failure) {
      ReportFailure(*listing.failure);
      return kExitFailed;
    }
    packets = listing.packetFiles;
  } else {
    for (const QString& p : inv.args())
      packets.push_back(PacketSource(p, inv.folder(), inv.contact()).source);
  }
  CheckOptions options;
  options.all = inv.isSet("all");
  bool any = false;
  // Defects are printed as they are found, in packet order, however many a
  // damaged packet has.
  CheckPackets(
      packets, inv.folder(), 0,
      [&](std::size_t i, PacketDefect&& d) {
        const std::string& p = packets[i];
        if (inv.json())
          WriteOut(JsonLine().Utf8("packet", p).Utf8("defect", d.text).Finish());
        else
          WriteOut(ForMessage(p + ": " + d.text) + "\n");
        any = any || d.damage;
      },
      [&](std::size_t, const Failure& f) {
        ReportFailure(f);
        any = true;
      },
      options);
  return any ? kExitFailed : kExitDone;
}

}  // namespace

const CommandSpec& CheckCommand() {
  static const CommandSpec spec{
      "check",
      "[PACKET...]",
      "Report every defect found in packets, changing nothing.",
      "Checks the named packets, or all packets of the current folder: index size,\n"
      "header positions, unfinished or wrong line counts, index copies that differ\n"
      "from their headers, overlapping snippets and bytes that belong to none. One\n"
      "defect a line; past 100 of one kind in a packet, one line says how many more\n"
      "there are. The exit status is 1 when there is any. With --json each defect\n"
      "is an object: packet, defect (the text).",
      {
          {{"json"}, {}, "One JSON object a defect."},
          {{"all"}, {}, "List every defect, however many of one kind there are."},
      },
      &RunCheck};
  return spec;
}

}  // namespace zup::cli
