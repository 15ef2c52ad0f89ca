#include "ui/common/readable_colors.h"

#include <algorithm>
#include <cmath>

namespace zup {

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QColor& background) {
  // Where black and white text would read equally well.
  return Luminance(background) < 0.179;
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double minimum) {
  if (ContrastRatio(wanted, background) >= minimum) return wanted;
  const bool lighter = IsDark(background);
  QColor c = wanted.toHsl();
  const int hue = c.hslHue();
  const int saturation = c.hslSaturation();
  int lightness = c.lightness();
  // Small steps keep the hue recognisable; the ends are black and white.
  while (lighter ? lightness < 255 : lightness > 0) {
    lightness = std::clamp(lightness + (lighter ? 8 : -8), 0, 255);
    const QColor candidate = QColor::fromHsl(hue, saturation, lightness);
    if (ContrastRatio(candidate, background) >= minimum) return candidate;
  }
  return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

QColor ChosenTextColor(const QColor& chosen, const QColor& background, const QColor& paletteText) {
  if (chosen.isValid() && ContrastRatio(chosen, background) >= kReadableContrast) return chosen;
  return paletteText;
}

}  // namespace zup
