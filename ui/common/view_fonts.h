// Fonts and colours of the three views as the settings keep them: sizes in
// points, heights in pixels at 96 pixels per inch (negative: the character
// height without internal leading), colours as 32-bit values with red in the
// low byte, then green, then blue, and the top bit set for a system colour
// whose number is the low byte.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace zup {

inline constexpr std::uint32_t kColorBlack = 0x00000000;
inline constexpr std::uint32_t kSystemColorFlag = 0x80000000;
inline constexpr std::uint32_t kColorWindowText = kSystemColorFlag | 8;

// The colour a value names; system colours are taken from the palette.
QColor ColorOfValue(std::uint32_t value, const QPalette& palette);

// The font height that goes with a size in points, and back.
int FontHeightOfSize(int pointSize);
int FontSizeOfHeight(int height);

// A list's item height for its font size: size + extra, at least `minimum`
// (packet list: + 5, at least 16; snippet list: + 6, at least 14).
inline int ItemHeightFor(int pointSize, int extra, int minimum) {
  return pointSize + extra < minimum ? minimum : pointSize + extra;
}
inline constexpr int kPacketItemExtra = 5;
inline constexpr int kPacketItemMinimum = 16;
inline constexpr int kSnippetItemExtra = 6;
inline constexpr int kSnippetItemMinimum = 14;

}  // namespace zup
