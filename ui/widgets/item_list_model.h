// The items of ListBox1 and ListBox2: each a byte text, shown as Latin-1 so
// that every byte round-trips, and the picture drawn beside it.
#pragma once

#include <QAbstractListModel>
#include <functional>
#include <vector>

#include "core/list_item.h"

namespace zup {

class ItemListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The picture of an item, as the int of its zup::Picture.
  static constexpr int PictureRole = Qt::UserRole + 1;

  explicit ItemListModel(QObject* parent = nullptr);

  // What assistive technology reads for an item (Qt::AccessibleTextRole),
  // and its mark in a word (Qt::AccessibleDescriptionRole).
  using Speech = std::function<QString(const ListItem&)>;
  void setSpeech(Speech text, Speech description);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const std::vector<ListItem>& items() const { return items_; }
  const ListItem& item(int row) const { return items_.at(static_cast<std::size_t>(row)); }
  int count() const { return static_cast<int>(items_.size()); }

  // Replaces every item; the views lose their chosen item.
  void setItems(std::vector<ListItem> items);
  void append(const std::vector<ListItem>& items);
  void append(std::vector<ListItem>&& items);
  void clear();
  // Rewrites the items where they stand: with as many items as before, the
  // rows keep their places and the views keep their chosen item.
  void rewriteItems(std::vector<ListItem> items);

 private:
  std::vector<ListItem> items_;
  Speech speech_;
  Speech description_;
};

}  // namespace zup
