/*
 * Reads the parts of an item by column and tells the kinds of item apart by their text alone. The
 * column readers do not check which layout they are given, so IsFileItem has to settle that first.
 * Descriptions and folder names are views into the caller's text, which must outlive them.
 */
#include "core/packet_list_item.h"

#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

// Both ends are inclusive and count from 1: columns 15 to 74 become offset 14 and length 60, cut
// short where the text ends.
std::string_view Columns(std::string_view text, int first, int last) {
  const auto from = static_cast<std::size_t>(first - 1);
  if (from >= text.size()) return {};
  return text.substr(from, static_cast<std::size_t>(last - first + 1));
}

}  // namespace

bool IsFileItem(std::string_view itemText) {
  // The size test guards the index, and also turns down a text that ends at the separator.
  return itemText.size() > static_cast<std::size_t>(packet_item::kSeparatorColumn) &&
         itemText[packet_item::kSeparatorColumn - 1] == kItemSeparator;
}

std::string ItemFileName(std::string_view itemText) {
  return std::string(TrimTrailingBlanks(ItemNameColumns(itemText)));
}

std::string_view ItemNameColumns(std::string_view itemText) {
  return GetField(itemText, packet_item::Name);
}

std::string_view ItemDescription(std::string_view itemText) {
  return Columns(itemText, packet_item::kSeparatorColumn + 1, kDescriptionLastColumn);
}

std::string_view FolderItemName(std::string_view itemText) {
  return Columns(itemText, 1, kFolderNameLength);
}

std::string_view FolderItemLabel(std::string_view itemText) {
  return itemText == ".." ? kHomeDirectoryLabel : kSubDirectoryLabel;
}

bool IsBundleItem(std::string_view itemText) {
  return UpperAZ(itemText).find(".CDE") != std::string::npos;
}

bool ArgumentNamesPacket(std::string_view argument) {
  return LowerAZ(argument).find(".zup") != std::string::npos;
}

bool ArgumentNamesBundle(std::string_view argument) {
  // The packet test wins when both extensions occur: "a.cde.zup" is no bundle.
  return !ArgumentNamesPacket(argument) && LowerAZ(argument).find(".cde") != std::string::npos;
}

}  // namespace zup
