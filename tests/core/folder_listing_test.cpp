/*
 * Checks how a folder on disk becomes a packet list, how packet names map to descriptions, and how
 * snippet totals come from index sizes. The folder tests build a temporary folder with empty
 * files, list it and compare items, folders and packet files. The names in packetFiles are then
 * handed to GetTotals together with the same folder, so a listing must come first. Unlistable
 * folders are checked through the listing's failure and not through an exception.
 */
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "core/folder_listing.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Pad;

namespace {
// Names are padded to 13 characters, which puts this byte in column 14. The cast is needed because
// 250 does not fit a signed char.
const std::string kSep(1, static_cast<char>(250));
}

TEST(FolderListing, ListsFoldersBundlesAndPacketsInOrder) {
  fixture::TempDir top;
  const std::string dir = top.Mkdir("work");
  fixture::TempDir& t = top;
  t.Mkdir("work/b");
  t.Mkdir("work/A");
  t.Mkdir("work/.hidden");
  t.Write("work/X.CDE", "");
  t.Write("work/NEWS1.CDE", "");
  t.Write("work/misc.zup", "");
  t.Write("work/MINE.ZUP", "");
  t.Write("work/notes.txt", "");

  // The hidden folder and notes.txt must leave no trace. Sorting ignores case, so "A" precedes "b"
  // and "MINE.ZUP" precedes "misc.zup".
  const FolderListing l = ListPacketFolder(dir, kPacketExtension, "c@x");
  ASSERT_FALSE(l.failure);
  const std::vector<ListItem> expected{
      {"..", Picture::Home},
      {"A", Picture::Sub},
      {"b", Picture::Sub},
      {Pad("NEWS1.CDE", 13) + kSep + "********Install me!********", Picture::Cde},
      {Pad("X.CDE", 13) + kSep + "********Install me!********", Picture::Cde},
      {Pad("MINE.ZUP", 13) + kSep + "Unclassified Packet", Picture::Zup},
      {Pad("MISC.ZUP", 13) + kSep + "Miscellaneous material, unclassified", Picture::Zup},
  };
  EXPECT_EQ(l.items, expected);
  EXPECT_EQ(l.folders.size(), 3u);
  // File names keep their spelling on disk here, while the item text shows MISC.ZUP in capitals.
  EXPECT_EQ(l.packetFiles, (std::vector<std::string>{"MINE.ZUP", "misc.zup"}));
  EXPECT_EQ(ItemFileName(l.items[6].text), "MISC.ZUP");
  EXPECT_TRUE(IsFileItem(l.items[3].text));
  EXPECT_FALSE(IsFileItem(l.items[0].text));
}

TEST(FolderListing, TutorialsModeListsTutFilesAsPackets) {
  fixture::TempDir t;
  t.Write("intro.tut", "");
  t.Write("MISC.ZUP", "");
  const FolderListing l = ListPacketFolder(t.path(), kTutorialExtension, "c");
  EXPECT_EQ(l.packetFiles, std::vector<std::string>{"intro.tut"});
  EXPECT_EQ(l.items.back().text, Pad("INTRO.TUT", 13) + kSep + "Unclassified Packet");
}

TEST(FolderListing, RootHasNoParentItemAndMissingFolderFails) {
  const FolderListing root = ListPacketFolder("/", kPacketExtension, "c");
  // The loop also passes when the root has no folders to list.
  for (const auto& f : root.folders) EXPECT_NE(f, "..");
  const FolderListing gone = ListPacketFolder("/no/such/folder/here", kPacketExtension, "me@x");
  ASSERT_TRUE(gone.failure);
  EXPECT_EQ(gone.failure->message,
            "An unknown error has occurred.\nPlease restart you version of the ZUP Reader\n"
            "And report errors to: me@x");
}

TEST(Catalogue, DescriptionsByNameWithoutRegardToCase) {
  EXPECT_EQ(kPacketCatalogue.size(), 35u);
  EXPECT_EQ(DescribePacket("mouse.zup"), "Mouse/Lightpen manipulation routines");
  EXPECT_EQ(DescribePacket("ZUP.ZUP"), "ZUP Reader/Packet manipulation routines");
  EXPECT_EQ(DescribePacket("VBWIN.ZUP"), "VisualBASIC for Windows Instruction code");
  EXPECT_EQ(DescribePacket("OTHER.ZUP"), "Unclassified Packet");
}

TEST(Totals, AddsIndexSizesOver78) {
  fixture::TempDir t;
  t.Write("A.ZUP", "");
  // 780 / 78 gives 10 snippets. The other index has 1600 bytes, which is 20 entries and 40 bytes
  // over; the rest does not count, so the total is 30.
  t.Write("A.IDX", std::string(780, ' '));
  t.Write("b.zup", "");
  t.Write("b.idx", std::string(1560 + 40, ' '));
  const FolderListing l = ListPacketFolder(t.path(), kPacketExtension, "c");
  const auto totals = GetTotals(t.path(), l.packetFiles);
  ASSERT_TRUE(totals.ok());
  EXPECT_EQ(totals->snippets, 30);
  EXPECT_EQ(totals->packets, 2);

  // One packet without an index fails the whole total instead of being counted as zero.
  t.Write("C.ZUP", "");
  const FolderListing l2 = ListPacketFolder(t.path(), kPacketExtension, "c");
  EXPECT_FALSE(GetTotals(t.path(), l2.packetFiles).ok());
}

TEST(ListPacketFolder, AFolderThatCannotBeListedNamesTheCause) {
  fixture::TempDir d;
  d.Write("plain", "x");
  struct Case {
    std::string folder;
    const char* cause;
  } cases[] = {
      {d.At("none"), ": No such file or directory"},
      {d.At("plain"), ": Not a directory"},
  };
  for (const Case& c : cases) {
    const zup::FolderListing l = zup::ListPacketFolder(c.folder, ".zup", "me@x");
    ASSERT_TRUE(l.failure) << c.folder;
    EXPECT_EQ(l.failure->message.substr(0, 30), "An unknown error has occurred.");
    EXPECT_EQ(l.failure->detail, "cannot list folder " + c.folder + c.cause);
    EXPECT_TRUE(l.items.empty());
  }
}
