/*
 * Works on whole lists of fixed-column entry texts. A sort builds one key per item, orders
 * positions instead of items and copies what it keeps into a new list; a filter copies the items
 * that its test accepts. Both end by rewriting the sequence columns, so the numbers in a result
 * run without gaps. Renumber and RecaseSubjects change the caller's list in place, while sorts and
 * filters leave their input as it was.
 */
#include "core/list_ops.h"

#include <algorithm>

#include "core/records.h"

namespace zup {

namespace {

// Columns `from` (1-based) to the end of the entry.
std::string_view FromColumn(std::string_view entry, int from) {
  const auto offset = static_cast<std::size_t>(from - 1);
  // An entry that ends before the column gives an empty view; substr would throw for an offset
  // past the end.
  return offset < entry.size() ? entry.substr(offset) : std::string_view();
}

bool FlagSet(std::string_view entry, Field flag) {
  return GetField(entry, flag) == "1";
}

Field FlagOf(DialectFilter filter) {
  switch (filter) {
    case DialectFilter::QB:
      return list_entry::FlagQB;
    case DialectFilter::QBasic:
      return list_entry::FlagQBasic;
    case DialectFilter::PB:
      return list_entry::FlagPB;
  }
  return list_entry::FlagQB;
}

template <typename Keep>
std::vector<ListItem> KeepIf(const std::vector<ListItem>& items, Keep keep) {
  std::vector<ListItem> out;
  for (const ListItem& item : items)
    if (keep(item)) out.push_back(item);
  // The copies still carry their numbers from the source list.
  Renumber(out);
  return out;
}

}  // namespace

std::string SortKey(std::string_view entry, SortKind kind) {
  switch (kind) {
    case SortKind::Subject:
      return std::string(FromColumn(entry, list_entry::Subject.column));
    case SortKind::Contributor: {
      // The author stands after the subject in the entry but must decide first, so the parts are
      // joined out of column order.
      std::string key(GetField(entry, list_entry::Author));
      key += GetField(entry, list_entry::Subject);
      key += FromColumn(entry, list_entry::LineCount.column);
      return key;
    }
    case SortKind::Lines: {
      const std::string_view count = TrimTrailingBlanks(GetField(entry, list_entry::LineCount));
      const auto width = static_cast<std::size_t>(list_entry::LineCount.width);
      // Blanks in front make a text comparison that ranks blanks before digits follow the numbers:
      // at width 4, "87" becomes "  87" and precedes " 120", while unpadded "120" would come
      // first. The size test keeps the unsigned subtraction from wrapping.
      std::string key(count.size() < width ? width - count.size() : 0, ' ');
      key += count;
      key += FromColumn(entry, list_entry::Subject.column);
      return key;
    }
  }
  return {};
}

std::vector<ListItem> SortItems(const std::vector<ListItem>& items, SortKind kind,
                                KeyCollation& collation) {
  std::vector<std::string> keys;
  keys.reserve(items.size());
  for (const ListItem& item : items) keys.push_back(SortKey(item.text, kind));
  // Every key must be in place before this call, and the vector must stay unchanged until the last
  // Compare, since a collation may keep only a pointer to it.
  collation.Prepare(keys);

  std::vector<std::size_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&collation](std::size_t a, std::size_t b) {
    return collation.Compare(a, b) < 0;
  });

  std::vector<ListItem> out;
  out.reserve(order.size());
  std::size_t kept = 0;  // the item that a run of equal keys keeps
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    // Equal keys are neighbours after the sort, so comparing with the kept item is enough. If
    // items 0, 3 and 5 share a key, item 0 stays and ends with the picture of item 5.
    if (k > 0 && collation.Compare(kept, i) == 0) {
      // Stable: within the run items come in list order, so the last one
      // seen has the latest picture.
      out.back().picture = items[i].picture;
      continue;
    }
    kept = i;
    out.push_back(items[i]);
  }
  Renumber(out);
  return out;
}

namespace {

// Adapts a plain comparison function to positions. It owns neither the function nor the keys, so
// both must outlive it, and Compare needs a Prepare first because the key pointer starts as null.
class CompareCollation final : public KeyCollation {
 public:
  explicit CompareCollation(const KeyCompare& compare) : compare_(compare) {}
  void Prepare(const std::vector<std::string>& keys) override { keys_ = &keys; }
  int Compare(std::size_t a, std::size_t b) const override {
    return compare_((*keys_)[a], (*keys_)[b]);
  }

 private:
  const KeyCompare& compare_;
  const std::vector<std::string>* keys_ = nullptr;
};

}  // namespace

std::vector<ListItem> SortItems(const std::vector<ListItem>& items, SortKind kind,
                                const KeyCompare& compare) {
  CompareCollation collation(compare);
  return SortItems(items, kind, collation);
}

std::vector<ListItem> FilterByDialect(const std::vector<ListItem>& items, DialectFilter filter) {
  const Field flag = FlagOf(filter);
  return KeepIf(items, [&](const ListItem& item) { return FlagSet(item.text, flag); });
}

std::vector<ListItem> KeepMarked(const std::vector<ListItem>& items) {
  return KeepIf(items, [](const ListItem& item) { return item.picture != Picture::None; });
}

void Renumber(std::vector<ListItem>& items) {
  std::uint64_t n = 0;
  for (ListItem& item : items) PutField(item.text, list_entry::Sequence, SequenceNumberText(++n));
}

void RecaseSubjects(std::vector<ListItem>& items, bool on) {
  const auto first = static_cast<std::size_t>(list_entry::Subject.offset());
  const auto end = static_cast<std::size_t>(list_entry::Subject.end());
  for (ListItem& item : items) {
    std::string& t = item.text;
    // Either setting overwrites the letter case, so neither brings back the text as loaded: "Sort
    // ROUTINE" becomes "Sort routine" when on and "SORT ROUTINE" when off.
    for (std::size_t i = first; i < end && i < t.size(); ++i)
      t[i] = (i == first || !on) ? UpperAZ(t[i]) : LowerAZ(t[i]);
  }
}

std::optional<std::size_t> NavigationTarget(Navigation command, std::int64_t snippetIndex,
                                            std::size_t count) {
  // Must precede the clamp, whose upper bound would otherwise be -1, below its lower bound.
  if (count == 0) return std::nullopt;
  const auto last = static_cast<std::int64_t>(count) - 1;
  // With 5 entries an index of 9 counts as 4, so Next gives 0 and Previous gives 3.
  const std::int64_t from = std::clamp<std::int64_t>(snippetIndex, 0, last);
  std::int64_t target = 0;
  switch (command) {
    case Navigation::First:
      target = 0;
      break;
    case Navigation::Previous:
      target = from == 0 ? last : from - 1;
      break;
    case Navigation::Next:
      target = from == last ? 0 : from + 1;
      break;
    case Navigation::Last:
      target = last;
      break;
  }
  return static_cast<std::size_t>(target);
}

NumberConversion EntryHeaderPos(std::string_view entry) {
  const auto width = static_cast<std::size_t>(list_entry::HeaderPos.width);
  // Counted from the end of the text, not from a fixed column. A text no longer than the field is
  // converted whole, which also keeps the subtraction from wrapping.
  return ConvertNumberField(entry.size() > width ? entry.substr(entry.size() - width) : entry);
}

std::string EntryPacketName(std::string_view entry) {
  return std::string(TrimTrailingBlanks(GetField(entry, list_entry::PacketName)));
}

std::string EntryRecordNo(std::string_view entry) {
  return std::string(TrimTrailingBlanks(GetField(entry, list_entry::RecordNo)));
}

}  // namespace zup
