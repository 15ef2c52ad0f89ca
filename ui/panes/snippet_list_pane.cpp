#include "ui/panes/snippet_list_pane.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QFont>
#include <QFontInfo>
#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <optional>

#include "app/bytes.h"
#include "app/locale_compare.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/snippet_list.h"
#include "ops/find_snippet.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/current_folder.h"
#include "ui/common/list_columns.h"
#include "ui/common/text_codec.h"
#include "ui/common/view_fonts.h"
#include "ui/dialogs/find_snippet_dialog.h"
#include "ui/main_menus.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/item_list_model.h"
#include "ui/widgets/item_list_view.h"
#include "ui/widgets/list_delegates.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/tool_widgets.h"
#include "ui/window_context.h"

namespace zup {

namespace {

constexpr int kHeaderHeight = 10;

}  // namespace

SnippetListPane::SnippetListPane(WindowContext& context, const MainMenus& menus,
                                 const Pictures& pictures, QWidget* client, QWidget* tabs)
    : QObject(client), context_(context), menus_(menus), color_(kColorWindowText) {
  Panel2 = MakePanel(tabs, "Panel2");
  SortButton1 = MakeToolButton(Panel2, "SortButton1", QStringLiteral("Sort Snippets"),
                               QRect(4, 4, 40, 40), QStringLiteral("Sort"));
  SortButton1->setEnabled(false);
  SetButtonHint(SortButton1, false);
  NewfilesButton1 = MakeToolButton(Panel2, "NewfilesButton1", QStringLiteral("Toggle New Snippets"),
                                   QRect(46, 4, 40, 40), QStringLiteral("New"));
  NewfilesButton1->setEnabled(false);
  NewfilesButton2 = MakeToolButton(Panel2, "NewfilesButton2", QStringLiteral("Toggle All Snippets"),
                                   QRect(46, 4, 40, 40), QStringLiteral("All"));
  NewfilesButton2->setVisible(false);
  FindSnipButton1 = MakeToolButton(Panel2, "FindSnipButton1", QStringLiteral("Find Snippet"),
                                   QRect(88, 4, 40, 40), QStringLiteral("Find"));
  FindSnipButton1->setEnabled(false);

  const QFont smallFonts(QStringLiteral("Small Fonts"), 7);
  for (const SnippetColumn& c : kSnippetColumns) {
    auto* b = new FlatButton(QLatin1String(c.caption), tabs);
    b->setObjectName(QLatin1String(c.button));
    b->setFont(smallFonts);
    b->setStatusTip(QLatin1String(c.hint));
    b->setToolTip(QLatin1String(c.hint));
    headerButtons.push_back(b);
  }

  model_ = new ItemListModel(this);
  ListBox2 = new ItemListView(client);
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  ListBox2->setStatusTip(QStringLiteral("Select a snippet"));
  ListBox2->setModel(model_);
  delegate_ = new SnippetItemDelegate(
      pictures, kSnippetItemMinimum, [this] { return menus_.Extras1->isChecked(); }, ListBox2);
  ListBox2->setItemDelegate(delegate_);
  ListBox2->setFont(QFont(QStringLiteral("Arial"), 9));

  StatusBar2 = new StatusBar({{100}, {100, Qt::AlignHCenter}, {0}}, client);
  StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
  StatusBar2->setFont(QFont(QStringLiteral("Arial"), 9));

  BuildSortMenu(context_.window);
  FindSnipDlg = new TFindSnipDlg(context_.window);
  SetColorValue(color_);
  Connect();
}

void SnippetListPane::BuildSortMenu(QWidget* window) {
  PopupMenu2 = new QMenu(window);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  auto* sortGroup = new QActionGroup(this);
  Index1 = MakeAction(PopupMenu2, "Index1", QStringLiteral("&Index"));
  Subject2 = MakeAction(PopupMenu2, "Subject2", QStringLiteral("&Subject"));
  Contributor1 = MakeAction(PopupMenu2, "Contributor1", QStringLiteral("&Contributor"));
  Lines2 = MakeAction(PopupMenu2, "Lines2", QStringLiteral("&Lines"));
  QuickBASICCode1 = MakeAction(PopupMenu2, "QuickBASICCode1", QStringLiteral("QB Code"),
                               QStringLiteral("Only show snippets for QuickBASIC"));
  QBasicCode1 = MakeAction(PopupMenu2, "QBasicCode1", QStringLiteral("QBasic Code"),
                           QStringLiteral("Only show snippets for QBasic"));
  PowerBASICCode1 = MakeAction(PopupMenu2, "PowerBASICCode1", QStringLiteral("PB Code"),
                               QStringLiteral("Only show snippets for PowerBASIC"));
  for (QAction* a :
       {Index1, Subject2, Contributor1, Lines2, QuickBASICCode1, QBasicCode1, PowerBASICCode1}) {
    a->setCheckable(true);
    sortGroup->addAction(a);
  }
  Index1->setChecked(true);
  sortChoice_ = Index1;
}

void SnippetListPane::Connect() {
  connect(ListBox2, &ItemListView::doubleClickedList, this, &SnippetListPane::activated);
  connect(ListBox2, &ItemListView::enterPressed, this, &SnippetListPane::activated);
  connect(ListBox2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu2->popup(ListBox2->viewport()->mapToGlobal(pos)); });

