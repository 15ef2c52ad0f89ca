// zup folder, zup totals: the packet list of the current folder and its
// Get Totals figure.
#include <algorithm>

#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/table.h"
#include "cli/terminal.h"
#include "core/folder_listing.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/text.h"

namespace zup::cli {

namespace {

std::string_view KindOf(Picture p) {
  switch (p) {
    case Picture::Home:
      return "parent";
    case Picture::Sub:
      return "folder";
    case Picture::Cde:
      return "bundle";
    default:
      return "packet";
  }
}

// A folder with its kind, a bundle or packet with its name and description,
// as the list draws them side by side.
void AddItem(const ListItem& item, Table& table, bool json) {
  std::string name, description;
  if (IsFileItem(item.text)) {
    const auto from = static_cast<std::size_t>(packet_item::kSeparatorColumn);
    name = TrimTrailingBlanks(ItemFileName(item.text));
    description = item.text.size() > from ? item.text.substr(from) : std::string();
  } else {
    name = item.text;
    description = FolderItemLabel(item.text);
  }
  if (json) {
    WriteOut(JsonLine()
                 .Utf8("kind", KindOf(item.picture))
                 .Utf8("name", name)
                 .Text("description", TrimTrailingBlanks(description))
                 .Finish());
    return;
  }
  table.Add({ForMessage(name), Readable(TrimTrailingBlanks(description))});
}

int RunFolder(Invocation& inv) {
  if (!inv.args().isEmpty()) return inv.UsageError("unexpected argument " + inv.args().first());
  const std::string_view ext = inv.isSet("tutorials") ? kTutorialExtension : kPacketExtension;
  const FolderListing listing = ListPacketFolder(inv.folder(), ext, inv.contact());
  const bool raw = inv.isSet("raw");
  Table table({{"Name"}, {"Description", true}});
  for (const ListItem& item : listing.items) {
    if (raw) {
      WriteOut(item.text);
      WriteOut("\t");
      WriteOut(PictureName(item.picture));
      WriteOut("\n");
    } else {
      AddItem(item, table, inv.json());
    }
  }
  table.Write();
  if (listing.failure) {
    ReportFailure(*listing.failure);
    return kExitFailed;
  }
  return kExitDone;
}

int RunTotals(Invocation& inv) {
  if (!inv.args().isEmpty()) return inv.UsageError("unexpected argument " + inv.args().first());
  const FolderListing listing = ListPacketFolder(inv.folder(), kPacketExtension, inv.contact());
  if (listing.failure) {
    ReportFailure(*listing.failure);
    return kExitFailed;
  }
  const Result<Totals> totals = GetTotals(inv.folder(), listing.packetFiles);
  if (!totals) {
    ReportFailure(totals.failure());
    return kExitFailed;
  }
  if (inv.json()) {
    WriteOut(JsonLine()
                 .Number("snippets", totals->snippets)
                 .Number("packets", totals->packets)
                 .Finish());
  } else {
    WriteOut(msg::Totals(totals->snippets, totals->packets));
    WriteOut("\n");
  }
  return kExitDone;
}

}  // namespace

const CommandSpec& FolderCommand() {
  static const CommandSpec spec{
      "folder",
      "[--tutorials] [--raw]",
      "List the sub-folders, bundles and packets of the current folder.",
      "Packets are shown with their catalogue descriptions. With --raw each item is\n"
      "written exactly as composed, then a TAB and the name of its picture. With\n"
      "--json each item is an object: kind (parent, folder, bundle or packet),\n"
      "name, description.",
      {
          {{"tutorials"}, {}, "List tutorial files (.tut) instead of packets."},
          {{"raw"}, {}, "Byte-exact items for scripts."},
          {{"json"}, {}, "One JSON object an item."},
      },
      &RunFolder};
  return spec;
}

const CommandSpec& TotalsCommand() {
  static const CommandSpec spec{"totals",
                                "[--json]",
                                "Count the snippets of all packets of the current folder.",
                                "With --json the figures are one object: snippets, packets.",
                                {
                                    {{"json"}, {}, "The figures as a JSON object."},
                                },
                                &RunTotals};
  return spec;
}

}  // namespace zup::cli
