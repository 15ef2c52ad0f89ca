// The small flat column-header buttons over the snippet list: a caption
// centred in a box that rises when the mouse is over it and sinks while
// pressed, at any height however small.
#pragma once

#include <QAbstractButton>

namespace zup {

class FlatButton : public QAbstractButton {
  Q_OBJECT

 public:
  FlatButton(const QString& caption, QWidget* parent);
  QSize sizeHint() const override;
  // The font the caption is painted in: the button's, made smaller where
  // the caption would not fit the button whole.
  QFont captionFont() const;
  // The caption's left edge in the button; -1 (the default) centres it.
  void setCaptionLeft(int x);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool hovered_ = false;
  int captionLeft_ = -1;
};

}  // namespace zup
