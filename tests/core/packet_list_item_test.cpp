// Reading packet-list items and the command-line argument.
#include <gtest/gtest.h>

#include <string>

#include "core/folder_listing.h"
#include "core/packet_list_item.h"

namespace zup {
namespace {

// Column 14 of a file item must hold this byte; the tests below build items by hand with it.
const std::string kSep(1, static_cast<char>(250));

TEST(PacketListItem, FileItemsAndFolderItems) {
  const std::string packet = PacketItemText("MOUSE.ZUP");
  EXPECT_TRUE(IsFileItem(packet));
  EXPECT_EQ(ItemFileName(packet), "MOUSE.ZUP");
  // The name columns keep their padding: nine characters and four blanks make 13. ItemFileName
  // returns the same name trimmed.
  EXPECT_EQ(ItemNameColumns(packet), "MOUSE.ZUP    ");
  EXPECT_FALSE(IsBundleItem(packet));

  const std::string bundle = BundleItemText("news1.cde");
  EXPECT_TRUE(IsFileItem(bundle));
  EXPECT_TRUE(IsBundleItem(bundle));
  EXPECT_EQ(ItemFileName(bundle), "news1.cde");

  // Folders have no separator, whatever their name.
  for (const std::string folder : {"..", "packets", "A.CDE"}) {
    EXPECT_FALSE(IsFileItem(folder)) << folder;
    EXPECT_EQ(FolderItemName(folder), folder);
  }
  EXPECT_EQ(FolderItemLabel(".."), "<HOME DIRECTORY>");
  EXPECT_EQ(FolderItemLabel("packets"), "<SUB DIRECTORY>");
  // A folder name is cut at 45 characters.
  EXPECT_EQ(FolderItemName(std::string(60, 'f')), std::string(45, 'f'));
}

TEST(PacketListItem, DescriptionRunsFromColumn15To74) {
  // Twelve characters and one blank fill the 13 name columns exactly, so the separator appended
  // next lands in column 14. Of the 70 characters after it, columns 15 to 74 hold 60.
  const std::string name = "GRAPHICS.ZUP ";
  const std::string longText = name + kSep + std::string(70, 'd');
  EXPECT_EQ(ItemDescription(longText), std::string(60, 'd'));
  EXPECT_EQ(ItemDescription(name + kSep + "Short"), "Short");
  // A separator in column 14 with nothing after it is no file item.
  EXPECT_FALSE(IsFileItem(name + kSep));
  EXPECT_EQ(ItemDescription(name + kSep), "");
}

TEST(PacketListItem, ArgumentNamesAPacketOrABundle) {
  // The extension decides, whatever its case and whichever slash the path uses. No row expects
  // both answers to be true, and other names or an empty argument give neither.
  struct Case {
    const char* argument;
    bool packet;
    bool bundle;
  };
  const Case cases[] = {
      {"/home/ann/GRAPHICS.ZUP", true, false},
      {"C:\\PACKETS\\graphics.zup", true, false},
      {"/x/NEW.CDE", false, true},
      {"new.cde.zup", true, false},  // ".zup" is tested first
      {"NOTES.TXT", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArgumentNamesPacket(c.argument), c.packet) << c.argument;
    EXPECT_EQ(ArgumentNamesBundle(c.argument), c.bundle) << c.argument;
  }
}

}  // namespace
}  // namespace zup
