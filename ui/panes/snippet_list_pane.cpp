#include "ui/panes/snippet_list_pane.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QFont>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <optional>

#include "app/bytes.h"
#include "app/locale_compare.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/snippet_list.h"
#include "ops/find_snippet.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/list_columns.h"
#include "ui/common/list_prefetch.h"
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
  toolPanel_ = MakePanel(tabs, "Panel2");
  sortButton_ = MakeToolButton(toolPanel_, "SortButton1", QStringLiteral("Sort Snippets"),
                               QRect(4, 4, 40, 40), QStringLiteral("Sort"));
  sortButton_->setEnabled(false);
  SetButtonHint(sortButton_, false);
  newOnlyButton_ =
      MakeToolButton(toolPanel_, "NewfilesButton1", QStringLiteral("Toggle New Snippets"),
                     QRect(46, 4, 40, 40), QStringLiteral("New"));
  newOnlyButton_->setEnabled(false);
  allButton_ = MakeToolButton(toolPanel_, "NewfilesButton2", QStringLiteral("Toggle All Snippets"),
                              QRect(46, 4, 40, 40), QStringLiteral("All"));
  allButton_->setVisible(false);
  findButton_ = MakeToolButton(toolPanel_, "FindSnipButton1", QStringLiteral("Find Snippet"),
                               QRect(88, 4, 40, 40), QStringLiteral("Find"));
  findButton_->setEnabled(false);
  // Beside the designed buttons; reached by the mouse, not by Tab, so that
  // the designed Tab order stays as it is.
  quickFilter_ = new QLineEdit(toolPanel_);
  quickFilter_->setObjectName(QStringLiteral("QuickFilter1"));
  quickFilter_->setPlaceholderText(QStringLiteral("Filter"));
  quickFilter_->setFocusPolicy(Qt::ClickFocus);
  quickFilter_->setStatusTip(
      QStringLiteral("Show only the snippets whose subject or contributor holds the text"));
  quickFilter_->setAccessibleName(QStringLiteral("Quick filter"));
  auto* clear = new QShortcut(QKeySequence(Qt::Key_Escape), quickFilter_);
  clear->setContext(Qt::WidgetShortcut);
  connect(clear, &QShortcut::activated, quickFilter_, &QLineEdit::clear);
  connect(quickFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The clear button shows only beside text: it is added with the first,
    // since finding its icon in the desktop's theme is slow enough to delay
    // the window's first paint.
    if (!text.isEmpty()) quickFilter_->setClearButtonEnabled(true);
    ApplyQuickFilter();
  });

  // The header buttons stand in a strip over the list that clips them to its
  // span, so that they can follow the rows when the list scrolls sideways.
  headerStrip_ = new QWidget(tabs);
  headerStrip_->setObjectName(QStringLiteral("ListBox2Header"));
  const QFont smallFonts(QStringLiteral("Small Fonts"), 7);
  for (const SnippetColumn& c : kSnippetColumns) {
    auto* b = new FlatButton(QLatin1String(c.caption), headerStrip_);
    b->setObjectName(QLatin1String(c.button));
    b->setFont(smallFonts);
    b->setStatusTip(QLatin1String(c.hint));
    b->setToolTip(QLatin1String(c.hint));
    columnButtons_.push_back(b);
  }

  model_ = new ItemListModel(this);
  list_ = new ItemListView(client);
  list_->setObjectName(QStringLiteral("ListBox2"));
  list_->setStatusTip(QStringLiteral("Select a snippet"));
  list_->setModel(model_);
  delegate_ = new SnippetItemDelegate(
      pictures, kSnippetItemMinimum, [this] { return menus_.Extras1->isChecked(); }, list_);
  list_->setItemDelegate(delegate_);
  list_->setFont(QFont(QStringLiteral("Arial"), 9));
  // Only search hits, whose packet names may need more than the design's
  // Packet column, make rows wider than the list.
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  statusBar_ = new StatusBar({{100}, {100, Qt::AlignHCenter}, {0}}, client);
  statusBar_->setObjectName(QStringLiteral("StatusBar2"));
  statusBar_->setFont(QFont(QStringLiteral("Arial"), 9));

  BuildSortMenu(context_.window);
  SetColorValue(color_);
  Connect();
}

