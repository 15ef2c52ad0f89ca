/*
 * Turns a picture value into its resource name through a single switch.
 */
#include "core/list_item.h"

namespace zup {

std::string_view PictureName(Picture p) {
  switch (p) {
    case Picture::None:
      return "";
    case Picture::Home:
      return "HOME_BitMap";
    case Picture::Sub:
      return "SUB_BitMap";
    case Picture::Cde:
      return "CDE_BitMap";
    case Picture::Zup:
      return "ZUP_BitMap";
    case Picture::New:
      return "NEW_BitMap";
    case Picture::Special:
      return "SPECIAL_BitMap";
  }
  // Reached only by a value outside the enumerators; it counts as no picture.
  return "";
}

}  // namespace zup
