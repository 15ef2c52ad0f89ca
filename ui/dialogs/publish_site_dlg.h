// TPublishSiteDlg: the title of a website about to be written, shown with
// the folder it goes into.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TPublishSiteDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPublishSiteDlg(QWidget* parent = nullptr);
  void Prepare(const QString& shownFolder, const QString& title);
  QString Title() const;  // TitleEdit as typed

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* FolderLabel = nullptr;
  QLabel* TitleLabel = nullptr;
  QLineEdit* TitleEdit = nullptr;
  QPushButton* PublishBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};
