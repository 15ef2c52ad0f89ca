// TMoveConfirmDlg: "Move snippet #N...", the destination packet's name
// (without extension) and the folder it lies in. Created once; the name
// stays from one use to the next.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zup {

class TMoveConfirmDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TMoveConfirmDlg(QWidget* parent = nullptr);

  // Sets the caption for list position `listPosition` (0-based) and Label4
  // to `folder`, with a trailing separator added when it has none.
  void Prepare(int listPosition, const QString& folder);
  QString Destination() const;  // Edit1 as typed

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

}  // namespace zup
