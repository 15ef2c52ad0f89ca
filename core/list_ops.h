// Operations on the snippet list's entries (TSnippetListEntry, 99 characters):
// the three sorts, the dialect and new-only filters, renumbering, navigation
// targets, the "Subject case" re-casing, and reading an entry's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_item.h"
#include "core/text.h"

namespace zup {

// <0, 0, >0. The window and zup pass the platform's case-insensitive,
// locale-aware comparison; tests may pass any total order.
using KeyCompare = std::function<int(std::string_view, std::string_view)>;

enum class SortKind { Subject, Contributor, Lines };

// The sort key of an entry:
//   Subject:     columns 5 to the end;
//   Contributor: author (36-66), subject (5-35), then columns 67 to the end;
//   Lines:       the line count right-aligned in 4 blanks-first characters,
//                then columns 5 to the end.
std::string SortKey(std::string_view entry, SortKind kind);

// An ordering of sort keys that prepares each key once (a locale's collation
// key, say) so that comparing two costs little: Prepare is given every key,
// Compare then orders two of them by their positions (<0, 0, >0).
class KeyCollation {
 public:
  virtual ~KeyCollation() = default;
  virtual void Prepare(const std::vector<std::string>& keys) = 0;
  virtual int Compare(std::size_t a, std::size_t b) const = 0;
};

// The items in key order, renumbered: one stable sort. Items with equal keys
// are kept once, the earliest with the picture of the latest, as inserting
// each key by binary search and skipping one already there would give (keys
// hold the record number and header position, so distinct records never
// compare equal).
std::vector<ListItem> SortItems(const std::vector<ListItem>& items, SortKind kind,
                                KeyCollation& collation);
// The same with a plain comparison of the key texts.
std::vector<ListItem> SortItems(const std::vector<ListItem>& items, SortKind kind,
                                const KeyCompare& compare);

enum class DialectFilter { QB, QBasic, PB };

// The items whose flag column (71, 72 or 73) holds "1", in their order,
// renumbered.
std::vector<ListItem> FilterByDialect(const std::vector<ListItem>& items, DialectFilter filter);

// The items that carry a picture (marked new or special), renumbered.
std::vector<ListItem> KeepMarked(const std::vector<ListItem>& items);

// Writes the display numbers 0001, 0002, ... into columns 1-4 in list order;
// columns 5 to the end and the pictures stay as they are.
void Renumber(std::vector<ListItem>& items);

// "Subject case" applied to a loaded list in place: on, column 5 upper-cased
// and columns 6-35 lower-cased; off, columns 5-35 upper-cased. Only A to Z
// change; every other column, the picture and the order stay.
void RecaseSubjects(std::vector<ListItem>& items, bool on);

enum class Navigation { First, Previous, Next, Last };

// The position that a navigation command moves to from `snippetIndex` in a
// list of `count` entries; nullopt when the list is empty. Previous from 0
// wraps to the last entry and Next from the last wraps to the first. A
// `snippetIndex` left outside the list by a sort, filter or reload is first
// limited to the list, so the target is always an entry.
std::optional<std::size_t> NavigationTarget(Navigation command, std::int64_t snippetIndex,
                                            std::size_t count);

// The header position of an entry: its last 10 columns, trailing blanks
// removed, converted (1-based on success).
NumberConversion EntryHeaderPos(std::string_view entry);

// Columns 74-85 with trailing blanks removed: the packet file name of a
// search hit, empty for an entry of a packet's own list.
std::string EntryPacketName(std::string_view entry);

// Columns 86-89 with trailing blanks removed: the record number (ShownIndexNo).
std::string EntryRecordNo(std::string_view entry);

}  // namespace zup