void SnippetListPane::BuildSortMenu(QWidget* window) {
  sortMenu_ = new QMenu(window);
  sortMenu_->setObjectName(QStringLiteral("PopupMenu2"));
  auto* sortGroup = new QActionGroup(this);
  byIndex_ = MakeAction(sortMenu_, "Index1", QStringLiteral("&Index"));
  bySubject_ = MakeAction(sortMenu_, "Subject2", QStringLiteral("&Subject"));
  byContributor_ = MakeAction(sortMenu_, "Contributor1", QStringLiteral("&Contributor"));
  byLines_ = MakeAction(sortMenu_, "Lines2", QStringLiteral("&Lines"));
  onlyQB_ = MakeAction(sortMenu_, "QuickBASICCode1", QStringLiteral("QB Code"),
                       QStringLiteral("Only show snippets for QuickBASIC"));
  onlyQBasic_ = MakeAction(sortMenu_, "QBasicCode1", QStringLiteral("QBasic Code"),
                           QStringLiteral("Only show snippets for QBasic"));
  onlyPB_ = MakeAction(sortMenu_, "PowerBASICCode1", QStringLiteral("PB Code"),
                       QStringLiteral("Only show snippets for PowerBASIC"));
  for (QAction* a :
       {byIndex_, bySubject_, byContributor_, byLines_, onlyQB_, onlyQBasic_, onlyPB_}) {
    a->setCheckable(true);
    sortGroup->addAction(a);
  }
  byIndex_->setChecked(true);
  sortChoice_ = byIndex_;
}

void SnippetListPane::Connect() {
  // Whatever fills or reorders the list, the quick filter still holds.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { ApplyQuickFilter(); });
  connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { ApplyQuickFilter(); });
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { ApplyQuickFilter(); });
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { ApplyQuickFilter(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { FitRowsToPacketNames(); });
  connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { FitRowsToPacketNames(); });
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { FitRowsToPacketNames(); });
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { FitRowsToPacketNames(); });
  QScrollBar* sideways = list_->horizontalScrollBar();
  connect(sideways, &QScrollBar::valueChanged, this, [this] { PlaceColumnButtons(); });
  connect(sideways, &QScrollBar::rangeChanged, this, [this] { PlaceColumnButtons(); });
  connect(list_, &ItemListView::doubleClickedList, this, &SnippetListPane::activated);
  connect(list_, &ItemListView::enterPressed, this, &SnippetListPane::activated);
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { sortMenu_->popup(list_->viewport()->mapToGlobal(pos)); });
  // A popup menu is a window of its own, so its items' hints do not reach
  // the main window as status tips: they are passed on as highlighted.
  connect(sortMenu_, &QMenu::hovered, this,
          [this](QAction* item) { emit hint(item->statusTip()); });

  connect(sortButton_, &QToolButton::clicked, this, [this] { SortSnippets_Choice(); });
  connect(byIndex_, &QAction::triggered, this, [this] { SortSnippets_Index(); });
  connect(bySubject_, &QAction::triggered, this, [this] { SortSnippets_Subj(); });
  connect(byContributor_, &QAction::triggered, this, [this] { SortSnippets_Auth(); });
  connect(byLines_, &QAction::triggered, this, [this] { SortSnippets_Lines(); });
  connect(onlyQB_, &QAction::triggered, this, [this] { SortQBClick(); });
  connect(onlyQBasic_, &QAction::triggered, this, [this] { SortQBasicClick(); });
  connect(onlyPB_, &QAction::triggered, this, [this] { SortPBClick(); });
  // The header buttons in the order of kSnippetColumns; "Packet" does nothing.
  void (SnippetListPane::*const headerActions[])() = {
      &SnippetListPane::SortSnippets_Index, &SnippetListPane::SortSnippets_Subj,
      &SnippetListPane::SortSnippets_Auth,  &SnippetListPane::SortSnippets_Lines,
      &SnippetListPane::SortQBClick,        &SnippetListPane::SortQBasicClick,
      &SnippetListPane::SortPBClick,
  };
  for (int i = 0; i < static_cast<int>(std::size(headerActions)); ++i) {
    const auto handler = headerActions[i];
    connect(columnButtons_[i], &QAbstractButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  }
  // The item has already flipped its own check mark; ShowNewClick decides by
  // the mark as it was.
  connect(menus_.New1, &QAction::triggered, this, [this](bool checked) {
    menus_.New1->setChecked(!checked);
    ShowNewClick();
  });
  connect(newOnlyButton_, &QToolButton::clicked, this, [this] { ShowNewClick(); });
  connect(allButton_, &QToolButton::clicked, this, [this] { ShowAllClick(); });
  connect(findButton_, &QToolButton::clicked, this, [this] { FindSnipClick(); });
  connect(menus_.Subjectrecase1, &QAction::triggered, this, [this] { SubjCaseClick(); });
  connect(menus_.Extras1, &QAction::triggered, this, [this] { ExtrasClick1(); });
}

