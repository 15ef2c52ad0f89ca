// The find dialog of the code view (FindDialog1): modeless, with the search
// text, "Match whole word only", "Match case" and the direction. It lives for
// the run, so it keeps its text and choices; Find Next raises findNext().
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

class FindTextDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FindTextDialog(QWidget* parent = nullptr);

  QString FindText() const;  // as typed
  void SetFindText(const QString& text);
  bool WholeWord() const;
  bool MatchCase() const;
  bool SearchDown() const;
  void SetSearchDown(bool down);

  // Moves the dialog's top-left corner to screen column 100, row 20.
  void PlaceOnScreen();
  // Places it, then shows it or brings it to the front.
  void Execute();

 signals:
  void findNext();

 private:
  QLabel* label_ = nullptr;
  QLineEdit* text_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QGroupBox* direction_ = nullptr;
  QRadioButton* up_ = nullptr;
  QRadioButton* down_ = nullptr;
  QPushButton* findNext_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace zup
