// Colours that stay readable on whatever palette the window runs with: the
// platform's light or dark theme, a high-contrast theme, or a palette of the
// user's own.
#pragma once

#include <QColor>

class QPalette;

namespace zup {

// The contrast ratio of two colours, 1 (equal) to 21 (black on white), from
// their relative luminance as the accessibility guidelines define it.
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast for normal text.
inline constexpr double kReadableContrast = 4.5;

// `wanted` when it reaches `minimum` against `background`; else the same hue
// made darker (on a light background) or lighter (on a dark one) until it
// does, or black or white as the last resort.
QColor ReadableOn(const QColor& wanted, const QColor& background,
                  double minimum = kReadableContrast);

// True when the background is dark enough for light text.
bool IsDark(const QColor& background);

// The colour for text the user chose (a stored font colour) on `background`:
// the chosen colour when readable there, else the palette's text colour.
QColor ChosenTextColor(const QColor& chosen, const QColor& background, const QColor& paletteText);

}  // namespace zup