LoadOptions ListLoadOptions(const MainMenus& menus, bool showAll) {
  LoadOptions options;
  options.extras = menus.Extras1->isChecked();
  options.recase = menus.Subjectrecase1->isChecked();
  options.showAll = showAll;
  return options;
}

void SnippetListPane::LoadSnippetList(const std::string& source, bool showAll) {
  context_.reading.state.LoadedStage = 1;
  const LoadOptions options = ListLoadOptions(menus_, showAll);
  const LoadContext load{context_.reading.homeDir, context_.reading.folder(),
                         context_.reading.contact};
  LoadResult result = [&] {
    if (prefetch_) {
      if (std::optional<LoadResult> ready = prefetch_->Take(source, options, load))
        return std::move(*ready);
    }
    const BusyCursor busy;
    return zup::LoadSnippetList(source, options, load);
  }();
  model_->append(std::move(result.items));
  emit loaded();
  if (result.failure) context_.Report(*result.failure);
  if (!result.completed) return;

  sortButton_->setEnabled(true);
  SetButtonHint(sortButton_, true);
  findButton_->setEnabled(true);
  newOnlyButton_->setEnabled(showAll);
  newOnlyButton_->setVisible(showAll);
  allButton_->setVisible(!showAll);
  menus_.New1->setChecked(!showAll);
}

void SnippetListPane::ShowSnippetCount(const std::string& packet) {
  const auto count = SnippetCountOf(packet, context_.reading.folder());
  statusBar_->setPanelText(1, count ? Latin1(SnippetCountText(*count)) : QString());
}

void SnippetListPane::OpenPacket(const std::string& packet, const std::string& name) {
  Clear();
  context_.reading.currentPacket = packet;
  statusBar_->setPanelText(0, Latin1(name));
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
  sortMenu_->popup(context_.window->frameGeometry().topLeft() + QPoint(50, 95));
}

void SnippetListPane::SortSnippets_Index() {
  if (context_.reading.currentPacket.empty()) {
    CheckSortChoice(sortChoice_);
    return;
  }
  Clear();
  LoadSnippetList(context_.reading.currentPacket, !menus_.New1->isChecked());
  CheckSortChoice(byIndex_);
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
  SortBy(SortKind::Subject, bySubject_);
}
void SnippetListPane::SortSnippets_Auth() {
  SortBy(SortKind::Contributor, byContributor_);
}
void SnippetListPane::SortSnippets_Lines() {
  SortBy(SortKind::Lines, byLines_);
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
  FilterBy(DialectFilter::QB, onlyQB_);
}
void SnippetListPane::SortQBasicClick() {
  FilterBy(DialectFilter::QBasic, onlyQBasic_);
}
void SnippetListPane::SortPBClick() {
  FilterBy(DialectFilter::PB, onlyPB_);
}

void SnippetListPane::ApplySortChoice() {
  if (bySubject_->isChecked()) {
    SortSnippets_Subj();
  } else if (byContributor_->isChecked()) {
    SortSnippets_Auth();
  } else if (byLines_->isChecked()) {
    SortSnippets_Lines();
  } else if (onlyQB_->isChecked()) {
    SortQBClick();
  } else if (onlyQBasic_->isChecked()) {
    SortQBasicClick();
  } else if (onlyPB_->isChecked()) {
    SortPBClick();
  }
}

