// A list item as the window's lists hold it: its text and the picture drawn
// beside it.
#pragma once

#include <string>
#include <string_view>

namespace zup {

enum class Picture { None, Home, Sub, Cde, Zup, New, Special };

// The resource name of a picture ("HOME_BitMap", ...); empty for none.
std::string_view PictureName(Picture p);

struct ListItem {
  std::string text;
  Picture picture = Picture::None;
  friend bool operator==(const ListItem&, const ListItem&) = default;
};

}  // namespace zup
