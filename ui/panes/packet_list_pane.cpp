#include "ui/panes/packet_list_pane.h"

#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFrame>
#include <QToolButton>

#include "app/bytes.h"
#include "core/folder_listing.h"
#include "core/messages.h"
#include "core/packet_list_item.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/current_folder.h"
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
  Panel1 = MakePanel(tabs, "Panel1");
  DriveButton1 = MakeToolButton(Panel1, "DriveButton1", QStringLiteral("Change Drives"),
                                QRect(4, 4, 40, 40), QStringLiteral("Drives"));
  // DrvButtonShowHint follows the mouse over the button.
  DriveButton1->setMouseTracking(true);
  DriveButton1->installEventFilter(this);
  SearchButton1 = MakeToolButton(Panel1, "SearchButton1", QStringLiteral("Group Search"),
                                 QRect(46, 4, 40, 40), QStringLiteral("Search"));
  InstallButton1 = MakeToolButton(Panel1, "InstallButton1", QStringLiteral("Install Packets"),
                                  QRect(88, 4, 40, 40), QStringLiteral("Install"));
  InstallButton1->setEnabled(false);

  model_ = new ItemListModel(this);
  ListBox1 = new ItemListView(client);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setStatusTip(QStringLiteral("Select a directory or ZUP Packet"));
  ListBox1->setModel(model_);
  delegate_ = new PacketItemDelegate(pictures, kPacketItemMinimum, ListBox1);
  ListBox1->setItemDelegate(delegate_);
  ListBox1->setFont(QFont(QStringLiteral("Arial"), 9));
  connect(ListBox1, &ItemListView::doubleClickedList, this, &PacketListPane::activated);
  connect(ListBox1, &ItemListView::enterPressed, this, &PacketListPane::activated);

  StatusBar1 = new StatusBar({{250}, {0}}, client);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFont(QFont(QStringLiteral("Arial"), 9));
  SetColorValue(color_);
}

bool PacketListPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DriveButton1 && event->type() == QEvent::MouseMove)
    StatusBar1->setPanelText(1, QStringLiteral("Select a Drive to change"));
  return QObject::eventFilter(watched, event);
}

void PacketListPane::Init_SelectZUP() {
  const std::string folder = CurrentFolder();
  FolderListing listing = ListPacketFolder(folder, packetExtension_, context_.reading.contact);
  folders_ = std::move(listing.folders);
  bundleFiles_ = std::move(listing.bundleFiles);
  packetFiles_ = std::move(listing.packetFiles);
  model_->setItems(std::move(listing.items));

  InstallButton1->setEnabled(!bundleFiles_.empty());
  SetButtonHint(InstallButton1, !bundleFiles_.empty());
  SearchButton1->setEnabled(!packetFiles_.empty());
  StatusBar1->setPanelText(0, PathText(folder));
  if (listing.failure) context_.Report(*listing.failure);
}

void PacketListPane::GetTotalsClick() {
  Result<Totals> totals = [&] {
    const BusyCursor busy;
    return GetTotals(CurrentFolder(), packetFiles_);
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
  return ListBox1->itemIndex();
}

void PacketListPane::SetChosen(int row) {
  ListBox1->setItemIndex(row);
}

std::optional<std::string> PacketListPane::ChosenPacketName() const {
  const int p = chosen();
  // Folders come first in the list; bundles are installed, not opened.
  if (p < 0 || p >= count() || IsFolderRow(p) || IsBundleItem(item(p).text)) return std::nullopt;
  return ItemFileName(item(p).text);
}

void PacketListPane::SetShown(bool shown) {
  ListBox1->setVisible(shown);
  Panel1->setVisible(shown);
  StatusBar1->setVisible(shown);
}

void PacketListPane::Layout(const QRect& list, const QRect& bar) {
  ListBox1->setGeometry(list);
  Panel1->setGeometry(QRect(3, 30, list.width(), 48));
  StatusBar1->setGeometry(bar);
}

void PacketListPane::SetListFont(const QFont& font) {
  ListBox1->setFont(font);
  SetItemHeightForSize(font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize());
}

void PacketListPane::SetItemHeightForSize(int pointSize) {
  delegate_->setItemHeight(ItemHeightFor(pointSize, kPacketItemExtra, kPacketItemMinimum));
  ListBox1->doItemsLayout();
}

int PacketListPane::itemHeight() const {
  return delegate_->itemHeight();
}

void PacketListPane::SetColorValue(std::uint32_t value) {
  color_ = value;
  delegate_->setTextColor(ColorOfValue(color_, ListBox1->palette()));
  ListBox1->viewport()->update();
}

}  // namespace zup
