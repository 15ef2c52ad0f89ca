/*
 * Asks for the name of a destination packet and shows the folder it belongs to. Prepare fills in
 * the caption and the folder before the dialog is shown, and Destination is read after it is
 * accepted. The folder is only displayed and never handed back, so the caller has to keep its own
 * copy.
 */
#include "ui/dialogs/move_confirm_dlg.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zup {

TMoveConfirmDlg::TMoveConfirmDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TMoveConfirmDlg"));
  setModal(true);

  Label1 = new QLabel(QStringLiteral("Destination:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Holds the name to 8 characters. The extension stands beside the field as a fixed label and is
  // not part of what Destination returns.
  Edit1->setMaxLength(8);
  Label1->setBuddy(Edit1);
  Label2 = new QLabel(QStringLiteral(".ZUP"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(QStringLiteral("Current Path:"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setTextFormat(Qt::PlainText);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Without this, Cancel would become the default button whenever it had the focus, and Enter
  // would no longer mean OK.
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0, Qt::AlignRight);
  auto* name = new QHBoxLayout;
  name->addWidget(Edit1);
  name->addWidget(Label2);
  name->addStretch();
  grid->addLayout(name, 0, 1);
  grid->addWidget(Label3, 1, 0, Qt::AlignRight);
  grid->addWidget(Label4, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TMoveConfirmDlg::Prepare(int listPosition, const QString& folder) {
  // Positions count from 0 and the caption from 1: position 0 reads "Move snippet #1...".
  setWindowTitle(QStringLiteral("Move snippet #%1...").arg(listPosition + 1));
  // Converted first, so that the test below has one kind of separator to look for: on Windows
  // "C:/p/" becomes "C:\p\" and gets no second one.
  QString shown = QDir::toNativeSeparators(folder);
  if (!shown.endsWith(QDir::separator())) shown += QDir::separator();
  Label4->setText(shown);
}

QString TMoveConfirmDlg::Destination() const {
  return Edit1->text();
}

void TMoveConfirmDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog is reused, so the focus may still be on the button that closed it last time.
  Edit1->setFocus();
}

}  // namespace zup
