// TAddFolderDlg: "Add Folder...", the choices of an import of a folder tree
// (the folder, the packet or one packet per folder, the header texts given
// to every snippet, dates and subjects from the files); and TImportReportDlg,
// what the import did with each file. Neither knows the main window.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "ops/archive/import.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zup {

class Prompter;

class TAddFolderDlg : public QDialog {
  Q_OBJECT
 public:
  TAddFolderDlg(Prompter& prompter, QWidget* parent = nullptr);

  void SetFolder(const QString& folder);
  void SetPacketName(const QString& name);
  // The choices as an import's options (folder and tree still to be set by
  // the caller from `folder()`); nothing when a text has a character the
  // table in use cannot store, or a required one is empty (`problem` says
  // which).
  std::optional<archive::ImportOptions> Options(QString& problem) const;
  QString folder() const;

 private:
  void BrowseClick();
  void Accept();

  Prompter& prompter_;
  QLineEdit* FolderEdit = nullptr;
  QPushButton* BrowseBtn = nullptr;
  QLineEdit* PacketEdit = nullptr;
  QCheckBox* ByFolderCheck = nullptr;
  QLineEdit* AuthorEdit = nullptr;
  QLineEdit* OriginEdit = nullptr;
  QLineEdit* CodeEdit = nullptr;
  QCheckBox* DateCheck = nullptr;
  QCheckBox* SubjectCheck = nullptr;
  QCheckBox* KeepBinaryCheck = nullptr;
  QLabel* ProblemLabel = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

class TImportReportDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TImportReportDlg(QWidget* parent = nullptr);
  void Show(const archive::ImportResult& result);

 private:
  QLabel* SummaryLabel = nullptr;
  QPlainTextEdit* ReportView = nullptr;
  QPushButton* OKBtn = nullptr;
};

}  // namespace zup
