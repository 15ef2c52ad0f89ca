// The packet-folder listing and Get Totals over a folder whose entries the
// input names: each line of the first part is one entry (a file, or a folder
// when it begins with '/'), with the index size taken from its length; then
// the catalogue description and the item-text rules over every name.
//   flags: bit 0 tutorials mode
//   parts: the entry lines
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/catalogue.h"
#include "core/folder_listing.h"
#include "fuzz_files.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zupfuzz::Input in = zupfuzz::Cut(data, size, 1);
  const std::string& folder = zupfuzz::ScratchFolder("listing");
  zupfuzz::Clear(folder);

  std::string_view text = in.parts[0];
  int made = 0;
  while (!text.empty() && made < 24) {
    const std::size_t nl = text.find('\n');
    std::string name(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    const bool isFolder = !name.empty() && name[0] == '/';
    if (isFolder) name.erase(0, 1);
    // What a file system accepts as one name.
    for (char& c : name)
      if (c == '/' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == ".." || name.size() > 200) continue;

    (void)zup::DescribePacket(name);
    const std::string bundle = zup::BundleItemText(name);
    const std::string packet = zup::PacketItemText(name);
    if (!zup::IsFileItem(bundle) || !zup::IsFileItem(packet)) std::abort();
    (void)zup::ItemFileName(packet);
    (void)zup::HasExtension(name, zup::kPacketExtension);

    std::error_code ec;
    if (std::filesystem::symlink_status(folder + name, ec).type() !=
        std::filesystem::file_type::not_found)
      continue;
    if (isFolder) {
      std::filesystem::create_directory(folder + name, ec);
    } else {
      zupfuzz::Put(folder, name, std::string(name.size() * 13 % 400, 'i'));
    }
    ++made;
  }

  const zup::FolderListing listing = zup::ListPacketFolder(
      folder, in.Flag(0) ? zup::kTutorialExtension : zup::kPacketExtension, "the maintainer");
  for (const zup::ListItem& item : listing.items) {
    if (zup::IsFileItem(item.text)) (void)zup::ItemFileName(item.text);
  }
  (void)zup::GetTotals(folder, listing.packetFiles);
  return 0;
}
