// Where the two lists draw their columns, in pixels from an item's left
// edge. The snippet list's table serves both the column header buttons over
// the list (their lefts and widths) and the drawing of its items, so the two
// always line up; each text is clipped to its column's span, so a larger
// font never runs into the next column.
#pragma once

#include "core/records.h"

namespace zup {

// The picture a snippet-list column draws, if any.
enum class ColumnPicture { None, Mark, QB, QBasic, PB };

struct SnippetColumn {
  const char* button;   // the header button's name
  const char* caption;  // its caption
  const char* hint;     // its hint
  int left;             // the column's left edge
  int width;            // its header button's width; 0: to 3 pixels past the list's right edge
                        // (when the rows scroll sideways, past their right end)
  Field text;           // the entry columns drawn as text; width 0 for none
  int textX;
  ColumnPicture picture;
  int pictureX;
};

inline constexpr Field kNoText{"", 1, 0};

// Neighbouring header buttons stand 1 pixel apart; a column's span runs from
// its left edge to the next column's.
inline constexpr SnippetColumn kSnippetColumns[] = {
    {"IndexButton1", "Index", "Sort by Index", 0, 40, list_entry::Sequence, 2, ColumnPicture::Mark,
     35},
    {"SubjectButton1", "Subject", "Sort by Subject", 41, 210, list_entry::Subject, 55,
     ColumnPicture::None, 0},
    {"AuthorButton1", "Contributor", "Sort by Authors", 252, 188, list_entry::Author, 285,
     ColumnPicture::None, 0},
    {"LinesButton1", "Lines", "Sort by # Lines", 441, 45, list_entry::LineCount, 450,
     ColumnPicture::None, 0},
    {"QBCodeButton1", "QB", "QuickBASIC compatible code", 487, 22, kNoText, 0, ColumnPicture::QB,
     490},
    {"QBasCodeButton1", "QBas", "QBasic compatible code", 510, 22, kNoText, 0,
     ColumnPicture::QBasic, 512},
    {"PBCodeButton1", "PB", "PowerBASIC compatible code", 533, 22, kNoText, 0, ColumnPicture::PB,
     533},
    {"OptionsButton1", "Packet", "", 556, 0, list_entry::PacketName, 560, ColumnPicture::None, 0},
};
inline constexpr int kSnippetColumnCount = sizeof kSnippetColumns / sizeof kSnippetColumns[0];
// Pictures are drawn 2 pixels below an item's top.
inline constexpr int kPictureY = 2;

constexpr bool ColumnsFollowEachOther() {
  for (int i = 0; i + 1 < kSnippetColumnCount; ++i)
    if (kSnippetColumns[i].left + kSnippetColumns[i].width + 1 != kSnippetColumns[i + 1].left)
      return false;
  return true;
}
static_assert(ColumnsFollowEachOther(), "header buttons stand 1 pixel apart");

// The packet list: the picture, a file item's name and description, a
// folder item's name and its label ("<HOME DIRECTORY>" a little left of
// "<SUB DIRECTORY>").
inline constexpr int kPacketPictureX = 4;
inline constexpr int kPacketNameX = 25;
inline constexpr int kPacketDescriptionX = 145;
inline constexpr int kHomeLabelX = 240;
inline constexpr int kSubLabelX = 245;

}  // namespace zup
