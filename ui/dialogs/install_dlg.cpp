#include "ui/dialogs/install_dlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/common/prompter.h"

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  // Enter in Edit1 also travels on to the dialog, which would press an auto-default button. With
  // none, Enter in the box only runs InstallPacket, and only once.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TInstallDlg::TInstallDlg(zup::Prompter& prompter, std::function<void(const QString&)> showHelp,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      prompter_(prompter),
      showHelp_(std::move(showHelp)) {
  setObjectName(QStringLiteral("TInstallDlg"));
  setModal(true);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMinimumWidth(300);
  EditLabel = new QLabel(QStringLiteral("Install &to:"), this);
  EditLabel->setBuddy(Edit1);
  connect(Edit1, &QLineEdit::returnPressed, this, &TInstallDlg::InstallPacket);

  // Folders only, every volume at the top.
  dirs_ = new QFileSystemModel(this);
  dirs_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  dirs_->setRootPath(QString());
  DirTree1 = new QTreeView(this);
  DirTree1->setObjectName(QStringLiteral("DirTree1"));
  DirTree1->setModel(dirs_);
  // Column 0, the name, is the only one left in view.
  for (int c = 1; c < dirs_->columnCount(); ++c) DirTree1->hideColumn(c);
  DirTree1->header()->hide();
  DirTree1->setMinimumSize(300, 220);
  TreeLabel = new QLabel(QStringLiteral("&Folders/Drives:"), this);
  TreeLabel->setBuddy(DirTree1);
  // Must follow setModel(), which gives the view a new selection model; a connection made earlier
  // would miss it.
  connect(DirTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TInstallDlg::UpdateEdit);
  // The model reads folders as they are opened: keep the chosen one in view
  // as its parents fill in.
  connect(dirs_, &QFileSystemModel::directoryLoaded, this, &TInstallDlg::ShowChosenFolder);

  RadioGroup1 = new QGroupBox(QStringLiteral("&Options"), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  allItem_ = new QRadioButton(QStringLiteral("Install *.CDE"), RadioGroup1);
  allItem_->setObjectName(QStringLiteral("RadioGroup1Item0"));
  singleItem_ = new QRadioButton(QStringLiteral("Install"), RadioGroup1);
  singleItem_->setObjectName(QStringLiteral("RadioGroup1Item1"));
  auto* radios = new QVBoxLayout(RadioGroup1);
  radios->addWidget(allItem_);
  radios->addWidget(singleItem_);
  // One connection is enough: the two buttons exclude each other, so allItem_ toggles whichever of
  // them is clicked.
  connect(allItem_, &QRadioButton::toggled, this, &TInstallDlg::RadioClick);

  CheckBox2 = new QCheckBox(QStringLiteral("Check for duplicates"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setChecked(true);
  CheckBox1 = new QCheckBox(QStringLiteral("Delete after installation"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setChecked(true);

  SpeedButton1 = Button(this, "SpeedButton1", QStringLiteral("&Install"));
  connect(SpeedButton1, &QPushButton::clicked, this, &TInstallDlg::InstallPacket);
  SpeedButton2 = Button(this, "SpeedButton2", QStringLiteral("&Cancel"));
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
  SpeedButton3 = Button(this, "SpeedButton3", QStringLiteral("&Help"));
  connect(SpeedButton3, &QPushButton::clicked, this, [this] {
    // An empty function is allowed; the Help button then does nothing.
    if (showHelp_) showHelp_(QStringLiteral("install"));
  });

  auto* left = new QVBoxLayout;
  left->addWidget(EditLabel);
  left->addWidget(Edit1);
  left->addWidget(TreeLabel);
  left->addWidget(DirTree1, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(RadioGroup1);
  right->addWidget(CheckBox2);
  right->addWidget(CheckBox1);
  right->addStretch();
  right->addWidget(SpeedButton1);
  right->addWidget(SpeedButton2);
  right->addWidget(SpeedButton3);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);
}

void TInstallDlg::Prepare(const QString& fileName, int bundlesListed, const QString& folder) {
  singleItem_->setText(QStringLiteral("Install ") + fileName);
  CheckBox2->setEnabled(false);
  // With 0 or 1 bundles listed the single install is preselected, from 2 on the install of all.
  if (bundlesListed < 2)
    singleItem_->setChecked(true);
  else
    allItem_->setChecked(true);
  // Called directly because toggled fires only on a change. If allItem_ was unchecked and stays
  // so, as on a first use with one bundle, CheckBox2 would otherwise remain disabled.
  RadioClick();
  setWindowTitle(QStringLiteral("Install ") + fileName + QStringLiteral("..."));
  const QModelIndex at = dirs_->index(folder);
  // A folder the model can't find leaves the tree as it was; Edit1 still receives the path below.
  if (at.isValid()) {
    DirTree1->setCurrentIndex(at);
    DirTree1->scrollTo(at, QAbstractItemView::PositionAtCenter);
  }
  // Comes last, since setCurrentIndex() above runs UpdateEdit, which writes the tree's path into
  // the box. The folder passed in thus wins in every case.
  Edit1->setText(QDir::toNativeSeparators(folder));
}

QString TInstallDlg::Target() const {
  return Edit1->text();
}

bool TInstallDlg::AllMode() const {
  return allItem_->isChecked();
}

bool TInstallDlg::CheckDuplicates() const {
  // The tick is kept while the box is disabled, so this can be true in all mode as well; AllMode
  // tells the two cases apart.
  return CheckBox2->isChecked();
}

bool TInstallDlg::DeleteAfter() const {
  return CheckBox1->isChecked();
}

void TInstallDlg::RadioClick() {
  CheckBox2->setEnabled(singleItem_->isChecked());
}

void TInstallDlg::UpdateEdit() {
  const QModelIndex at = DirTree1->currentIndex();
  // Without a current folder the typed text is left alone.
  if (at.isValid()) Edit1->setText(QDir::toNativeSeparators(dirs_->filePath(at)));
}

void TInstallDlg::InstallPacket() {
  const QString folder = Edit1->text();
  if (QDir(folder).exists()) {
    accept();
    return;
  }
  // Any answer but Yes returns with the dialog still open, so that the path can be corrected.
  if (prompter_.YesNo(this, folder + QStringLiteral(" does no exists\nCreate new folder?")) !=
      zup::Prompter::Answer::Yes)
    return;
  // mkdir() makes one level only: for "C:\A\B" the folder "C:\A" must exist already, or the call
  // fails.
  if (QDir().mkdir(folder)) {
    accept();
    return;
  }
  prompter_.Message(this, zup::Prompter::Icon::Warning,
                    QStringLiteral("Error in creating ") + folder);
  // A failed creation ends the dialog like Cancel, after the message, and does not return to the
  // input.
  reject();
}

void TInstallDlg::ShowChosenFolder() {
  // Runs after every folder the model loads, because rows inserted above the current one would
  // push it out of view.
  if (DirTree1->currentIndex().isValid())
    DirTree1->scrollTo(DirTree1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

// Prepare may scroll before the view has its final size, so the scroll is repeated once the event
// loop runs again.
void TInstallDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // After the layout, when the view knows its height.
  QTimer::singleShot(0, this, &TInstallDlg::ShowChosenFolder);
}
