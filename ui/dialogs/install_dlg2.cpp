/*
 * Builds a small progress window and paints its gauge by hand. The constructor lays out the folder
 * line, the step line and the gauge, which runs from 0 to 100; the setters then write straight
 * into those widgets. SetGauge turns a pair of counts into a whole percentage, and the gauge's own
 * paint routine turns that into a bar and a text.
 */
#include "ui/dialogs/install_dlg2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// A gauge: a navy bar with the percentage in bold in its middle, white over
// the bar and navy beside it, so that it reads at every value.
class Gauge : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // One pixel less each way, because drawRect puts its right and bottom edges one pixel beyond
    // the rectangle's size.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, Qt::white);
    const int span = maximum() - minimum();
    // At value 25 of 0 to 100 and a width of 200, 25 * 200 / 100 fills 50 pixels. An empty range
    // fills nothing instead of dividing by zero.
    const int filled = span > 0 ? (value() - minimum()) * r.width() / span : 0;
    const QRect bar(r.left(), r.top(), filled, r.height());
    p.fillRect(bar, QColor(0, 0, 128));
    p.setPen(Qt::gray);
    p.drawRect(r);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QString t = text();
    // The same text is drawn twice at the same place under opposite clips, so a digit the bar's
    // edge cuts through changes colour at that edge.
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, t);
    p.setClipRegion(QRegion(r).subtracted(bar));
    p.setPen(QColor(0, 0, 128));
    p.drawText(r, Qt::AlignCenter, t);
  }
};

}  // namespace

TInstallDlg2::TInstallDlg2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("TInstallDlg2"));
  StaticText1 = new QLabel(QStringLiteral("Unpacking to: "), this);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  StaticText2 = new QLabel(this);
  StaticText2->setObjectName(QStringLiteral("StaticText2"));
  StaticText2->setTextFormat(Qt::PlainText);
  StaticText2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StaticText2->setMinimumWidth(300);
  Label1 = new QLabel(QStringLiteral("Updating"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Gauge1 = new Gauge(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  Gauge1->setFormat(QStringLiteral("%p%"));
  Gauge1->setAlignment(Qt::AlignCenter);
  auto* top = new QHBoxLayout;
  top->addWidget(StaticText1);
  top->addWidget(StaticText2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Label1);
  layout->addWidget(Gauge1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TInstallDlg2::SetTarget(const QString& folder) {
  StaticText2->setText(folder);
}

void TInstallDlg2::SetLabel(const QString& text) {
  Label1->setText(text);
}

void TInstallDlg2::SetGauge(qint64 done, qint64 total) {
  // Multiplied before dividing, or the whole-number division would give 0 until the end: 1 of 3
  // gives 100 / 3 = 33. The product is 64 bits wide, and only the percentage is narrowed to int.
  Gauge1->setValue(total > 0 ? static_cast<int>(done * 100 / total) : 0);
}
