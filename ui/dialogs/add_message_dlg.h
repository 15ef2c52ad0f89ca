// TAddMessageDlg: "Verification...", what an addition is about to write,
// with "Continue" (disabled for a binary file) and "Abort"; for a QuickBASIC
// binary save also "Add Decoded", which ends it with kAddDecoded, and for any
// binary file "Store as Postit!", which ends it with kStoreAsPostit.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zup::authoring {
struct AddCheck;
}

namespace zup {

class TAddMessageDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TAddMessageDlg(QWidget* parent = nullptr);
  static constexpr int kAddDecoded = 2;
  static constexpr int kStoreAsPostit = 3;

  // Label7 to Label12 and the state of "Continue".
  void Show(const authoring::AddCheck& check);

 private:
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* PostitBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* DecodeBtn = nullptr;
};

}  // namespace zup
