#include "ui/widgets/item_list_model.h"

#include <iterator>

#include "app/bytes.h"

namespace zup {

ItemListModel::ItemListModel(QObject* parent) : QAbstractListModel(parent) {}

int ItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const ListItem& it = item(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return Latin1(it.text);
    case PictureRole:
      return static_cast<int>(it.picture);
    case Qt::AccessibleTextRole:
      if (speech_) return speech_(it);
      return {};
    case Qt::AccessibleDescriptionRole:
      if (description_) return description_(it);
      return {};
    default:
      return {};
  }
}

void ItemListModel::setSpeech(Speech text, Speech description) {
  speech_ = std::move(text);
  description_ = std::move(description);
}

void ItemListModel::setItems(std::vector<ListItem> items) {
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

void ItemListModel::append(const std::vector<ListItem>& items) {
  if (items.empty()) return;
  beginInsertRows(QModelIndex(), count(), count() + static_cast<int>(items.size()) - 1);
  items_.insert(items_.end(), items.begin(), items.end());
  endInsertRows();
}

void ItemListModel::append(std::vector<ListItem>&& items) {
  if (items.empty()) return;
  beginInsertRows(QModelIndex(), count(), count() + static_cast<int>(items.size()) - 1);
  if (items_.empty()) {
    items_ = std::move(items);
  } else {
    items_.insert(items_.end(), std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
  }
  endInsertRows();
}

void ItemListModel::clear() {
  setItems({});
}

void ItemListModel::rewriteItems(std::vector<ListItem> items) {
  if (items.size() != items_.size()) {
    setItems(std::move(items));
    return;
  }
  items_ = std::move(items);
  if (!items_.empty()) emit dataChanged(index(0), index(count() - 1));
}

}  // namespace zup
