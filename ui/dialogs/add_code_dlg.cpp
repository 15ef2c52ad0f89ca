#include "ui/dialogs/add_code_dlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "app/bytes.h"
#include "core/failure.h"
#include "ops/authoring/add_snippet.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/prompter.h"
#include "ui/common/text_codec.h"
#include "ui/dialogs/add_message_dlg.h"
#include "ui/widgets/field_rows.h"

namespace zup {

namespace {

// The first character that has no byte in the table the window shows its
// texts through (ui/common/text_codec.h), or -1.
qsizetype WithoutByte(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (zup::ByteOf(text[i], zup::DisplayTable()) < 0) return i;
  return -1;
}

// A box's text as the bytes it stands for in that table.
std::string TypedBytes(const QString& text) {
  return zup::FromDisplay(text).value_or(zup::Bytes(text));
}

}  // namespace

TAddCodeDlg::TAddCodeDlg(Prompter& prompter, ReportFn report, HelpFn help, FolderFn folder,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      prompter_(prompter),
      report_(std::move(report)),
      help_(std::move(help)),
      folder_(std::move(folder)) {
  setObjectName(QStringLiteral("TAddCodeDlg"));
  setWindowTitle(QStringLiteral("Add to Packet..."));
  setModal(true);
  message_ = new TAddMessageDlg(this);

  Edit1 = MakeFieldBox(this, "Edit1", 8);
  Edit1->setMinimumWidth(100);
  Edit2 = MakeFieldBox(this, "Edit2", 0);
  Edit6 = MakeFieldBox(this, "Edit6", 12);
  Edit3 = MakeFieldBox(this, "Edit3", 31);
  Edit4 = MakeFieldBox(this, "Edit4", 31);
  Edit5 = MakeFieldBox(this, "Edit5", 31);
  MaskEdit1 = MakeFieldBox(this, "MaskEdit1", 0);
  // Digits or nothing in the digit places; the other characters are kept.
  MaskEdit1->setInputMask(QStringLiteral("99-99-99 (99:99);_"));
  MaskEdit1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  MaskEdit1->setMinimumWidth(160);
  Edit7 = MakeFieldBox(this, "Edit7", 23);
  connect(Edit2, &QLineEdit::textChanged, this, &TAddCodeDlg::ChangeFile);

  CheckBox2 = new QCheckBox(QStringLiteral("Mark Special"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox1 = new QCheckBox(QStringLiteral("Postit! Code"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setEnabled(false);
  // Beside the design's boxes: any file as Postit! code, text or not.
  PostitCheck = new QCheckBox(QStringLiteral("Store as Postit!"), this);
  PostitCheck->setObjectName(QStringLiteral("PostitCheck"));
  PostitCheck->setToolTip(
      QStringLiteral("Store the file's bytes as Postit! code, whatever it holds"));

  SpeedButton1 = new QPushButton(QStringLiteral("Browse..."), this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setAutoDefault(false);
  connect(SpeedButton1, &QPushButton::clicked, this, &TAddCodeDlg::BrowseClick);
  SpeedButton2 = new QPushButton(QStringLiteral("&Help"), this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setAutoDefault(false);
  connect(SpeedButton2, &QPushButton::clicked, this, &TAddCodeDlg::HelpClick);
  OKBtn = new QPushButton(QStringLiteral("Add"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TAddCodeDlg::AddClick);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  FieldRows rows(*grid);
  auto* zupLabel = new QLabel(QStringLiteral(".ZUP"), this);
  zupLabel->setObjectName(QStringLiteral("ZupLabel"));
  rows.Add("Add to:", Edit1, zupLabel);
  rows.Add("File to add:", Edit2, SpeedButton1);
  rows.Add("Extracted Name:", Edit6);
  rows.Add("Subject/Title:", Edit3);
  rows.Add("Author's Name:", Edit4);
  rows.Add("Origin:", Edit5);
  rows.Add("Date of:", MaskEdit1);
  rows.Add("Code of:", Edit7);
  auto* checks = new QHBoxLayout;
  checks->addWidget(CheckBox2);
  checks->addWidget(CheckBox1);
  checks->addWidget(PostitCheck);
  checks->addStretch();
  grid->addLayout(checks, rows.TakeRow(), 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SpeedButton2);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAddCodeDlg::SetFileName(const QString& path) {
  Edit2->setText(QDir::toNativeSeparators(path));
}

void TAddCodeDlg::SetPacketName(const QString& name) {
  Edit1->setText(name);
}

void TAddCodeDlg::BrowseClick() {
  const QString chosen = prompter_.OpenFileName(
      this, QStringLiteral("Open"), PathText(folder_()),
      QStringLiteral("BASIC Code (*.bas);;Text files (*.txt);;All files (*)"));
  if (!chosen.isEmpty()) Edit2->setText(QDir::toNativeSeparators(chosen));
}

void TAddCodeDlg::ChangeFile() {
  const QString path = Edit2->text();
  const qsizetype cut =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  // Takes what follows the last separator of either kind: for "C:\src\demo.bas" the cut is 6 and
  // the name "demo.bas". Without a separator the cut is -1 and the whole text is taken. Edit6
  // keeps at most 12 characters, and any change of the path replaces a name typed there by hand.
  Edit6->setText(path.mid(cut + 1));
}

void TAddCodeDlg::HelpClick() {
  if (help_) help_();
}

void TAddCodeDlg::AddClick() {
  if (Edit1->text().contains(QLatin1Char('.')))
    Edit1->setText(Edit1->text().left(Edit1->text().indexOf(QLatin1Char('.'))));

  // The texts become single bytes through the table in use (DOS or
  // Latin-1); a character outside it has none.
  const std::pair<const char*, QLineEdit*> typed[] = {
      {"The packet name", Edit1},   {"The extracted name", Edit6}, {"The subject", Edit3},
      {"The author's name", Edit4}, {"The origin", Edit5},         {"Code of", Edit7}};
  for (const auto& [label, box] : typed) {
    if (WithoutByte(box->text()) >= 0) {
      report_({zup::MessageKind::Plain,
               std::string(label) +
                   " holds a character that a packet cannot store (only the characters of the "
                   "table in use, DOS or Latin-1, can be stored).",
               {}});
      box->setFocus();
      return;
    }
  }

  zup::authoring::AddInput in;
  in.packetName = TypedBytes(Edit1->text());
  in.sourceFile = zup::PathBytes(Edit2->text());
  in.extractName = TypedBytes(Edit6->text());
  in.subject = TypedBytes(Edit3->text());
  in.author = TypedBytes(Edit4->text());
  in.origin = TypedBytes(Edit5->text());
  in.date = zup::authoring::StoredDate(TypedBytes(MaskEdit1->displayText()));
  in.codeOf = TypedBytes(Edit7->text());
  in.special = CheckBox2->isChecked();
  if (PostitCheck->isChecked()) in.storeAs = authoring::StoreAs::Postit;

  Result<authoring::AddCheck> check = authoring::CheckAddition(in, folder_());
  if (!check) {
    report_(check.failure());
    return;
  }
  message_->Show(*check);
  int answer = prompter_.ExecDialog(*message_);
  if (answer == TAddMessageDlg::kAddDecoded || answer == TAddMessageDlg::kStoreAsPostit) {
    // The binary save as its text, or the file as Postit! code: verified
    // again, as it will be stored.
    if (answer == TAddMessageDlg::kAddDecoded)
      in.decodeQuickSave = true;
    else
      in.storeAs = authoring::StoreAs::Postit;
    check = authoring::CheckAddition(in, folder_());
    if (!check) {
      report_(check.failure());
      return;
    }
    message_->Show(*check);
    answer = prompter_.ExecDialog(*message_);
  }
  if (answer != QDialog::Accepted || !check->canContinue) return;

  Result<std::string> added = [&] {
    BusyCursor busy;
    return authoring::PerformAddition(in, *check);
  }();
  if (!added) {
    report_(added.failure());
    return;
  }
  prompter_.Message(this, Prompter::Icon::Plain, Latin1(*added));
}

}  // namespace zup
