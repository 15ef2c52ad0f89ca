// TFindSnipDlg: "Find Snippet", the text to look for in the subjects and
// authors of the snippet list, the direction and the fields searched.
// Created once; it keeps its input for the run.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace zup {

class TFindSnipDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TFindSnipDlg(QWidget* parent = nullptr);

  QString Text() const;  // Edit1 as typed
  void SetText(const QString& text);
  // RadioGroup1: 0 "Up", 1 "Down".
  int Direction() const;
  void SetDirection(int itemIndex);
  bool SearchDown() const { return Direction() == 1; }
  bool InSubject() const;
  bool InAuthor() const;

  // OKBtn is enabled exactly while Edit1 holds text.
  void EditChange();
  void FindNextSnip();  // OK result
  void CloseFindDlg();  // Cancel result

 private:
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QRadioButton* up_ = nullptr;
  QRadioButton* down_ = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
};

}  // namespace zup
