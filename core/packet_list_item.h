// The item texts of the packet list and how they are read: a bundle or packet
// item is its file name in columns 1-13, the byte 250 in column 14 and its
// description from column 15; a folder item is the folder's name alone. Also
// the command-line argument's test for a packet or a bundle.
#pragma once

#include <string>
#include <string_view>

namespace zup {

// The description of a file item is drawn up to this column.
inline constexpr int kDescriptionLastColumn = 74;
// A folder item is drawn with at most this many characters of its name.
inline constexpr int kFolderNameLength = 45;
inline constexpr std::string_view kHomeDirectoryLabel = "<HOME DIRECTORY>";
inline constexpr std::string_view kSubDirectoryLabel = "<SUB DIRECTORY>";

// True for a bundle or packet item (the separator in column 14), false for a
// folder.
bool IsFileItem(std::string_view itemText);
// Columns 1-13 of a file item, trailing blanks removed.
std::string ItemFileName(std::string_view itemText);
// Columns 1-13 as stored, and columns 15-74 (fewer when the text is shorter).
std::string_view ItemNameColumns(std::string_view itemText);
std::string_view ItemDescription(std::string_view itemText);
// The first 45 characters of a folder item, and the label drawn beside it:
// "<HOME DIRECTORY>" for "..", "<SUB DIRECTORY>" for any other folder.
std::string_view FolderItemName(std::string_view itemText);
std::string_view FolderItemLabel(std::string_view itemText);

// A bundle item: its text, upper-cased (A-Z only), contains ".CDE". Such an
// item is installed, never opened as a packet.
bool IsBundleItem(std::string_view itemText);

// The command-line argument: a packet when its lower-cased text contains
// ".zup", else a bundle when it contains ".cde".
bool ArgumentNamesPacket(std::string_view argument);
bool ArgumentNamesBundle(std::string_view argument);

}  // namespace zup
