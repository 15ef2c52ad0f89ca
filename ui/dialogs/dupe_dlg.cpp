/*
 * Builds a modal two-button warning whose result is the answer: Continue accepts, while Quit,
 * Escape and the title bar's close button reject.
 */
#include "ui/dialogs/dupe_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDupeDlg::TDupeDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TDupeDlg"));
  setWindowTitle(QStringLiteral("Duplicate packet"));
  setModal(true);
  Label1 = new QLabel(QStringLiteral("Warning!!!  Possible duplicate packet."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  OKBtn = new QPushButton(QStringLiteral("Continue"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  // A focused auto-default button would take Enter for itself. With this off, Enter still presses
  // Quit when the focus is on Continue, and only Space or a click continues.
  OKBtn->setAutoDefault(false);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn = new QPushButton(QStringLiteral("Quit"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setDefault(true);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TDupeDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set at each show, since a dialog used again would otherwise reopen with the focus where it was
  // left.
  CancelBtn->setFocus();
}
