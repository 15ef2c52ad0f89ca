#include "ui/dialogs/install_dlg2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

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
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  Gauge1->setFormat(QStringLiteral("%p%"));
  Gauge1->setAlignment(Qt::AlignCenter);
  Gauge1->setStyleSheet(QStringLiteral(
      "QProgressBar { font-weight: bold; border: 1px solid gray; background: white; }"
      "QProgressBar::chunk { background: navy; }"));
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
  Gauge1->setValue(total > 0 ? static_cast<int>(done * 100 / total) : 0);
}
