#include "ui/widgets/flat_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "ui/common/fitted_font.h"

namespace zup {

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setFocusPolicy(Qt::NoFocus);
}

QSize FlatButton::sizeHint() const {
  return fontMetrics().size(Qt::TextSingleLine, text());
}

QFont FlatButton::captionFont() const {
  return FittedFont(font(), text(), size());
}

void FlatButton::setCaptionLeft(int x) {
  if (x == captionLeft_) return;
  captionLeft_ = x;
  update();
}

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const QPalette& pal = palette();
  if (isDown() || hovered_) {
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor topLeft = isDown() ? dark : light;
    const QColor bottomRight = isDown() ? light : dark;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  }
  p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.setFont(captionFont());
  const QRect captionRect = captionLeft_ < 0 ? r : r.adjusted(captionLeft_, 0, 0, 0);
  const Qt::Alignment align = captionLeft_ < 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
  p.drawText(captionRect.translated(isDown() ? 1 : 0, isDown() ? 1 : 0),
             int(align) | Qt::TextSingleLine, text());
  // The keyboard's focus, as the style draws it round a control.
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = r;
    focus.backgroundColor = pal.color(QPalette::Button);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
}

void FlatButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace zup
