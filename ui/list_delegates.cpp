#include "ui/list_delegates.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/list_item.h"
#include "core/records.h"
#include "ui/item_list_model.h"
#include "ui/list_pictures.h"
#include "ui/readable_colors.h"
#include "ui/text_codec.h"

namespace zup {

namespace {

// Columns of a byte text, 1-based and inclusive, cut at the text's end.
QByteArray Columns(const QByteArray& text, int first, int last) {
  if (first > text.size()) return {};
  return text.mid(first - 1, last - first + 1);
}

QByteArray FieldOf(const QByteArray& text, Field f) {
  return Columns(text, f.column, f.column + f.width - 1);
}

}  // namespace

// The pictures are kept by reference, not copied, so they must outlive the delegate.
ListItemDelegate::ListItemDelegate(const Pictures& pictures, int itemHeight, QObject* parent)
    : QStyledItemDelegate(parent), pictures_(pictures), itemHeight_(itemHeight) {}

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The width is the view's: the lists have no horizontal scrolling.
  return {option.rect.width(), itemHeight_};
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
  DrawItem(*painter, QRect(QPoint(0, 0), option.rect.size()),
           index.data(Qt::DisplayRole).toString().toLatin1(),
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

void ListItemDelegate::DrawTextAt(QPainter& painter, int x, int y, const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  const QFontMetrics fm(painter.font());
  painter.drawText(
      QPoint(x, y + fm.ascent()),
      ToDisplay(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void ListItemDelegate::DrawPicture(QPainter& painter, int x, int y, const QPixmap& pm) const {
  if (!pm.isNull()) painter.drawPixmap(x, y, pm);
}

void PacketItemDelegate::DrawItem(QPainter& painter, const QRect&, const QByteArray& text,
                                  int picture) const {
  const int sep = packet_item::kSeparatorColumn;
  if (text.size() > sep && text.at(sep - 1) == kItemSeparator) {
    DrawTextAt(painter, 25, 0, Columns(text, 1, sep - 1));
    DrawTextAt(painter, 145, 0, Columns(text, sep + 1, 74));
  } else {
    DrawTextAt(painter, 25, 0, Columns(text, 1, 45));
    if (text == "..") {
      DrawTextAt(painter, 240, 0, "<HOME DIRECTORY>");
    } else {
      DrawTextAt(painter, 245, 0, "<SUB DIRECTORY>");
    }
  }
  DrawPicture(painter, 4, 2, pictures_.Of(static_cast<Picture>(picture)));
}

SnippetItemDelegate::SnippetItemDelegate(const Pictures& pictures, int itemHeight,
                                         std::function<bool()> extras, QObject* parent)
    : ListItemDelegate(pictures, itemHeight, parent), extras_(std::move(extras)) {}

void SnippetItemDelegate::DrawItem(QPainter& painter, const QRect&, const QByteArray& text,
                                   int picture) const {
  DrawTextAt(painter, 2, 0, FieldOf(text, list_entry::Sequence));
  DrawTextAt(painter, 55, 0, FieldOf(text, list_entry::Subject));
  DrawTextAt(painter, 285, 0, FieldOf(text, list_entry::Author));
  DrawTextAt(painter, 450, 0, FieldOf(text, list_entry::LineCount));
  DrawTextAt(painter, 560, 0, FieldOf(text, list_entry::PacketName));
  if (extras_ && extras_()) {
    if (FieldOf(text, list_entry::FlagQB) == "1")
      DrawPicture(painter, 490, 2, pictures_.Of(DialectPicture::QB));
    if (FieldOf(text, list_entry::FlagQBasic) == "1")
      DrawPicture(painter, 512, 2, pictures_.Of(DialectPicture::QBasic));
    if (FieldOf(text, list_entry::FlagPB) == "1")
      DrawPicture(painter, 533, 2, pictures_.Of(DialectPicture::PB));
  }
  DrawPicture(painter, 35, 2, pictures_.Of(static_cast<Picture>(picture)));
}

}  // namespace zup
