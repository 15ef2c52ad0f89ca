#include "ui/widgets/status_bar.h"

#include <QEvent>
#include <QLabel>

#include "ui/common/fitted_font.h"

namespace zup {

StatusBar::StatusBar(const QList<PanelSpec>& panels, QWidget* parent)
    : QWidget(parent), specs_(panels) {
  for (qsizetype i = 0; i < specs_.size(); ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Panel%1").arg(i));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(specs_[i].alignment | Qt::AlignVCenter);
    label->setIndent(2);
    label->setTextFormat(Qt::PlainText);
    labels_.push_back(label);
  }
  LayoutPanels();
}

QString StatusBar::panelText(int panel) const {
  return labels_.at(panel)->text();
}

void StatusBar::setPanelText(int panel, const QString& text) {
  labels_.at(panel)->setText(text);
}

QRect StatusBar::panelRect(int panel) const {
  return labels_.at(panel)->geometry();
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutPanels();
}

void StatusBar::LayoutPanels() {
  int x = 0;
  for (qsizetype i = 0; i < labels_.size(); ++i) {
    const bool last = i + 1 == labels_.size();
    const int w = last ? qMax(0, width() - x) : specs_[i].width;
    labels_[i]->setGeometry(x, 0, w, height());
    // A line of text taller than the panel would run under its frame.
    labels_[i]->setFont(FittedFont(font(), QStringLiteral("Xg"),
                                   QSize(QWIDGETSIZE_MAX, labels_[i]->contentsRect().height())));
    x += w;
  }
}

void StatusBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) LayoutPanels();
}

}  // namespace zup
