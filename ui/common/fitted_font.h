// Captions in boxes whose size the window's layout fixes (the column header
// buttons, the status bar panels): a font the desktop puts in place of the
// designed one may be larger, and the caption then runs past its box or
// under its frame. The caption keeps its box; the font gets smaller.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace zup {

// `font`, or the largest smaller pixel size of it (down to 5) at which `text`
// fits `room` on one line: its width and its line height.
QFont FittedFont(QFont font, const QString& text, const QSize& room);

}  // namespace zup