  connect(SortButton1, &QToolButton::clicked, this, [this] { SortSnippets_Choice(); });
  connect(Index1, &QAction::triggered, this, [this] { SortSnippets_Index(); });
  connect(Subject2, &QAction::triggered, this, [this] { SortSnippets_Subj(); });
  connect(Contributor1, &QAction::triggered, this, [this] { SortSnippets_Auth(); });
  connect(Lines2, &QAction::triggered, this, [this] { SortSnippets_Lines(); });
  connect(QuickBASICCode1, &QAction::triggered, this, [this] { SortQBClick(); });
  connect(QBasicCode1, &QAction::triggered, this, [this] { SortQBasicClick(); });
  connect(PowerBASICCode1, &QAction::triggered, this, [this] { SortPBClick(); });
  // The header buttons in the order of kSnippetColumns; "Packet" does nothing.
  void (SnippetListPane::*const headerActions[])() = {
      &SnippetListPane::SortSnippets_Index, &SnippetListPane::SortSnippets_Subj,
      &SnippetListPane::SortSnippets_Auth,  &SnippetListPane::SortSnippets_Lines,
      &SnippetListPane::SortQBClick,        &SnippetListPane::SortQBasicClick,
      &SnippetListPane::SortPBClick,
  };
  for (int i = 0; i < static_cast<int>(std::size(headerActions)); ++i) {
    const auto handler = headerActions[i];
    connect(headerButtons[i], &QAbstractButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  }
  // The item has already flipped its own check mark; ShowNewClick decides by
  // the mark as it was.
  connect(menus_.New1, &QAction::triggered, this, [this](bool checked) {
    menus_.New1->setChecked(!checked);
    ShowNewClick();
  });
  connect(NewfilesButton1, &QToolButton::clicked, this, [this] { ShowNewClick(); });
  connect(NewfilesButton2, &QToolButton::clicked, this, [this] { ShowAllClick(); });
  connect(FindSnipButton1, &QToolButton::clicked, this, [this] { FindSnipClick(); });
  connect(menus_.Subjectrecase1, &QAction::triggered, this, [this] { SubjCaseClick(); });
  connect(menus_.Extras1, &QAction::triggered, this, [this] { ExtrasClick1(); });
}

void SnippetListPane::LoadSnippetList(const std::string& source, bool showAll) {
  context_.reading.state.LoadedStage = 1;
  LoadOptions options;
  options.extras = menus_.Extras1->isChecked();
  options.recase = menus_.Subjectrecase1->isChecked();
  options.showAll = showAll;
  LoadContext load{context_.reading.homeDir, CurrentFolder(), context_.reading.contact};
  LoadResult result = [&] {
    const BusyCursor busy;
    return zup::LoadSnippetList(source, options, load);
  }();
  model_->append(result.items);
  if (result.failure) context_.Report(*result.failure);
  if (!result.completed) return;

  SortButton1->setEnabled(true);
  SetButtonHint(SortButton1, true);
  FindSnipButton1->setEnabled(true);
  NewfilesButton1->setEnabled(showAll);
  NewfilesButton1->setVisible(showAll);
  NewfilesButton2->setVisible(!showAll);
  menus_.New1->setChecked(!showAll);
}

void SnippetListPane::ShowSnippetCount(const std::string& packet) {
  const auto count = SnippetCountOf(packet, CurrentFolder());
  StatusBar2->setPanelText(1, count ? Latin1(SnippetCountText(*count)) : QString());
}

void SnippetListPane::OpenPacket(const std::string& packet, const std::string& name) {
  Clear();
  context_.reading.currentPacket = packet;
  StatusBar2->setPanelText(0, Latin1(name));
  // A missing index leaves the count empty; the loader names the file.
  ShowSnippetCount(packet);
  LoadSnippetList(packet, !menus_.New1->isChecked());
  ApplySortChoice();
}

void SnippetListPane::Reload() {
  const std::string& packet = context_.reading.currentPacket;
  if (packet.empty()) return;
  Clear();
  LoadSnippetList(packet, !menus_.New1->isChecked());
  ApplySortChoice();
}

void SnippetListPane::Clear() {
  model_->clear();
}

void SnippetListPane::CheckSortChoice(QAction* item) {
  item->setChecked(true);
  sortChoice_ = item;
}

void SnippetListPane::SortSnippets_Choice() {
  PopupMenu2->popup(context_.window->frameGeometry().topLeft() + QPoint(50, 95));
}

void SnippetListPane::SortSnippets_Index() {
  if (context_.reading.currentPacket.empty()) {
    CheckSortChoice(sortChoice_);
    return;
  }
  Clear();
  LoadSnippetList(context_.reading.currentPacket, !menus_.New1->isChecked());
  CheckSortChoice(Index1);
}

void SnippetListPane::SortBy(SortKind kind, QAction* item) {
  if (context_.reading.currentPacket.empty()) {
    CheckSortChoice(sortChoice_);
    return;
  }
  CheckSortChoice(item);
  const BusyCursor busy;
  // Replaced in one step; no item is chosen afterwards.
  model_->setItems(SortItems(model_->items(), kind, *LocaleCollation()));
}

void SnippetListPane::SortSnippets_Subj() {
  SortBy(SortKind::Subject, Subject2);
}
void SnippetListPane::SortSnippets_Auth() {
  SortBy(SortKind::Contributor, Contributor1);
}
void SnippetListPane::SortSnippets_Lines() {
  SortBy(SortKind::Lines, Lines2);
}

void SnippetListPane::FilterBy(DialectFilter filter, QAction* item) {
  if (context_.reading.currentPacket.empty()) {
    CheckSortChoice(sortChoice_);
    return;
  }
  CheckSortChoice(item);
  const BusyCursor busy;
  model_->setItems(FilterByDialect(model_->items(), filter));
}

void SnippetListPane::SortQBClick() {
  FilterBy(DialectFilter::QB, QuickBASICCode1);
}
void SnippetListPane::SortQBasicClick() {
  FilterBy(DialectFilter::QBasic, QBasicCode1);
}
void SnippetListPane::SortPBClick() {
  FilterBy(DialectFilter::PB, PowerBASICCode1);
}

void SnippetListPane::ApplySortChoice() {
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

void SnippetListPane::ShowNewClick() {
  if (context_.reading.currentPacket.empty()) return;
  if (menus_.New1->isChecked()) {
    ShowAllClick();
    return;
  }
  NewfilesButton2->show();
  NewfilesButton1->hide();
  menus_.New1->setChecked(true);
  const BusyCursor busy;
  model_->setItems(KeepMarked(model_->items()));
}

void SnippetListPane::ShowAllClick() {
  if (context_.reading.currentPacket.empty()) return;
  Clear();
  LoadSnippetList(context_.reading.currentPacket, true);
  ApplySortChoice();
}

void SnippetListPane::FindSnipClick() {
  FindSnipDlg->move(context_.window->frameGeometry().topLeft() + QPoint(155, 3));
  // Each Find Next closes the dialog; it comes back after every search.
  while (context_.prompter.ExecDialog(*FindSnipDlg) == QDialog::Accepted) {
    // The list shows its bytes through the table in use; the typed text is
    // turned into bytes through the same table. A character with no byte
    // there is in no entry; the message quotes the text as typed.
    const std::optional<std::string> typed = FromDisplay(FindSnipDlg->Text());
    if (!typed) {
      QString message = Latin1(msg::NotFound(""));
      message.insert(1, FindSnipDlg->Text());
      context_.Message(Prompter::Icon::Plain, message);
      continue;
    }
    FindSnippetRequest request;
    request.typed = *typed;
    request.selected = chosen();
    request.down = FindSnipDlg->SearchDown();
    request.inSubject = FindSnipDlg->InSubject();
    request.inAuthor = FindSnipDlg->InAuthor();
    const Result<std::size_t> found = FindSnippet(model_->items(), request);
    if (found) {
      // Chosen, not opened.
      SetChosen(static_cast<int>(*found));
      ListBox2->viewport()->update();
    } else if (found.failure().kind == MessageKind::Plain) {
      // '"TEXT" not found.', the text as it was typed.
      context_.Message(Prompter::Icon::Plain, ToDisplay(found.failure().message));
    } else {
      context_.Report(found.failure());
    }
  }
}

void SnippetListPane::SubjCaseClick() {
  if (context_.reading.currentPacket.empty()) return;
  const BusyCursor busy;
  std::vector<ListItem> items = model_->items();
  RecaseSubjects(items, menus_.Subjectrecase1->isChecked());
  model_->rewriteItems(std::move(items));
}

void SnippetListPane::ExtrasClick1() {
  const bool on = menus_.Extras1->isChecked();
  if (!on) CheckSortChoice(Index1);
  for (QAction* a : {QuickBASICCode1, QBasicCode1, PowerBASICCode1}) a->setEnabled(on);
  ListBox2->viewport()->update();
  if (context_.reading.currentPacket.empty()) return;
  Clear();
  LoadSnippetList(context_.reading.currentPacket, !menus_.New1->isChecked());
}

int SnippetListPane::count() const {
  return model_->count();
}
const ListItem& SnippetListPane::item(int row) const {
  return model_->item(row);
}
const std::vector<ListItem>& SnippetListPane::items() const {
  return model_->items();
}
int SnippetListPane::chosen() const {
  return ListBox2->itemIndex();
}
void SnippetListPane::SetChosen(int row) {
  ListBox2->setItemIndex(row);
}

void SnippetListPane::SetShown(bool shown) {
  ListBox2->setVisible(shown);
  for (FlatButton* b : headerButtons) b->setVisible(shown);
  Panel2->setVisible(shown);
  StatusBar2->setVisible(shown);
}

void SnippetListPane::Layout(const QRect& list, const QRect& listInTabs, const QRect& bar) {
  ListBox2->setGeometry(list);
  Panel2->setGeometry(QRect(3, 30, list.width(), 48));
  StatusBar2->setGeometry(bar);
  // Each header button 10 high, its bottom edge on the list's top edge;
  // "Packet" runs to 3 pixels past the list's right edge.
  for (int i = 0; i < kSnippetColumnCount; ++i) {
    const SnippetColumn& c = kSnippetColumns[i];
    const int left = listInTabs.left() + c.left;
    const int width = c.width > 0 ? c.width : listInTabs.right() + 1 + 3 - left;
    headerButtons[i]->setGeometry(
        QRect(left, listInTabs.top() - kHeaderHeight, qMax(0, width), kHeaderHeight));
  }
}

void SnippetListPane::SetListFont(const QFont& font) {
  ListBox2->setFont(font);
  SetItemHeightForSize(font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize());
}

void SnippetListPane::SetItemHeightForSize(int pointSize) {
  delegate_->setItemHeight(ItemHeightFor(pointSize, kSnippetItemExtra, kSnippetItemMinimum));
  ListBox2->doItemsLayout();
}

int SnippetListPane::itemHeight() const {
  return delegate_->itemHeight();
}

void SnippetListPane::SetColorValue(std::uint32_t value) {
  color_ = value;
  delegate_->setTextColor(ColorOfValue(color_, ListBox2->palette()));
  ListBox2->viewport()->update();
}

}  // namespace zup
