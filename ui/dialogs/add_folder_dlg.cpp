#include "ui/dialogs/add_folder_dlg.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/bytes.h"
#include "ui/common/prompter.h"
#include "ui/common/text_codec.h"
#include "ui/widgets/field_rows.h"

namespace zup {

namespace {

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

}  // namespace

TAddFolderDlg::TAddFolderDlg(Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      prompter_(prompter) {
  setObjectName(QStringLiteral("TAddFolderDlg"));
  setWindowTitle(QStringLiteral("Add Folder..."));
  setModal(true);

  FolderEdit = MakeFieldBox(this, "FolderEdit", 0);
  BrowseBtn = new QPushButton(QStringLiteral("Browse..."), this);
  BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
  BrowseBtn->setAutoDefault(false);
  connect(BrowseBtn, &QPushButton::clicked, this, &TAddFolderDlg::BrowseClick);
  PacketEdit = MakeFieldBox(this, "PacketEdit", 8);
  ByFolderCheck = Check(this, "ByFolderCheck", QStringLiteral("One packet per &folder"));
  ByFolderCheck->setToolTip(
      QStringLiteral("Each top-level folder becomes a packet named after it"));
  AuthorEdit = MakeFieldBox(this, "AuthorEdit", 31);
  AuthorEdit->setText(QStringLiteral("Unknown"));
  OriginEdit = MakeFieldBox(this, "OriginEdit", 31);
  CodeEdit = MakeFieldBox(this, "CodeEdit", 23);
  for (QLineEdit* e : {PacketEdit, AuthorEdit, OriginEdit, CodeEdit}) AcceptOnlyBytes(e);
  DateCheck = Check(this, "DateCheck", QStringLiteral("&Date from each file"));
  SubjectCheck = Check(this, "SubjectCheck", QStringLiteral("&Subject from the first comment"));
  KeepBinaryCheck = Check(this, "KeepBinaryCheck",
                          QStringLiteral("&Keep QuickBASIC binary saves as Postit! too"));
  KeepBinaryCheck->setToolTip(QStringLiteral(
      "A binary save is stored as the BASIC text it decodes to, and with this as Postit! code "
      "beside it"));
  ProblemLabel = new QLabel(this);
  ProblemLabel->setObjectName(QStringLiteral("ProblemLabel"));
  ProblemLabel->setTextFormat(Qt::PlainText);

  OKBtn = new QPushButton(QStringLiteral("Add"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TAddFolderDlg::Accept);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ByFolderCheck, &QCheckBox::toggled, this, [this](bool on) {
    PacketEdit->setPlaceholderText(on ? QStringLiteral("for the folder's own files") : QString());
  });

  auto* grid = new QGridLayout;
  FieldRows rows(*grid);
  rows.Add("F&older:", FolderEdit, BrowseBtn);
  rows.Add("Add &to:", PacketEdit, ByFolderCheck);
  rows.Add("&Author's Name:", AuthorEdit);
  rows.Add("O&rigin:", OriginEdit);
  rows.Add("&Code of:", CodeEdit);
  auto* checks = new QHBoxLayout;
  checks->addWidget(DateCheck);
  checks->addWidget(SubjectCheck);
  checks->addStretch();
  grid->addLayout(checks, rows.TakeRow(), 1);
  grid->addWidget(KeepBinaryCheck, rows.TakeRow(), 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ProblemLabel);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
}

void TAddFolderDlg::SetFolder(const QString& folder) {
  FolderEdit->setText(QDir::toNativeSeparators(folder));
}

void TAddFolderDlg::SetPacketName(const QString& name) {
  PacketEdit->setText(name);
}

QString TAddFolderDlg::folder() const {
  return FolderEdit->text();
}

void TAddFolderDlg::BrowseClick() {
  const QString chosen =
      prompter_.ExistingFolder(this, QStringLiteral("Add Folder"), FolderEdit->text());
  if (!chosen.isEmpty()) SetFolder(chosen);
}

std::optional<archive::ImportOptions> TAddFolderDlg::Options(QString& problem) const {
  archive::ImportOptions o;
  if (FolderEdit->text().trimmed().isEmpty()) {
    problem = QStringLiteral("Choose a folder to add.");
    return std::nullopt;
  }
  const std::pair<QLineEdit*, std::string*> texts[] = {{PacketEdit, &o.packet},
                                                       {AuthorEdit, &o.author},
                                                       {OriginEdit, &o.origin},
                                                       {CodeEdit, &o.codeOf}};
  for (const auto& [box, text] : texts) {
    const std::optional<std::string> bytes = FromDisplay(box->text());
    if (!bytes) {
      problem = QStringLiteral("A text holds a character that a packet cannot store.");
      return std::nullopt;
    }
    *text = *bytes;
  }
  if (o.packet.find('.') != std::string::npos) o.packet.resize(o.packet.find('.'));
  o.byFolder = ByFolderCheck->isChecked();
  if (o.packet.empty() && !o.byFolder) {
    problem = QStringLiteral("You haven't specified a packet.");
    return std::nullopt;
  }
  if (o.author.find_first_not_of(' ') == std::string::npos) {
    problem = QStringLiteral("Author's name must be specified.");
    return std::nullopt;
  }
  o.dateFromFile = DateCheck->isChecked();
  o.subjectFromComment = SubjectCheck->isChecked();
  o.keepBinary = KeepBinaryCheck->isChecked();
  return o;
}

void TAddFolderDlg::Accept() {
  QString problem;
  if (!Options(problem)) {
    ProblemLabel->setText(problem);
    return;
  }
  ProblemLabel->clear();
  accept();
}

TImportReportDlg::TImportReportDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TImportReportDlg"));
  setWindowTitle(QStringLiteral("Folder Added"));
  setModal(true);
  SummaryLabel = new QLabel(this);
  SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
  SummaryLabel->setTextFormat(Qt::PlainText);
  ReportView = new QPlainTextEdit(this);
  ReportView->setObjectName(QStringLiteral("ReportView"));
  ReportView->setReadOnly(true);
  ReportView->setLineWrapMode(QPlainTextEdit::NoWrap);
  ReportView->setMinimumSize(560, 300);
  ReportView->setToolTip(QStringLiteral("What was done with each file"));
  SummaryLabel->setBuddy(ReportView);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SummaryLabel);
  layout->addWidget(ReportView);
  layout->addLayout(buttons);
}

void TImportReportDlg::Show(const archive::ImportResult& result) {
  QStringList lines;
  std::size_t passedOver = 0;
  for (const archive::ImportItem& item : result.items) {
    const QString path = PathText(item.path);
    if (!item.reason.empty()) {
      ++passedOver;
      lines << path + QStringLiteral(": not added, ") + Latin1(item.reason);
    } else {
      lines << path + QStringLiteral(": ") + Latin1(item.packetFile) + QStringLiteral(" ") +
                   QString::number(item.number) + QStringLiteral(", ") +
                   (item.storedAs == "postit"
                        ? QStringLiteral("Postit! (") + Latin1(item.kind) + QStringLiteral(")")
                        : QStringLiteral("text"));
    }
  }
  SummaryLabel->setText(
      QStringLiteral("%1 files added, %2 not added.").arg(result.added).arg(passedOver));
  ReportView->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace zup
