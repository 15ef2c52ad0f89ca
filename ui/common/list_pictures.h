// The nine list pictures, loaded once at start-up from the program's
// resources and kept for the run, each at 1x and 2x. Purple (128, 0, 128) is
// transparent.
#pragma once

#include <QPixmap>
#include <QString>
#include <array>

#include "core/list_item.h"

namespace zup {

enum class DialectPicture { QB, QBasic, PB };

class Pictures {
 public:
  Pictures() = default;

  // Loads ":/pictures/NAME.png" for each of the nine names.
  void Load();

  // Null when there is no picture (Picture::None, or a missing resource).
  const QPixmap& Of(Picture p) const;
  const QPixmap& Of(DialectPicture d) const;

  // One picture by its resource name, purple masked out; null when missing.
  // At a device pixel ratio above 1, the picture drawn at 2x (NAME@2x.png)
  // with its ratio set, so it covers the same logical size.
  static QPixmap LoadPicture(const QString& name);
  static QPixmap LoadPicture(const QString& name, qreal ratio);
  // A picture without a transparent colour (the about window's halves), at
  // 1x or 2x as the screen asks.
  static QPixmap LoadSharp(const QString& name);
  static QPixmap LoadSharp(const QString& name, qreal ratio);

 private:
  std::array<QPixmap, 7> list_;  // by zup::Picture
  std::array<QPixmap, 3> dialect_;
};

}  // namespace zup
