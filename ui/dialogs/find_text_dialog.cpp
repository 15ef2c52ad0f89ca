/*
 * Runs a search dialog that stays open beside the window being searched. Execute shows it, each
 * press of Find Next emits findNext(), and the receiver then reads the text and options through
 * the getters. Nothing is searched here and no result comes back to the dialog. Cancel and Escape
 * only hide it, so the widgets still hold the input when Execute is called again.
 */
#include "ui/dialogs/find_text_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zup {

FindTextDialog::FindTextDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FindDialog1"));
  setWindowTitle(QStringLiteral("Find"));
  // show() returns at once and the other windows stay usable, so the answer must travel by signal
  // and not by a dialog result.
  setModal(false);

  label_ = new QLabel(QStringLiteral("Fi&nd what:"), this);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("FindWhat"));
  text_->setMinimumWidth(200);
  label_->setBuddy(text_);

  wholeWord_ = new QCheckBox(QStringLiteral("Match &whole word only"), this);
  wholeWord_->setObjectName(QStringLiteral("WholeWord"));
  matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
  matchCase_->setObjectName(QStringLiteral("MatchCase"));

  direction_ = new QGroupBox(QStringLiteral("Direction"), this);
  direction_->setObjectName(QStringLiteral("Direction"));
  up_ = new QRadioButton(QStringLiteral("&Up"), direction_);
  up_->setObjectName(QStringLiteral("Up"));
  down_ = new QRadioButton(QStringLiteral("&Down"), direction_);
  down_->setObjectName(QStringLiteral("Down"));
  down_->setChecked(true);
  auto* directions = new QHBoxLayout(direction_);
  directions->addWidget(up_);
  directions->addWidget(down_);

  findNext_ = new QPushButton(QStringLiteral("&Find Next"), this);
  findNext_->setObjectName(QStringLiteral("FindNext"));
  findNext_->setDefault(true);
  // Matches the empty text box, for which no textChanged has fired yet.
  findNext_->setEnabled(false);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("Cancel"));
  cancel_->setAutoDefault(false);

  // Covers SetFindText as well as typing, so a text set by code enables the button too.
  connect(text_, &QLineEdit::textChanged, this,
          [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
  // One signal is passed straight on as the other, and the dialog is not closed.
  connect(findNext_, &QPushButton::clicked, this, &FindTextDialog::findNext);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* findRow = new QHBoxLayout;
  findRow->addWidget(label_);
  findRow->addWidget(text_);
  auto* checks = new QVBoxLayout;
  checks->addWidget(wholeWord_);
  checks->addWidget(matchCase_);
  auto* options = new QHBoxLayout;
  options->addLayout(checks);
  options->addWidget(direction_);
  auto* left = new QVBoxLayout;
  left->addLayout(findRow);
  left->addLayout(options);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(findNext_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString FindTextDialog::FindText() const {
  return text_->text();
}
void FindTextDialog::SetFindText(const QString& text) {
  text_->setText(text);
}
bool FindTextDialog::WholeWord() const {
  return wholeWord_->isChecked();
}
bool FindTextDialog::MatchCase() const {
  return matchCase_->isChecked();
}
bool FindTextDialog::SearchDown() const {
  return down_->isChecked();
}
// Checking one button unchecks the other, as both have direction_ as parent; there is no need to
// clear the old choice.
void FindTextDialog::SetSearchDown(bool down) {
  (down ? down_ : up_)->setChecked(true);
}

void FindTextDialog::PlaceOnScreen() {
  move(100, 20);
}

void FindTextDialog::Execute() {
  // Done on every call, so a dialog that was dragged elsewhere returns to its fixed place.
  PlaceOnScreen();
  show();
  // For a dialog already visible show() changes nothing; these two calls bring it forward and give
  // it the keyboard.
  raise();
  activateWindow();
  text_->setFocus();
}

}  // namespace zup
