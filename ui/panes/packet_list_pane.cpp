#include "ui/panes/packet_list_pane.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFrame>
#include <QStatusTipEvent>
#include <QToolButton>

#include "app/bytes.h"
#include "core/folder_listing.h"
#include "core/messages.h"
#include "core/packet_list_item.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/view_fonts.h"
#include "ui/widgets/item_list_model.h"
#include "ui/widgets/item_list_view.h"
#include "ui/widgets/list_delegates.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/tool_widgets.h"
#include "ui/window_context.h"

namespace zup {

PacketListPane::PacketListPane(WindowContext& context, const Pictures& pictures, QWidget* client,
                               QWidget* tabs)
    : QObject(client), context_(context), color_(kColorBlack) {
  toolPanel_ = MakePanel(tabs, "Panel1");
  driveButton_ = MakeToolButton(toolPanel_, "DriveButton1", QStringLiteral("Change Drives"),
                                QRect(4, 4, 40, 40), QStringLiteral("Drives"));
  // DrvButtonShowHint follows the mouse over the button.
  driveButton_->setMouseTracking(true);
  driveButton_->installEventFilter(this);
  searchButton_ = MakeToolButton(toolPanel_, "SearchButton1", QStringLiteral("Group Search"),
                                 QRect(46, 4, 40, 40), QStringLiteral("Search"));
  installButton_ = MakeToolButton(toolPanel_, "InstallButton1", QStringLiteral("Install Packets"),
                                  QRect(88, 4, 40, 40), QStringLiteral("Install"));
  installButton_->setEnabled(false);
  installButton_->installEventFilter(this);
  connect(driveButton_, &QToolButton::clicked, this, &PacketListPane::driveButtonClicked);
  connect(searchButton_, &QToolButton::clicked, this, &PacketListPane::searchButtonClicked);
  connect(installButton_, &QToolButton::clicked, this, &PacketListPane::installButtonClicked);

  model_ = new ItemListModel(this);
  list_ = new ItemListView(client);
  list_->setObjectName(QStringLiteral("ListBox1"));
  list_->setStatusTip(QStringLiteral("Select a directory or ZUP Packet"));
  list_->setModel(model_);
  delegate_ = new PacketItemDelegate(pictures, kPacketItemMinimum, list_);
  list_->setItemDelegate(delegate_);
  list_->setFont(QFont(QStringLiteral("Arial"), 9));
  connect(list_, &ItemListView::doubleClickedList, this, &PacketListPane::activated);
  connect(list_, &ItemListView::enterPressed, this, &PacketListPane::activated);
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    emit contextMenuRequested(list_->viewport()->mapToGlobal(pos));
  });

  statusBar_ = new StatusBar({{250}, {0}}, client);
  statusBar_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar_->setFont(QFont(QStringLiteral("Arial"), 9));
  SetColorValue(color_);
}

bool PacketListPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == driveButton_ && event->type() == QEvent::MouseMove)
    statusBar_->setPanelText(1, QStringLiteral("Select a Drive to change"));
  // "Install the .CDE packets" while the mouse is over the install button;
  // posted, so that it follows the button's own tip.
  if (watched == installButton_ && event->type() == QEvent::Enter && context_.window)
    QCoreApplication::postEvent(context_.window,
                                new QStatusTipEvent(QStringLiteral("Install the .CDE packets")));
  return QObject::eventFilter(watched, event);
}

void PacketListPane::Reload() {
  const std::string folder = context_.reading.folder();
  FolderListing listing = ListPacketFolder(folder, packetExtension_, context_.reading.contact);
  folders_ = std::move(listing.folders);
  bundleFiles_ = std::move(listing.bundleFiles);
  packetFiles_ = std::move(listing.packetFiles);
  model_->setItems(std::move(listing.items));

  installButton_->setEnabled(!bundleFiles_.empty());
  SetButtonHint(installButton_, !bundleFiles_.empty());
  searchButton_->setEnabled(!packetFiles_.empty());
  statusBar_->setPanelText(0, PathText(folder));
  emit reloaded();
  if (listing.failure) context_.Report(*listing.failure);
  emit folderListed(PathText(folder));
}

void PacketListPane::GetTotalsClick() {
  Result<Totals> totals = [&] {
    const BusyCursor busy;
    return GetTotals(context_.reading.folder(), packetFiles_);
  }();
  if (!totals) {
    context_.Report(totals.failure());
    return;
  }
  context_.Message(Prompter::Icon::Plain, Latin1(msg::Totals(totals->snippets, totals->packets)));
}

int PacketListPane::count() const {
  return model_->count();
}

const ListItem& PacketListPane::item(int row) const {
  return model_->item(row);
}

int PacketListPane::chosen() const {
  return list_->itemIndex();
}

void PacketListPane::SetChosen(int row) {
  list_->setItemIndex(row);
}

std::optional<std::string> PacketListPane::ChosenPacketName() const {
  const int p = chosen();
  // Folders come first in the list; bundles are installed, not opened.
  if (p < 0 || p >= count() || IsFolderRow(p) || IsBundleItem(item(p).text)) return std::nullopt;
  return ItemFileName(item(p).text);
}

void PacketListPane::SetShown(bool shown) {
  list_->setVisible(shown);
  toolPanel_->setVisible(shown);
  statusBar_->setVisible(shown);
}

bool PacketListPane::isShown() const {
  return !list_->isHidden();
}

void PacketListPane::Layout(const QRect& list, const QRect& bar) {
  list_->setGeometry(list);
  toolPanel_->setGeometry(QRect(3, 30, list.width(), 48));
  statusBar_->setGeometry(bar);
}

void PacketListPane::FocusList() {
  list_->setFocus();
}

void PacketListPane::ShowHint(const QString& text) {
  statusBar_->setPanelText(statusBar_->panelCount() - 1, text);
}

void PacketListPane::SetListFont(const QFont& font) {
  list_->setFont(font);
  SetItemHeightForSize(font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize());
}

void PacketListPane::SetListFontOnly(const QFont& font) {
  list_->setFont(font);
}

QFont PacketListPane::listFont() const {
  return list_->font();
}

void PacketListPane::SetItemHeightForSize(int pointSize) {
  delegate_->setItemHeight(ItemHeightFor(pointSize, kPacketItemExtra, kPacketItemMinimum));
  list_->doItemsLayout();
}

int PacketListPane::itemHeight() const {
  return delegate_->itemHeight();
}

void PacketListPane::SetColorValue(std::uint32_t value) {
  color_ = value;
  delegate_->setTextColor(ColorOfValue(color_, list_->palette()));
  list_->viewport()->update();
}

void PacketListPane::SetItemSpeech(ItemListModel::Speech text, ItemListModel::Speech description) {
  model_->setSpeech(std::move(text), std::move(description));
}

void PacketListPane::RepaintItems() {
  list_->viewport()->update();
}

}  // namespace zup
