// TAddCodeDlg: "Add to Packet...", a source file and the header texts of the
// snippet it becomes. "Add" checks the input, shows the verification and
// adds; the dialog stays open for the next file until "Cancel". Created once;
// its fields keep their values for the run.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zup {

class Prompter;
class TAddMessageDlg;
struct Failure;

class TAddCodeDlg : public QDialog {
  Q_OBJECT
 public:
  using ReportFn = std::function<void(const Failure&)>;
  using HelpFn = std::function<void()>;
  using FolderFn = std::function<std::string()>;
  // `report` shows a failure in its box, `help` opens the topic "addcode",
  // `folder` gives the current folder, which a relative packet name means.
  TAddCodeDlg(Prompter& prompter, ReportFn report, HelpFn help, FolderFn folder,
              QWidget* parent = nullptr);

  // Edit1: the packet proposed when the dialog is opened.
  void SetPacketName(const QString& name);
  // Edit2: the file to add, as its "Browse..." fills it in.
  void SetFileName(const QString& path);

  void BrowseClick();
  void ChangeFile();
  void HelpClick();
  void AddClick();

  TAddMessageDlg& messageDialog() { return *message_; }

 private:
  Prompter& prompter_;
  ReportFn report_;
  HelpFn help_;
  FolderFn folder_;
  TAddMessageDlg* message_ = nullptr;

  QLineEdit* Edit1 = nullptr;  // packet name
  QLineEdit* Edit2 = nullptr;  // file to add
  QLineEdit* Edit6 = nullptr;  // extracted name
  QLineEdit* Edit3 = nullptr;  // subject
  QLineEdit* Edit4 = nullptr;  // author
  QLineEdit* Edit5 = nullptr;  // origin
  QLineEdit* MaskEdit1 = nullptr;
  QLineEdit* Edit7 = nullptr;  // code of
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* PostitCheck = nullptr;  // store as Postit! code
  QPushButton* SpeedButton1 = nullptr;
  QPushButton* SpeedButton2 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

}  // namespace zup
