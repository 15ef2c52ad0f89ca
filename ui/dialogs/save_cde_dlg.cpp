/*
 * Asks for a folder in a single text field. The caller proposes one with SetFolder, runs the
 * dialog and reads Folder once it is accepted. The field is the only state, so an edit survives a
 * cancel until SetFolder is called again.
 */
#include "ui/dialogs/save_cde_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSaveCDEDlg::TSaveCDEDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TSaveCDEDlg"));
  setWindowTitle(QStringLiteral("Save .CDE to..."));
  setModal(true);
  Label1 = new QLabel(QStringLiteral("Destination:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMinimumWidth(320);
  Label1->setBuddy(Edit1);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  // OK accepts whatever is in the field; whether it is empty or names an existing folder is left
  // to the caller.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Keeps OK the default button even while Cancel has the focus.
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(Label1);
  row->addWidget(Edit1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSaveCDEDlg::SetFolder(const QString& folder) {
  Edit1->setText(folder);
}

QString TSaveCDEDlg::Folder() const {
  return Edit1->text();
}

void TSaveCDEDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Starts in the text field at each showing, wherever the focus was when the dialog last closed.
  Edit1->setFocus();
}
