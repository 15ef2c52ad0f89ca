// TCreateCDEDlg: the progress window of bundle creation, over check-list
// positions. Shown without blocking its caller.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class TCreateCDEDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TCreateCDEDlg(QWidget* parent = nullptr);
  // Caption, range 0 .. `positions`, position 0, Label1 "Adding".
  void Start(const QString& caption, int positions);
  void SetPosition(int position);
  void SetLabel(const QString& text);

 private:
  QLabel* Label1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
};
