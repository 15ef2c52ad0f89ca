// TSaveCDEDlg: "Save .CDE to...", the folder a bundle is written into.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TSaveCDEDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSaveCDEDlg(QWidget* parent = nullptr);
  void SetFolder(const QString& folder);
  QString Folder() const;  // Edit1 as typed

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};
