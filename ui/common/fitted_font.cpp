#include "ui/common/fitted_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <algorithm>

namespace zup {

namespace {

constexpr int kSmallestPixels = 5;

bool Fits(const QFont& font, const QString& text, const QSize& room) {
  const QFontMetrics m(font);
  return m.horizontalAdvance(text) <= room.width() && m.height() <= room.height();
}

QFont Fit(QFont font, const QString& text, const QSize& room) {
  const QFontMetrics m(font);
  const int advance = m.horizontalAdvance(text);
  const int height = m.height();
  if (advance <= room.width() && height <= room.height()) return font;
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  // Each size tried loads the font at that size: start where the metrics,
  // which grow with the size, say the text fits, and step from there to the
  // largest size below the first at which it does.
  const double scale = std::min(advance > 0 ? double(room.width()) / advance : 1.0,
                                height > 0 ? double(room.height()) / height : 1.0);
  int size = std::clamp(static_cast<int>(pixels * scale), kSmallestPixels, pixels - 1);
  font.setPixelSize(size);
  if (Fits(font, text, room)) {
    QFont larger = font;
    while (size + 1 < pixels) {
      larger.setPixelSize(size + 1);
      if (!Fits(larger, text, room)) break;
      font = larger;
      ++size;
    }
    return font;
  }
  while (--size > kSmallestPixels) {
    font.setPixelSize(size);
    if (Fits(font, text, room)) return font;
  }
  font.setPixelSize(kSmallestPixels);
  return font;
}

}  // namespace

QFont FittedFont(QFont font, const QString& text, const QSize& room) {
  // Asked again at every paint and layout with the same font and box: the
  // pixel size found is kept, 0 where the font fits as it is.
  static QHash<QString, int> fitted;
  const QString key =
      QStringLiteral("%1|%2|%3|%4").arg(font.key(), text).arg(room.width()).arg(room.height());
  if (const auto found = fitted.constFind(key); found != fitted.cend()) {
    if (*found > 0) font.setPixelSize(*found);
    return font;
  }
  if (fitted.size() > 512) fitted.clear();
  const QFont result = Fit(font, text, room);
  fitted.insert(key, result == font ? 0 : result.pixelSize());
  return result;
}

}  // namespace zup
