#include "ui/widgets/list_delegates.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/bytes.h"
#include "core/list_item.h"
#include "core/packet_list_item.h"
#include "core/records.h"
#include "ui/common/list_columns.h"
#include "ui/common/list_pictures.h"
#include "ui/common/readable_colors.h"
#include "ui/common/text_codec.h"
#include "ui/widgets/item_list_model.h"

namespace zup {

ListItemDelegate::ListItemDelegate(const Pictures& pictures, int itemHeight, QObject* parent)
    : QStyledItemDelegate(parent), pictures_(pictures), itemHeight_(itemHeight) {}

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {qMax(option.rect.width(), rowWidth_), itemHeight_};
}

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  painter->save();
  painter->setClipRect(option.rect);
  const bool selected = option.state & QStyle::State_Selected;
  painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
  painter->setFont(option.font);
  if (selected) {
    painter->setPen(option.palette.color(QPalette::HighlightedText));
  } else {
    painter->setPen(textColorOn(option.palette));
  }
  painter->save();
  painter->translate(option.rect.topLeft());
  const std::string text = Bytes(index.data(Qt::DisplayRole).toString());
  DrawItem(*painter, QRect(QPoint(0, 0), option.rect.size()), text,
           index.data(ItemListModel::PictureRole).toInt());
  painter->restore();
  // The item with the keyboard focus shows it, chosen or not.
  if (option.state & QStyle::State_HasFocus) {
    const QColor background =
        selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base);
    QPen pen(ReadableOn(selected ? option.palette.color(QPalette::HighlightedText)
                                 : option.palette.color(QPalette::Text),
                        background, 3.0));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

QColor ListItemDelegate::textColorOn(const QPalette& palette) const {
  return ChosenTextColor(textColor_, palette.color(QPalette::Base), palette.color(QPalette::Text));
}

void ListItemDelegate::DrawTextAt(QPainter& painter, int x, int right, int height,
                                  std::string_view bytes) {
  if (bytes.empty() || right <= x) return;
  painter.save();
  painter.setClipRect(QRect(x, 0, right - x, height), Qt::IntersectClip);
  const QFontMetrics fm(painter.font());
  painter.drawText(QPoint(x, fm.ascent()), ToDisplay(bytes));
  painter.restore();
}

void ListItemDelegate::DrawPicture(QPainter& painter, int x, int y, const QPixmap& pm) const {
  if (!pm.isNull()) painter.drawPixmap(x, y, pm);
}

void PacketItemDelegate::DrawItem(QPainter& painter, const QRect& rect, const std::string& text,
                                  int picture) const {
  const int h = rect.height();
  if (IsFileItem(text)) {
    DrawTextAt(painter, kPacketNameX, kPacketDescriptionX, h, ItemNameColumns(text));
    DrawTextAt(painter, kPacketDescriptionX, rect.right() + 1, h, ItemDescription(text));
  } else {
    const int labelX = text == ".." ? kHomeLabelX : kSubLabelX;
    DrawTextAt(painter, kPacketNameX, labelX, h, FolderItemName(text));
    DrawTextAt(painter, labelX, rect.right() + 1, h, FolderItemLabel(text));
  }
  DrawPicture(painter, kPacketPictureX, kPictureY, pictures_.Of(static_cast<Picture>(picture)));
}

SnippetItemDelegate::SnippetItemDelegate(const Pictures& pictures, int itemHeight,
                                         std::function<bool()> extras, QObject* parent)
    : ListItemDelegate(pictures, itemHeight, parent), extras_(std::move(extras)) {}

int SnippetItemDelegate::RowWidthFor(const std::vector<ListItem>& items, const QFont& font) {
  const QFontMetrics fm(font);
  int widest = 0;
  for (const ListItem& item : items) {
    std::string_view name = GetField(item.text, list_entry::PacketName);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) widest = qMax(widest, fm.horizontalAdvance(ToDisplay(name)));
  }
  if (widest == 0) return 0;
  // As far past the name as the header button's edge stands before it.
  const SnippetColumn& packet = kSnippetColumns[kSnippetColumnCount - 1];
  return packet.textX + widest + (packet.textX - packet.left);
}

void SnippetItemDelegate::DrawItem(QPainter& painter, const QRect& rect, const std::string& text,
                                   int picture) const {
  const bool extras = extras_ && extras_();
  for (int i = 0; i < kSnippetColumnCount; ++i) {
    const SnippetColumn& c = kSnippetColumns[i];
    const int columnRight =
        i + 1 < kSnippetColumnCount ? kSnippetColumns[i + 1].left : rect.right() + 1;
    if (c.text.width > 0) {
      // A picture after the text in the same column ends the text's span.
      const int right =
          c.picture != ColumnPicture::None && c.pictureX > c.textX ? c.pictureX : columnRight;
      DrawTextAt(painter, c.textX, right, rect.height(), GetField(text, c.text));
    }
    switch (c.picture) {
      case ColumnPicture::None:
        break;
      case ColumnPicture::Mark:
        DrawPicture(painter, c.pictureX, kPictureY, pictures_.Of(static_cast<Picture>(picture)));
        break;
      case ColumnPicture::QB:
        if (extras && GetField(text, list_entry::FlagQB) == "1")
          DrawPicture(painter, c.pictureX, kPictureY, pictures_.Of(DialectPicture::QB));
        break;
      case ColumnPicture::QBasic:
        if (extras && GetField(text, list_entry::FlagQBasic) == "1")
          DrawPicture(painter, c.pictureX, kPictureY, pictures_.Of(DialectPicture::QBasic));
        break;
      case ColumnPicture::PB:
        if (extras && GetField(text, list_entry::FlagPB) == "1")
          DrawPicture(painter, c.pictureX, kPictureY, pictures_.Of(DialectPicture::PB));
        break;
    }
  }
}

}  // namespace zup
