// TForm1's operations on the snippet list: the sorts and the dialect filters
// of PopupMenu2 and the column buttons, new snippets only and back to all,
// the navigation buttons of the code tab, and Find Snippet.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QToolButton>

#include "ops/find_snippet.h"
#include "ui/busy_cursor.h"
#include "app/bytes.h"
#include "app/locale_compare.h"
#include "ui/find_snip_dlg.h"
#include "ui/item_list_model.h"
#include "ui/item_list_view.h"
#include "ui/main_form.h"
#include "ui/prompter.h"

namespace zup {

// sortChoice_ remembers the last accepted choice. Commands that find no open packet pass it back
// in here, which returns the check mark to where it was.
void TForm1::CheckSortChoice(QAction* item) {
  item->setChecked(true);
  sortChoice_ = item;
}

void TForm1::SortSnippets_Choice() {
  PopupMenu2->popup(frameGeometry().topLeft() + QPoint(50, 95));
}

// Index order is regained by loading the packet again, because sorts and filters replace the
// list's items and keep no copy of the earlier ones. The second argument is true for the full
// list, as in ShowAllClick, so a checked New1 passes false.
void TForm1::SortSnippets_Index() {
  if (currentPacket_.empty()) {
    CheckSortChoice(sortChoice_);
    return;
  }
  snippets_->clear();
  LoadSnippetList(currentPacket_, !New1->isChecked());
  CheckSortChoice(Index1);
}

// Sorts what the list holds now, not the whole packet: after a dialect filter, only the entries it
// left are put in order.
void TForm1::SortBy(SortKind kind, QAction* item) {
  if (currentPacket_.empty()) {
    CheckSortChoice(sortChoice_);
    return;
  }
  CheckSortChoice(item);
  // The guard needs a name: an unnamed temporary would be destroyed at the end of this statement,
  // before the sorting starts.
  const BusyCursor busy;
  // Replaced in one step; no item is chosen afterwards.
  snippets_->setItems(SortItems(snippets_->items(), kind, LocaleCompare()));
}

void TForm1::SortSnippets_Subj() {
  SortBy(SortKind::Subject, Subject2);
}
void TForm1::SortSnippets_Auth() {
  SortBy(SortKind::Contributor, Contributor1);
}
void TForm1::SortSnippets_Lines() {
  SortBy(SortKind::Lines, Lines2);
}

// Narrows the current items, so a second filter works on what the first one left. Entries that
// were dropped return only with a fresh load, through SortSnippets_Index or ShowAllClick for
// example.
void TForm1::FilterBy(DialectFilter filter, QAction* item) {
  if (currentPacket_.empty()) {
    CheckSortChoice(sortChoice_);
    return;
  }
  CheckSortChoice(item);
  const BusyCursor busy;
  snippets_->setItems(FilterByDialect(snippets_->items(), filter));
}

void TForm1::SortQBClick() {
  FilterBy(DialectFilter::QB, QuickBASICCode1);
}
void TForm1::SortQBasicClick() {
  FilterBy(DialectFilter::QBasic, QBasicCode1);
}
void TForm1::SortPBClick() {
  FilterBy(DialectFilter::PB, PowerBASICCode1);
}

// Meant for a freshly loaded list. There is no branch for Index1 because the load already gives
// that order.
void TForm1::ApplySortChoice() {
  if (Subject2->isChecked()) {
    SortSnippets_Subj();
  } else if (Contributor1->isChecked()) {
    SortSnippets_Auth();
  } else if (Lines2->isChecked()) {
    SortSnippets_Lines();
  } else if (QuickBASICCode1->isChecked()) {
    SortQBClick();
  } else if (QBasicCode1->isChecked()) {
    SortQBasicClick();
  } else if (PowerBASICCode1->isChecked()) {
    SortPBClick();
  }
}

void TForm1::ShowNewClick() {
  if (currentPacket_.empty()) return;
  if (New1->isChecked()) {
    ShowAllClick();
    return;
  }
  NewfilesButton2->show();
  NewfilesButton1->hide();
  New1->setChecked(true);
  const BusyCursor busy;
  // Works on the loaded entries without reading the packet again; going back to all of them needs
  // the load in ShowAllClick.
  snippets_->setItems(KeepMarked(snippets_->items()));
}

// Loads every entry and then repeats the checked sort or filter, so with QBasicCode1 checked the
// list is narrowed to that dialect again.
void TForm1::ShowAllClick() {
  if (currentPacket_.empty()) return;
  snippets_->clear();
  LoadSnippetList(currentPacket_, true);
  ApplySortChoice();
}

void TForm1::Navigate(Navigation command) {
  const auto target =
      NavigationTarget(command, state_.SnippetIndex, static_cast<std::size_t>(snippets_->count()));
  // No target means there is nowhere to go; the list, the index and the view stay as they are.
  if (!target) return;
  const int row = static_cast<int>(*target);
  ListBox2->setItemIndex(row);
  state_.SnippetIndex = row;
  ViewEntry(row, false);
}

void TForm1::FirstSnipClick() {
  Navigate(Navigation::First);
}
void TForm1::PrevSnipClick() {
  Navigate(Navigation::Previous);
}
void TForm1::NextSnipClick() {
  Navigate(Navigation::Next);
}
void TForm1::LastSnipClick() {
  Navigate(Navigation::Last);
}

void TForm1::FindSnipClick() {
  FindSnipDlg->move(frameGeometry().topLeft() + QPoint(155, 3));
  // Each Find Next closes the dialog; it comes back after every search.
  while (prompter_.ExecDialog(*FindSnipDlg) == QDialog::Accepted) {
    const std::string typed = Bytes(FindSnipDlg->Text());
    FindSnippetRequest request;
    request.typed = typed;
    // Read again on every pass, so a hit chosen by the previous search is the selected row given
    // to the next one.
    request.selected = ListBox2->itemIndex();
    request.down = FindSnipDlg->SearchDown();
    request.inSubject = FindSnipDlg->InSubject();
    request.inAuthor = FindSnipDlg->InAuthor();
    const Result<std::size_t> found = FindSnippet(snippets_->items(), request);
    if (found) {
      // Chosen, not opened.
      ListBox2->setItemIndex(static_cast<int>(*found));
      ListBox2->viewport()->update();
    } else {
      // A failed search does not end the loop: the message is shown and the dialog opens again
      // until it is dismissed without being accepted.
      Report(found.failure());
    }
  }
}

}  // namespace zup
