// The drawing of the two owner-drawn lists: ListBox1DrawItem (packet list)
// and ListBox2DrawItem (snippet list), at the x positions of
// ui/common/list_columns.h, with a fixed item height that the font command changes.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_item.h"

namespace zup {

class Pictures;

class ListItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  ListItemDelegate(const Pictures& pictures, int itemHeight, QObject* parent);

  int itemHeight() const { return itemHeight_; }
  void setItemHeight(int height) { itemHeight_ = height; }
  // The colour of unselected text; invalid means the palette's text colour,
  // which is also used where the chosen colour would not be readable on the
  // palette's background (a dark theme with the design's black).
  void setTextColor(const QColor& color) { textColor_ = color; }
  QColor textColorOn(const QPalette& palette) const;
  // The least width of an item; 0, or less than the view's width, gives the
  // view's width, so the list scrolls sideways only when rows need more.
  int rowWidth() const { return rowWidth_; }
  void setRowWidth(int width) { rowWidth_ = width; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  // Draws the item's texts and pictures; the background is already filled and
  // the pen set.
  virtual void DrawItem(QPainter& painter, const QRect& rect, const std::string& text,
                        int picture) const = 0;
  // Draws text with its top at the item's top and its left at x, clipped to
  // the span from x to `right`, the bytes shown through the table in use.
  static void DrawTextAt(QPainter& painter, int x, int right, int height, std::string_view bytes);
  void DrawPicture(QPainter& painter, int x, int y, const QPixmap& pm) const;

  const Pictures& pictures_;

 private:
  int itemHeight_;
  int rowWidth_ = 0;
  QColor textColor_;
};

// ListBox1: folders, bundles and packets.
class PacketItemDelegate : public ListItemDelegate {
  Q_OBJECT

 public:
  using ListItemDelegate::ListItemDelegate;

 protected:
  void DrawItem(QPainter& painter, const QRect& rect, const std::string& text,
                int picture) const override;
};

// ListBox2: snippet-list entries; the dialect pictures only while `extras`
// says the Extras option is on.
class SnippetItemDelegate : public ListItemDelegate {
  Q_OBJECT

 public:
  SnippetItemDelegate(const Pictures& pictures, int itemHeight, std::function<bool()> extras,
                      QObject* parent);

  // The width rows need to show every packet name of `items` whole in
  // `font`, the bytes shown through the table in use; 0 when no item names
  // a packet (a packet's own list, whose rows keep the view's width).
  static int RowWidthFor(const std::vector<ListItem>& items, const QFont& font);

 protected:
  void DrawItem(QPainter& painter, const QRect& rect, const std::string& text,
                int picture) const override;

 private:
  std::function<bool()> extras_;
};

}  // namespace zup
