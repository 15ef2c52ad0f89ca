/*
 * Shows the progress of a longer operation as a line of text above a bar. The caller runs Start
 * first, which sets the range, and then moves the bar and changes the text as it works.
 */
#include "ui/dialogs/create_cde_dlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TCreateCDEDlg::TCreateCDEDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("TCreateCDEDlg"));
  Label1 = new QLabel(QStringLiteral("Adding"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setMinimumWidth(360);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TCreateCDEDlg::Start(const QString& caption, int positions) {
  setWindowTitle(caption);
  Label1->setText(QStringLiteral("Adding"));
  // A count of 0 gives the range 0 to 0, which Qt draws as a busy indicator.
  ProgressBar1->setRange(0, positions);
  // Needed when the window is reused, since a value that still fits the new range would otherwise
  // stay.
  ProgressBar1->setValue(0);
}

void TCreateCDEDlg::SetPosition(int position) {
  ProgressBar1->setValue(position);
}

void TCreateCDEDlg::SetLabel(const QString& text) {
  Label1->setText(text);
}
