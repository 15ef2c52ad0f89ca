#include "ui/common/fitted_font.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace zup {

namespace {

constexpr int kSmallestPixels = 5;

bool Fits(const QFont& font, const QString& text, const QSize& room) {
  const QFontMetrics m(font);
  return m.horizontalAdvance(text) <= room.width() && m.height() <= room.height();
}

}  // namespace

QFont FittedFont(QFont font, const QString& text, const QSize& room) {
  if (Fits(font, text, room)) return font;
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  while (--pixels > kSmallestPixels) {
    font.setPixelSize(pixels);
    if (Fits(font, text, room)) return font;
  }
  font.setPixelSize(kSmallestPixels);
  return font;
}

}  // namespace zup
