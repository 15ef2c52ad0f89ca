// TRunAppDlg: "Run Snippet", the choice of the interpreter that runs the
// shown snippet and how it is started. Created once; it keeps its input for
// the run.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace zup {

class Prompter;

class TRunAppDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRunAppDlg(Prompter& prompter, QWidget* parent = nullptr);

  // The interpreter proposed at first: c:\qb\qb.exe on Windows, /usr/bin/qb
  // elsewhere.
  static QString DefaultInterpreter();
  // The open-file filter of Browse...: executables.
  static QString ExecutableFilter();

  QString Interpreter() const;  // "Using:"
  QString Params() const;       // "Params:"
  bool LoadOnly() const;
  bool RunMaximize() const;

  // Browse...: asks for the interpreter; a chosen file's full path replaces
  // "Using:". The current folder is the same afterwards.
  void BrowseClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Prompter& prompter_;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

}  // namespace zup
