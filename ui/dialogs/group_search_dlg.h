// TGroupSearchDlg "ZUP Group Search": the scope, the five texts, the rules of
// three of them and the Pick... menu of dialect codes. Created once, so that
// its texts, rules and checks stay from one search to the next.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "ops/search/group_search.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zup {

class TGroupSearchDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TGroupSearchDlg(QWidget* parent = nullptr);

  // The dialect items of PopupMenu1, in menu order, and their codes.
  struct DialectItem {
    const char* name;
    const char* caption;
    const char* code;
  };
  static const QList<DialectItem>& DialectItems();

  // Fills ComboBox1 with the packet file names and "*.ZUP", sorted, and
  // selects the first entry.
  void SetPackets(const QStringList& packetFiles);
  // The chosen entry of ComboBox1.
  QString Scope() const;

  // Removes the trailing blanks of Edit1 to Edit5, writes them back into the
  // boxes and returns the query they make with the three rules.
  SearchQuery TakeQuery();

  // The rule chosen in a radio group: 0 "All", 1 "Any", 2 "Exact".
  static int ItemIndex(const QGroupBox* group);
  static void SetItemIndex(QGroupBox* group, int index);

  // Pops PopupMenu1 up 50 pixels right of the button's left edge, at its top.
  void PickClick();
  // A menu item was clicked (its check already toggled): Edit4 lists the
  // codes of the checked items in menu order, each followed by a blank.
  void PopupHandler();

 private:
  QGroupBox* MakeRules(const char* name, const QString& title);

  QComboBox* ComboBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QGroupBox* RadioGroup2 = nullptr;
  QGroupBox* RadioGroup3 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

}  // namespace zup
