// The "Select Snippet" tab's part of the window: the snippet list ListBox2
// (LoadSnippetList, ShowSnippetCount), its tool panel Panel2, the column
// header buttons, StatusBar2, the sort menu PopupMenu2 with the sorts and
// dialect filters, new snippets only, show all, Find Snippet, and the two
// options that rewrite the list ("&Subject case", "&Extras").
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "core/list_item.h"
#include "core/list_ops.h"

class QAction;
class QFont;
class QFrame;
class QMenu;
class QToolButton;
class QWidget;

namespace zup {

class FlatButton;
class ItemListModel;
class ItemListView;
class Pictures;
class SnippetItemDelegate;
class StatusBar;
class TFindSnipDlg;
struct MainMenus;
struct WindowContext;

class SnippetListPane : public QObject {
  Q_OBJECT

 public:
  // The list and status bar go into `client`, the tool panel and header
  // buttons into `tabs`. The options are read from `menus`.
  SnippetListPane(WindowContext& context, const MainMenus& menus, const Pictures& pictures,
                  QWidget* client, QWidget* tabs);

  // Appends the snippets of `source` (a packet path or "searched"); the
  // caller clears the list first. Only the marked snippets unless `showAll`.
  void LoadSnippetList(const std::string& source, bool showAll);
  // "N Snippets" in StatusBar2 panel 1; empty when the index cannot be
  // opened, which the loader then reports.
  void ShowSnippetCount(const std::string& packet);
  // Opens `packet` (a full path) as the tab change does: its name in
  // StatusBar2, its count, its snippets ("&New" applied) and the checked sort
  // or filter.
  void OpenPacket(const std::string& packet, const std::string& name);
  // Clears the list and loads CurrentPacket again ("&New" applied), then
  // re-applies the checked sort or filter: what a command that changed the
  // packet calls to show it as the user had it.
  void Reload();
  void Clear();

  // The sort menu; apart from SortSnippets_Choice each does nothing while
  // CurrentPacket is empty.
  void SortSnippets_Choice();
  void SortSnippets_Index();
  void SortSnippets_Subj();
  void SortSnippets_Auth();
  void SortSnippets_Lines();
  void SortQBClick();
  void SortQBasicClick();
  void SortPBClick();
  // Runs the first checked of the sorts and filters ("&Index": nothing).
  void ApplySortChoice();
  // New (and special) snippets only; with "&New" checked, ShowAllClick.
  void ShowNewClick();
  // Reloads every snippet and re-applies the checked sort or filter.
  void ShowAllClick();
  // The find-snippet dialog over whatever the list holds, shown again after
  // each search until it is cancelled.
  void FindSnipClick();
  // The options' commands, after the item has flipped its check mark.
  void SubjCaseClick();
  void ExtrasClick1();

  int count() const;
  const ListItem& item(int row) const;
  const std::vector<ListItem>& items() const;
  // The chosen row, or -1; choosing -1 clears the choice.
  int chosen() const;
  void SetChosen(int row);

  // Shows or hides the list, Panel2, the header buttons and StatusBar2.
  void SetShown(bool shown);
  // `list` in the client's coordinates; `listInTabs` the same rectangle in
  // the tab control's, where the header buttons stand on its top edge.
  void Layout(const QRect& list, const QRect& listInTabs, const QRect& bar);

  // The list's font; the item height follows its size (size + 6, at least 14).
  void SetListFont(const QFont& font);
  void SetItemHeightForSize(int pointSize);
  int itemHeight() const;
  std::uint32_t colorValue() const { return color_; }
  void SetColorValue(std::uint32_t value);

  ItemListView* ListBox2 = nullptr;
  QFrame* Panel2 = nullptr;
  QToolButton* SortButton1 = nullptr;
  QToolButton* NewfilesButton1 = nullptr;
  QToolButton* NewfilesButton2 = nullptr;
  QToolButton* FindSnipButton1 = nullptr;
  QList<FlatButton*> headerButtons;  // IndexButton1 ... OptionsButton1
  StatusBar* StatusBar2 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QAction* Index1 = nullptr;
  QAction* Subject2 = nullptr;
  QAction* Contributor1 = nullptr;
  QAction* Lines2 = nullptr;
  QAction* QuickBASICCode1 = nullptr;
  QAction* QBasicCode1 = nullptr;
  QAction* PowerBASICCode1 = nullptr;
  TFindSnipDlg* FindSnipDlg = nullptr;

 signals:
  // A double click or Enter on the list.
  void activated();

 private:
  void BuildSortMenu(QWidget* window);
  void Connect();
  // Checks `item` in PopupMenu2 and remembers it as the choice in force.
  void CheckSortChoice(QAction* item);
  void SortBy(SortKind kind, QAction* item);
  void FilterBy(DialectFilter filter, QAction* item);

  WindowContext& context_;
  const MainMenus& menus_;
  ItemListModel* model_ = nullptr;
  SnippetItemDelegate* delegate_ = nullptr;
  // The choice of PopupMenu2 in force; a menu click that does nothing puts
  // the check mark back on it.
  QAction* sortChoice_ = nullptr;
  std::uint32_t color_;
};

}  // namespace zup
