#include "ui/dialogs/run_app_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/common/prompter.h"

namespace zup {

TRunAppDlg::TRunAppDlg(Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      prompter_(prompter) {
  setObjectName(QStringLiteral("TRunAppDlg"));
  setWindowTitle(QStringLiteral("Run Snippet"));
  setModal(true);

  Label1 = new QLabel(QStringLiteral("Using:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // The default is filled in once, here, and nothing checks that such a file exists.
  Edit1 = new QLineEdit(DefaultInterpreter(), this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMinimumWidth(220);
  Label1->setBuddy(Edit1);
  Button1 = new QPushButton(QStringLiteral("Browse..."), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &TRunAppDlg::BrowseClick);

  Label2 = new QLabel(QStringLiteral("Params:"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Label2->setBuddy(Edit2);

  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // The check boxes belong to the frame, not to the dialog, because the frame's own layout places
  // them.
  CheckBox1 = new QCheckBox(QStringLiteral("Load Only"), bevel);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setChecked(false);
  CheckBox2 = new QCheckBox(QStringLiteral("Run Maximize"), bevel);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setChecked(true);
  auto* checks = new QHBoxLayout(bevel);
  checks->addWidget(CheckBox1);
  checks->addWidget(CheckBox2);
  checks->addStretch();

  OKBtn = new QPushButton(QStringLiteral("Run"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  // Run closes the dialog without looking at the fields, so either text may be empty when the
  // caller reads it.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(Edit1, 0, 1);
  fields->addWidget(Button1, 0, 2);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(Edit2, 1, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(bevel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TRunAppDlg::DefaultInterpreter() {
#ifdef Q_OS_WIN
  return QStringLiteral("c:\\qb\\qb.exe");
#else
  return QStringLiteral("/usr/bin/qb");
#endif
}

QString TRunAppDlg::ExecutableFilter() {
#ifdef Q_OS_WIN
  return QStringLiteral("Executable files (*.exe)");
#else
  return QStringLiteral("Executable files (*)");
#endif
}

QString TRunAppDlg::Interpreter() const {
  return Edit1->text();
}
QString TRunAppDlg::Params() const {
  return Edit2->text();
}
bool TRunAppDlg::LoadOnly() const {
  return CheckBox1->isChecked();
}
bool TRunAppDlg::RunMaximize() const {
  return CheckBox2->isChecked();
}

void TRunAppDlg::BrowseClick() {
  // Noted before the file dialog opens, since choosing a file may change the process's current
  // folder.
  const QString current = QDir::currentPath();
  const QString chosen =
      prompter_.OpenFileName(this, QStringLiteral("Open"), current, ExecutableFilter());
  // Put back before the result is looked at, so that a cancelled choice restores it too and a
  // relative path would be resolved against the original folder.
  QDir::setCurrent(current);
  // Empty means nothing was chosen, and the field keeps its text.
  if (!chosen.isEmpty())
    Edit1->setText(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
}

// Centres the dialog on the primary screen at each showing, so a position the user dragged it to
// does not last. The size is settled first because the centring depends on it: a 400 by 200 frame
// in a free area of 1920 by 1040 at the origin gets its corner at 760, 420. Without a screen the
// position is left alone.
void TRunAppDlg::showEvent(QShowEvent* event) {
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

}  // namespace zup
