// A list item as the window's lists hold it: its text and the picture drawn
// beside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"

namespace zup {

enum class Picture { None, Home, Sub, Cde, Zup, New, Special };

// The resource name of a picture ("HOME_BitMap", ...); empty for none.
std::string_view PictureName(Picture p);

struct ListItem {
  std::string text;
  Picture picture = Picture::None;
  // A snippet-list item's record: the 1-based number of its entry in the
  // list's file, which operations act on. The text's four columns only show
  // it, cut to their width past 9,999.
  std::uint64_t record = 0;
  // Its header position as its entry holds it (1-based), or why that does
  // not convert, which opening the item reports.
  NumberConversion headerPos{};
  // A search hit's packet file name; empty for an entry of a packet's own.
  std::string packet{};
  // The index entry it was listed from, as the user saw it (a packet's own
  // items; empty for a search hit), for writers that check it still holds.
  std::string entry{};
  friend bool operator==(const ListItem&, const ListItem&) = default;
};

}  // namespace zup
