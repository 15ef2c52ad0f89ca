// TDupeDlg: "Duplicate packet", asked when a bundle looks installed already.
// Quit is the default, the cancel button and the first focus, so Enter and
// Escape both answer Quit.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TDupeDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDupeDlg(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* Label1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};
