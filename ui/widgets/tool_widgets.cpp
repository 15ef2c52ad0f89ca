#include "ui/widgets/tool_widgets.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QResource>
#include <QToolButton>

namespace zup {

namespace {

// Gives a button its glyph when it is first shown: most stand on tabs that
// the first screen does not show, and reading a glyph costs the window's
// first paint.
class GlyphOnShow : public QObject {
 public:
  GlyphOnShow(QToolButton* button, QString glyph) : QObject(button), glyph_(std::move(glyph)) {
    button->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* button = static_cast<QToolButton*>(watched);
      button->setIcon(QIcon(glyph_));
      // The glyph's own size: never stretched, and on a double-density
      // screen the icon takes its 2x drawing (NAME@2x.png) for the same size.
      button->setIconSize(QImageReader(glyph_).size());
      button->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QString glyph_;
};

}  // namespace

QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAutoFillBackground(true);
  return panel;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& hint,
                            const QRect& geometry, const QString& caption) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(geometry);
  button->setStatusTip(hint);
  button->setToolTip(hint);
  const QString glyph = QStringLiteral(":/buttons/%1.png").arg(QLatin1String(name));
  if (QResource(glyph).isValid()) {
    new GlyphOnShow(button, glyph);
  } else {
    QFont small = button->font();
    small.setPointSize(7);
    button->setFont(small);
    button->setText(caption);
  }
  return button;
}

void SetButtonHint(QToolButton* button, bool on) {
  button->setToolTip(on ? button->statusTip() : QString());
}

QAction* MakeAction(QMenu* menu, const char* name, const QString& caption, const QString& hint) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) a->setStatusTip(hint);
  return a;
}

QMenu* MakeSubmenu(QMenu* menu, const char* name, const QString& caption, const QString& hint) {
  QMenu* sub = menu->addMenu(caption);
  sub->setObjectName(QLatin1String(name));
  sub->menuAction()->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) sub->menuAction()->setStatusTip(hint);
  return sub;
}

}  // namespace zup
