// zup folder, zup totals: the packet list of the current folder and its
// Get Totals figure.
#include <algorithm>

#include "cli/commands.h"
#include "cli/output.h"
#include "core/folder_listing.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/text.h"

namespace zup::cli {

namespace {

// Readable form: a folder with its kind, a bundle or packet with its name and
// description, as the list draws them side by side.
std::string ReadableFolderItem(const ListItem& item) {
  // File items carry a name, a separator column and a description; other items are a bare folder
  // name that gets its label added. A folder name of 5 characters is widened to 13 columns, one of
  // 20 keeps its 20.
  if (IsFileItem(item.text)) {
    const auto from = static_cast<std::size_t>(packet_item::kSeparatorColumn);
    // The name is refitted to 13 columns and the rest is taken over from the separator column on.
    // substr throws when that column lies past the end, so IsFileItem must accept only texts that
    // reach it.
    return Latin1ToUtf8(FitToWidth(ItemFileName(item.text), 13) + "  " + item.text.substr(from));
  }
  // A folder name is shown whole, however long.
  return Latin1ToUtf8(FitToWidth(item.text, std::max<std::size_t>(item.text.size(), 13)) + "  " +
                      std::string(FolderItemLabel(item.text)));
}

int RunFolder(Invocation& inv) {
  if (!inv.args().isEmpty()) return inv.UsageError("unexpected argument " + inv.args().first());
  const std::string_view ext = inv.isSet("tutorials") ? kTutorialExtension : kPacketExtension;
  const FolderListing listing = ListPacketFolder(inv.folder(), ext, inv.contact());
  const bool raw = inv.isSet("raw");
  for (const ListItem& item : listing.items) {
    if (raw) {
      // Raw items skip the UTF-8 conversion, which would change bytes above 127.
      WriteOut(item.text);
      WriteOut("\t");
      WriteOut(PictureName(item.picture));
    } else {
      WriteOut(ReadableFolderItem(item));
    }
    WriteOut("\n");
  }
  // Tested after the loop, so items gathered before a failure are still printed, and the exit
  // status alone tells a script that the list is incomplete.
  if (listing.failure) {
    ReportFailure(*listing.failure);
    return kExitFailed;
  }
  return kExitDone;
}

int RunTotals(Invocation& inv) {
  if (!inv.args().isEmpty()) return inv.UsageError("unexpected argument " + inv.args().first());
  const FolderListing listing = ListPacketFolder(inv.folder(), kPacketExtension, inv.contact());
  // Unlike RunFolder, this stops before printing: a count over a partial list would look like a
  // valid total.
  if (listing.failure) {
    ReportFailure(*listing.failure);
    return kExitFailed;
  }
  // Only the packet files are handed on; sub-folders and bundles from the same listing do not
  // enter the count.
  const Result<Totals> totals = GetTotals(inv.folder(), listing.packetFiles);
  if (!totals) {
    ReportFailure(totals.failure());
    return kExitFailed;
  }
  WriteOut(msg::Totals(totals->snippets, totals->packets));
  WriteOut("\n");
  return kExitDone;
}

}  // namespace

const CommandSpec& FolderCommand() {
  static const CommandSpec spec{
      "folder",
      "[--tutorials] [--raw]",
      "List the sub-folders, bundles and packets of the current folder.",
      "Packets are shown with their catalogue descriptions. With --raw each item is\n"
      "written exactly as composed, then a TAB and the name of its picture.",
      {
          {{"tutorials"}, {}, "List tutorial files (.tut) instead of packets."},
          {{"raw"}, {}, "Byte-exact items for scripts."},
      },
      &RunFolder};
  return spec;
}

// The command takes neither options nor arguments; RunTotals turns down any argument as wrong
// usage.
const CommandSpec& TotalsCommand() {
  static const CommandSpec spec{
      "totals", "", "Count the snippets of all packets of the current folder.", {}, {}, &RunTotals};
  return spec;
}

}  // namespace zup::cli
