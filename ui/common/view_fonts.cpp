#include "ui/common/view_fonts.h"

#include <cmath>

namespace zup {

namespace {

// The system colours by number, as far as the palette has them.
QPalette::ColorRole SystemColorRole(std::uint32_t number) {
  switch (number) {
    case 4:   // menu
    case 15:  // button face
      return QPalette::Button;
    case 5:  // window
      return QPalette::Base;
    case 13:
      return QPalette::Highlight;
    case 14:
      return QPalette::HighlightedText;
    case 16:  // button shadow
      return QPalette::Dark;
    case 18:
      return QPalette::ButtonText;
    case 20:  // button highlight
      return QPalette::Light;
    default:  // 8, window text, and the rest
      return QPalette::Text;
  }
}

// Rounds a * b / c half away from zero.
int MulDiv(int a, int b, int c) {
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

}  // namespace

QColor ColorOfValue(std::uint32_t value, const QPalette& palette) {
  if (value & kSystemColorFlag) return palette.color(SystemColorRole(value & 0xFF));
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

int FontHeightOfSize(int pointSize) {
  return -MulDiv(pointSize, kPixelsPerInch, kPointsPerInch);
}

int FontSizeOfHeight(int height) {
  return -MulDiv(height, kPointsPerInch, kPixelsPerInch);
}

}  // namespace zup
