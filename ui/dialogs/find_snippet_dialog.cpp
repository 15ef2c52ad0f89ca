/*
 * Gathers the input of a snippet search and closes with an accepted or rejected result; the search
 * itself is the caller's work. The widgets hold all the state, so the getters can be read after
 * the dialog has closed and the setters can fill it before it opens. Typing passes through
 * EditChange, which alone decides whether Find Next can be pressed.
 */
#include "ui/dialogs/find_snippet_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zup {

TFindSnipDlg::TFindSnipDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TFindSnipDlg"));
  setWindowTitle(QStringLiteral("Find Snippet"));
  setModal(true);

  Label1 = new QLabel(QStringLiteral("Find:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMinimumWidth(200);
  Label1->setBuddy(Edit1);
  // SetText reaches this slot too, because textChanged also fires for changes made by code.
  connect(Edit1, &QLineEdit::textChanged, this, &TFindSnipDlg::EditChange);

  OKBtn = new QPushButton(QStringLiteral("Find &Next"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  // No textChanged has fired yet for the empty box, so the starting state is set by hand. Enter
  // does nothing while the default button is disabled.
  OKBtn->setEnabled(false);
  connect(OKBtn, &QPushButton::clicked, this, &TFindSnipDlg::FindNextSnip);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &TFindSnipDlg::CloseFindDlg);

  RadioGroup1 = new QGroupBox(QStringLiteral("Direction"), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  // Radio buttons with the same parent exclude each other, so one click moves the choice. Checking
  // down_ below ensures that one of the two is checked from the start.
  up_ = new QRadioButton(QStringLiteral("Up"), RadioGroup1);
  up_->setObjectName(QStringLiteral("RadioGroup1Up"));
  down_ = new QRadioButton(QStringLiteral("Down"), RadioGroup1);
  down_->setObjectName(QStringLiteral("RadioGroup1Down"));
  down_->setChecked(true);
  auto* directions = new QVBoxLayout(RadioGroup1);
  directions->addWidget(up_);
  directions->addWidget(down_);

  CheckBox2 = new QCheckBox(QStringLiteral("In Subject Field"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setChecked(true);
  CheckBox3 = new QCheckBox(QStringLiteral("In Author Field"), this);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  CheckBox3->setChecked(true);

  auto* findRow = new QHBoxLayout;
  findRow->addWidget(Label1);
  findRow->addWidget(Edit1);
  auto* fields = new QVBoxLayout;
  fields->addWidget(CheckBox2);
  fields->addWidget(CheckBox3);
  fields->addStretch();
  auto* options = new QHBoxLayout;
  options->addWidget(RadioGroup1);
  options->addLayout(fields);
  auto* left = new QVBoxLayout;
  left->addLayout(findRow);
  left->addLayout(options);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFindSnipDlg::Text() const {
  return Edit1->text();
}
void TFindSnipDlg::SetText(const QString& text) {
  Edit1->setText(text);
}

int TFindSnipDlg::Direction() const {
  // Asking up_ alone is enough, as the other button is its opposite.
  return up_->isChecked() ? 0 : 1;
}
// Any index but 0 selects Down: after SetDirection(5), Direction() returns 1.
void TFindSnipDlg::SetDirection(int itemIndex) {
  (itemIndex == 0 ? up_ : down_)->setChecked(true);
}

bool TFindSnipDlg::InSubject() const {
  return CheckBox2->isChecked();
}
bool TFindSnipDlg::InAuthor() const {
  return CheckBox3->isChecked();
}

void TFindSnipDlg::EditChange() {
  // Blanks count as text, so a single space enables the button.
  OKBtn->setEnabled(!Edit1->text().isEmpty());
}
void TFindSnipDlg::FindNextSnip() {
  // Hides the dialog and ends exec(); the next search needs it opened again.
  done(QDialog::Accepted);
}
void TFindSnipDlg::CloseFindDlg() {
  done(QDialog::Rejected);
}

}  // namespace zup
