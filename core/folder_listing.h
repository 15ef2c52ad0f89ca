// The packet-folder listing: sub-folders, bundles waiting to be installed and
// packets with their catalogue descriptions, and the Get Totals figure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/list_item.h"
#include "core/packet_list_item.h"

namespace zup {

inline constexpr std::string_view kPacketExtension = ".zup";
inline constexpr std::string_view kTutorialExtension = ".tut";
inline constexpr std::string_view kBundleExtension = ".cde";
inline constexpr std::string_view kInstallMe = "********Install me!********";

struct FolderListing {
  std::vector<ListItem> items;           // folders, then bundles, then packets
  std::vector<std::string> folders;      // ListofDir: "..", then the rest
  std::vector<std::string> bundleFiles;  // on-disk names, list order
  std::vector<std::string> packetFiles;  // on-disk names, list order
  std::optional<Failure> failure;        // the items added before it stay
};

// Lists `folder`. `packetExtension` is ".zup", or ".tut" in tutorials mode.
// Hidden folders (names beginning with a dot) are not listed; ".." is listed
// when the folder has a parent.
FolderListing ListPacketFolder(const std::string& folder, std::string_view packetExtension,
                               std::string_view contact);

// True when the name ends in `ext` (".zup", ...) without regard to case and
// has something before it.
bool HasExtension(std::string_view name, std::string_view ext);

// Composes the item text of a bundle or packet file name.
std::string BundleItemText(std::string_view fileName);
std::string PacketItemText(std::string_view fileName);

struct Totals {
  long long snippets = 0;
  long long packets = 0;
};

// Adds up the index sizes / 78 of the packet files of a listing.
Result<Totals> GetTotals(const std::string& folder, const std::vector<std::string>& packetFiles);

}  // namespace zup
