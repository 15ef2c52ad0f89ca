// The "Select Snippet" tab's part of the window: the snippet list ListBox2
// (LoadSnippetList, ShowSnippetCount), its tool panel Panel2, the column
// header buttons, StatusBar2, the sort menu PopupMenu2 with the sorts and
// dialect filters, new snippets only, show all, Find Snippet, and the two
// options that rewrite the list ("&Subject case", "&Extras").
#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/list_item.h"
#include "core/list_ops.h"
#include "core/snippet_list.h"
#include "ui/widgets/item_list_model.h"

class QAction;
class QFrame;
class QMenu;
class QMimeData;
class QLineEdit;
class QToolButton;
class QWidget;

namespace zup {

class FlatButton;
class ItemListView;
class ListPrefetch;
class Pictures;
class SnippetItemDelegate;
class StatusBar;
class TFindSnipDlg;
struct MainMenus;
struct WindowContext;

// The load options that the menus' check marks set.
LoadOptions ListLoadOptions(const MainMenus& menus, bool showAll);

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
  // LoadSnippetList takes what `prefetch` has read for it, if anything.
  void SetPrefetch(ListPrefetch* prefetch) { prefetch_ = prefetch; }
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

  // StatusBar2: the name of what the list shows (panel 0), the snippet
  // count (panel 1).
  void ShowSourceName(const QString& name);
  void ShowCount(const QString& count);
  // The state "&New" leaves: NewfilesButton1 hidden, NewfilesButton2 shown,
  // New1 ticked (after an installation, whose new snippets come next).
  void ShowNewOnlyState();
  // The dialect filters of PopupMenu2 follow "&Extras".
  void EnableDialectFilters(bool on);

  // Shows or hides the list, Panel2, the header buttons and StatusBar2.
  void SetShown(bool shown);
  bool isShown() const;
  // `list` in the client's coordinates; `listInTabs` the same rectangle in
  // the tab control's, where the header buttons stand on its top edge.
  void Layout(const QRect& list, const QRect& listInTabs, const QRect& bar);
  void FocusList();
  // A hint in the last panel of StatusBar2.
  void ShowHint(const QString& text);
  // QuickFilter1 above the list: only the items whose subject or author
  // holds `text` (without regard to case, as shown) stay visible; the
  // items themselves, their order and every operation on them stay as they
  // are. Empty shows every item. Escape in the box empties it.
  void SetQuickFilter(const QString& text);
  bool isRowFiltered(int row) const;

  // The list's font; the item height follows its size (size + 6, at least 14).
  void SetListFont(const QFont& font);
  // The font alone, the item height as it is.
  void SetListFontOnly(const QFont& font);
  QFont listFont() const;
  void SetItemHeightForSize(int pointSize);
  int itemHeight() const;
  std::uint32_t colorValue() const { return color_; }
  void SetColorValue(std::uint32_t value);
  // What assistive technology reads for an item.
  void SetItemSpeech(ItemListModel::Speech text, ItemListModel::Speech description);
  // Paints the items again (after the table that shows their bytes changed).
  void RepaintItems();
  // What a drag of the item at a row carries; null refuses the drag. A drag
  // starts when the left button pressed on an item moves far enough.
  void SetDragSource(std::function<QMimeData*(int row)> source);

 signals:
  // A double click or Enter on the list.
  void activated();
  // The snippets of a packet or of the search results were read into the
  // list.
  void loaded();
  // A hint of an item of PopupMenu2, as the mouse is over it.
  void hint(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyQuickFilter();
  // Rows as wide as the longest packet name of the hits needs (the list's
  // width for a packet's own list), and the header buttons over their
  // columns at the list's sideways scroll.
  void FitRowsToPacketNames();
  void PlaceColumnButtons();
  void BuildSortMenu(QWidget* window);
  void Connect();
  // Checks `item` in PopupMenu2 and remembers it as the choice in force.
  void CheckSortChoice(QAction* item);
  void SortBy(SortKind kind, QAction* item);
  void FilterBy(DialectFilter filter, QAction* item);

  WindowContext& context_;
  const MainMenus& menus_;
  ItemListView* list_ = nullptr;          // ListBox2
  QFrame* toolPanel_ = nullptr;           // Panel2
  QToolButton* sortButton_ = nullptr;     // SortButton1
  QToolButton* newOnlyButton_ = nullptr;  // NewfilesButton1
  QToolButton* allButton_ = nullptr;      // NewfilesButton2
  QToolButton* findButton_ = nullptr;     // FindSnipButton1
  QLineEdit* quickFilter_ = nullptr;      // QuickFilter1
  QWidget* headerStrip_ = nullptr;        // ListBox2Header, holding the column buttons
  QList<FlatButton*> columnButtons_;      // IndexButton1 ... OptionsButton1
  StatusBar* statusBar_ = nullptr;        // StatusBar2
  QMenu* sortMenu_ = nullptr;             // PopupMenu2
  QAction* byIndex_ = nullptr;            // Index1
  QAction* bySubject_ = nullptr;          // Subject2
  QAction* byContributor_ = nullptr;      // Contributor1
  QAction* byLines_ = nullptr;            // Lines2
  QAction* onlyQB_ = nullptr;             // QuickBASICCode1
  QAction* onlyQBasic_ = nullptr;         // QBasicCode1
  QAction* onlyPB_ = nullptr;             // PowerBASICCode1
  TFindSnipDlg* findDialog_ = nullptr;    // FindSnipDlg
  ItemListModel* model_ = nullptr;
  SnippetItemDelegate* delegate_ = nullptr;
  // The choice of PopupMenu2 in force; a menu click that does nothing puts
  // the check mark back on it.
  QAction* sortChoice_ = nullptr;
  std::uint32_t color_;
  std::function<QMimeData*(int row)> dragSource_;
  QPoint pressAt_;
  int pressRow_ = -1;
  ListPrefetch* prefetch_ = nullptr;
};

}  // namespace zup
