#include "ui/dialogs/create_distro_dlg.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/prompter.h"
#include "ui/dialogs/save_cde_dlg.h"

namespace {

// Only blanks at the end go: "C:\OUT  " becomes "C:\OUT", and a text of nothing but blanks becomes
// empty, which DirectoryClick has to handle.
QString WithoutTrailingBlanks(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  // Keeps a focused button from taking over the Enter key; the constructor then makes OKBtn the
  // one default button.
  b->setAutoDefault(false);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

}  // namespace

TCreateDistroDlg::TCreateDistroDlg(zup::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      prompter_(prompter) {
  setObjectName(QStringLiteral("TCreateDistroDlg"));
  setWindowTitle(QStringLiteral("Create Distribution Packets..."));
  setModal(true);
  saveDlg_ = new TSaveCDEDlg(this);

  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  // The list has no caption of its own; screen readers name it so.
  CheckListBox1->setAccessibleName(QStringLiteral("Packets to bundle"));
  CheckListBox1->setMinimumSize(220, 220);
  SpeedButton1 = Button(this, "SpeedButton1", QStringLiteral("&Toggle Checks"),
                        QStringLiteral("Reverse Checkmarks"));
  connect(SpeedButton1, &QPushButton::clicked, this, &TCreateDistroDlg::ToggleCheckClick);
  SpeedButton3 = Button(this, "SpeedButton3", QStringLiteral("&ZUP2HTML"),
                        QStringLiteral("Generate HTML list"));
  connect(SpeedButton3, &QPushButton::clicked, this, &TCreateDistroDlg::ZUP2HTMLClick);
  SpeedButton2 = Button(this, "SpeedButton2", QStringLiteral("&Output Directory"),
                        QStringLiteral("Directory to write .CDE file"));
  connect(SpeedButton2, &QPushButton::clicked, this, &TCreateDistroDlg::DirectoryClick);
  Edit1 = new QLineEdit(QStringLiteral("ZUPPACK"), this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(8);
  Edit1->setToolTip(QStringLiteral("Name of .CDE file"));
  Label2 = new QLabel(QStringLiteral(".CDE"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // Never shown to the user; the label serves as storage for the output folder.
  Label1->setVisible(false);
  OKBtn = Button(this, "OKBtn", QStringLiteral("&Done"), {});
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn = Button(this, "CancelBtn", QStringLiteral("&Cancel"), {});
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  Button1 = Button(this, "Button1", QStringLiteral("&Help"), {});

  auto* side = new QVBoxLayout;
  side->addWidget(SpeedButton1);
  side->addWidget(SpeedButton3);
  side->addWidget(SpeedButton2);
  auto* name = new QHBoxLayout;
  name->addWidget(Edit1);
  name->addWidget(Label2);
  side->addLayout(name);
  side->addStretch();
  side->addWidget(OKBtn);
  side->addWidget(CancelBtn);
  side->addWidget(Button1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(CheckListBox1, 1);
  layout->addLayout(side);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Starts the list afresh with every packet ticked, so ticks from an earlier opening are lost,
// while the bundle name in Edit1 is left as it was. `folder` becomes the output folder until
// DirectoryClick replaces it.
void TCreateDistroDlg::Prepare(const QString& folder, const QStringList& packetFiles) {
  Label1->setText(folder);
  CheckListBox1->clear();
  for (const QString& f : packetFiles) {
    // Passing the list as parent appends the item and gives the list ownership, so clear() above
    // also deletes the old items.
    auto* item = new QListWidgetItem(f, CheckListBox1);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Qt draws a check box only for an item that has a check state, so this call makes the box
    // appear as well as ticking it.
    item->setCheckState(Qt::Checked);
  }
  if (CheckListBox1->count() > 0) CheckListBox1->setCurrentRow(0);
}

QStringList TCreateDistroDlg::Items() const {
  QStringList out;
  for (int i = 0; i < CheckListBox1->count(); ++i) out << CheckListBox1->item(i)->text();
  return out;
}

// Runs over the same rows as Items, so entry i of both results belongs to the same packet: three
// files with the middle one unticked give true, false, true. Read both without changing the list
// in between.
std::vector<bool> TCreateDistroDlg::Ticks() const {
  std::vector<bool> out;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    out.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
  return out;
}

QString TCreateDistroDlg::OutputFolder() const {
  return Label1->text();
}

// Returns the text as typed, without the ".CDE" shown beside the box; it has at most 8 characters
// and may be empty.
QString TCreateDistroDlg::BundleName() const {
  return Edit1->text();
}

void TCreateDistroDlg::ToggleCheckClick() {
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    QListWidgetItem* item = CheckListBox1->item(i);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

void TCreateDistroDlg::DirectoryClick() {
  saveDlg_->SetFolder(Label1->text());
  if (prompter_.ExecDialog(*saveDlg_) != QDialog::Accepted) return;
  const QString typed = saveDlg_->Folder();
  const QString folder = WithoutTrailingBlanks(typed);
  // The test for an empty text comes first because QDir treats an empty path as the current
  // folder, which would count as existing.
  if (!folder.isEmpty() && QDir(folder).exists()) {
    Label1->setText(folder);
    return;
  }
  // The question shows the text as typed, but the folder is created under the trimmed name. Any
  // answer other than yes keeps the previous output folder.
  if (prompter_.YesNo(this, typed + QStringLiteral(" does not exists.\nCreate new directory?")) !=
      zup::Prompter::Answer::Yes)
    return;
  // One level: the parent must exist.
  if (!folder.isEmpty() && QDir().mkdir(folder)) {
    Label1->setText(folder);
    return;
  }
  // Reached after a yes when the name was empty or mkdir failed, for example because the parent is
  // missing. The previous output folder stays in force and the dialog remains open.
  prompter_.Message(this, zup::Prompter::Icon::Warning,
                    QStringLiteral("Error in creating directory, process halted."));
}