void SnippetListPane::ShowNewClick() {
  if (context_.reading.currentPacket.empty()) return;
  if (menus_.New1->isChecked()) {
    ShowAllClick();
    return;
  }
  allButton_->show();
  newOnlyButton_->hide();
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
  // Made at its first use, off the window's first paint, and kept for the
  // run, so that it keeps its last input.
  if (!findDialog_) findDialog_ = new TFindSnipDlg(context_.window);
  findDialog_->move(context_.window->frameGeometry().topLeft() + QPoint(155, 3));
  // Each Find Next closes the dialog; it comes back after every search.
  while (context_.prompter.ExecDialog(*findDialog_) == QDialog::Accepted) {
    // The list shows its bytes through the table in use; the typed text is
    // turned into bytes through the same table. A character with no byte
    // there is in no entry; the message quotes the text as typed.
    const std::optional<std::string> typed = FromDisplay(findDialog_->Text());
    if (!typed) {
      QString message = Latin1(msg::NotFound(""));
      message.insert(1, findDialog_->Text());
      context_.Message(Prompter::Icon::Plain, message);
      continue;
    }
    FindSnippetRequest request;
    request.typed = *typed;
    request.selected = chosen();
    request.down = findDialog_->SearchDown();
    request.inSubject = findDialog_->InSubject();
    request.inAuthor = findDialog_->InAuthor();
    const Result<std::size_t> found = FindSnippet(model_->items(), request);
    if (found) {
      // Chosen, not opened.
      SetChosen(static_cast<int>(*found));
      list_->viewport()->update();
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
  if (!on) CheckSortChoice(byIndex_);
  for (QAction* a : {onlyQB_, onlyQBasic_, onlyPB_}) a->setEnabled(on);
  list_->viewport()->update();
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
  return list_->itemIndex();
}
void SnippetListPane::SetChosen(int row) {
  list_->setItemIndex(row);
}

void SnippetListPane::ShowSourceName(const QString& name) {
  statusBar_->setPanelText(0, name);
}

void SnippetListPane::ShowCount(const QString& count) {
  statusBar_->setPanelText(1, count);
}

void SnippetListPane::ShowNewOnlyState() {
  newOnlyButton_->setEnabled(false);
  newOnlyButton_->setVisible(false);
  allButton_->setVisible(true);
  menus_.New1->setChecked(true);
}

void SnippetListPane::EnableDialectFilters(bool on) {
  for (QAction* a : {onlyQB_, onlyQBasic_, onlyPB_}) a->setEnabled(on);
}

bool SnippetListPane::isShown() const {
  return !list_->isHidden();
}

void SnippetListPane::FocusList() {
  list_->setFocus();
}

void SnippetListPane::ShowHint(const QString& text) {
  statusBar_->setPanelText(statusBar_->panelCount() - 1, text);
}

void SnippetListPane::SetListFontOnly(const QFont& font) {
  list_->setFont(font);
  FitRowsToPacketNames();
}

QFont SnippetListPane::listFont() const {
  return list_->font();
}

void SnippetListPane::SetItemSpeech(ItemListModel::Speech text, ItemListModel::Speech description) {
  model_->setSpeech(std::move(text), std::move(description));
}

void SnippetListPane::RepaintItems() {
  FitRowsToPacketNames();
  list_->viewport()->update();
}

void SnippetListPane::FitRowsToPacketNames() {
  const int width = SnippetItemDelegate::RowWidthFor(model_->items(), list_->font());
  if (width == delegate_->rowWidth()) return;
  delegate_->setRowWidth(width);
  list_->doItemsLayout();
}

void SnippetListPane::SetDragSource(std::function<QMimeData*(int row)> source) {
  dragSource_ = std::move(source);
  list_->viewport()->installEventFilter(this);
}

bool SnippetListPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_->viewport() || !dragSource_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::LeftButton) {
      pressAt_ = e->position().toPoint();
      const QModelIndex index = list_->indexAt(pressAt_);
      pressRow_ = index.isValid() ? index.row() : -1;
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    pressRow_ = -1;
  } else if (event->type() == QEvent::MouseMove) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (pressRow_ >= 0 && (e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - pressAt_).manhattanLength() >=
            QApplication::startDragDistance()) {
      const int row = pressRow_;
      pressRow_ = -1;
      if (QMimeData* mime = dragSource_(row)) {
        auto* drag = new QDrag(list_);
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction, Qt::CopyAction);
      }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void SnippetListPane::SetQuickFilter(const QString& text) {
  quickFilter_->setText(text);
}

bool SnippetListPane::isRowFiltered(int row) const {
  return list_->isRowHidden(row);
}

void SnippetListPane::ApplyQuickFilter() {
  const QString wanted = quickFilter_->text();
  for (int row = 0; row < model_->count(); ++row) {
    bool shown = wanted.isEmpty();
    if (!shown) {
      const std::string& entry = model_->item(row).text;
      shown =
          ToDisplay(GetField(entry, list_entry::Subject)).contains(wanted, Qt::CaseInsensitive) ||
          ToDisplay(GetField(entry, list_entry::Author)).contains(wanted, Qt::CaseInsensitive);
    }
    // Only a change: each call lays the list out again.
    if (list_->isRowHidden(row) == shown) list_->setRowHidden(row, !shown);
  }
}

void SnippetListPane::SetShown(bool shown) {
  list_->setVisible(shown);
  headerStrip_->setVisible(shown);
  for (FlatButton* b : columnButtons_) b->setVisible(shown);
  toolPanel_->setVisible(shown);
  statusBar_->setVisible(shown);
}

void SnippetListPane::Layout(const QRect& list, const QRect& listInTabs, const QRect& bar) {
  list_->setGeometry(list);
  toolPanel_->setGeometry(QRect(3, 30, list.width(), 48));
  const int filterWidth = qMin(180, qMax(0, list.width() - 150));
  quickFilter_->setGeometry(QRect(list.width() - filterWidth - 8, 12, filterWidth, 24));
  statusBar_->setGeometry(bar);
  // 10 high, its bottom edge on the list's top edge, to 3 pixels past the
  // list's right edge.
  headerStrip_->setGeometry(QRect(listInTabs.left(), listInTabs.top() - kHeaderHeight,
                                  listInTabs.width() + 3, kHeaderHeight));
  PlaceColumnButtons();
}

void SnippetListPane::PlaceColumnButtons() {
  // The buttons at the design's places, moved as far left as the rows are
  // scrolled; "Packet" runs to the strip's end when the rows are scrolled to
  // theirs.
  const QScrollBar* sideways = list_->horizontalScrollBar();
  const int scrolled = sideways->value();
  const int stripRight = headerStrip_->width();
  for (int i = 0; i < kSnippetColumnCount; ++i) {
    const SnippetColumn& c = kSnippetColumns[i];
    const int left = c.left - scrolled;
    const int width = c.width > 0 ? c.width : stripRight + sideways->maximum() - c.left;
    columnButtons_[i]->setGeometry(QRect(left, 0, qMax(0, width), kHeaderHeight));
  }
  // Over rows wider than the list, "Packet" stands over the names' left
  // edge, where it comes into view first, rather than centred past the
  // list's edge.
  const SnippetColumn& packet = kSnippetColumns[kSnippetColumnCount - 1];
  columnButtons_.back()->setCaptionLeft(sideways->maximum() > 0 ? packet.textX - packet.left : -1);
}

void SnippetListPane::SetListFont(const QFont& font) {
  list_->setFont(font);
  FitRowsToPacketNames();
  SetItemHeightForSize(font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize());
}

void SnippetListPane::SetItemHeightForSize(int pointSize) {
  delegate_->setItemHeight(ItemHeightFor(pointSize, kSnippetItemExtra, kSnippetItemMinimum));
  list_->doItemsLayout();
}

int SnippetListPane::itemHeight() const {
  return delegate_->itemHeight();
}

void SnippetListPane::SetColorValue(std::uint32_t value) {
  color_ = value;
  delegate_->setTextColor(ColorOfValue(color_, list_->palette()));
  list_->viewport()->update();
}

}  // namespace zup
