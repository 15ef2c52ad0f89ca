// Loading a packet's index, or the search-result file, into snippet-list
// entries (TSnippetListEntry, 99 characters each).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/failure.h"
#include "core/list_item.h"
#include "core/messages.h"

namespace zup {

struct LoadOptions {
  bool extras = true;   // read each header for the dialect flags
  bool recase = true;   // "Subject case"
  bool showAll = true;  // false: only snippets marked new or special
};

struct LoadContext {
  std::string homeDir;        // holds "searched"; ends with a separator
  std::string currentFolder;  // where bare packet names are looked up
  Contact contact;
};

// How a load ended. `completed` is true when the whole file was read; the
// window then enables its sort and find buttons and sets the new/all toggles
// by the show-all flag. The items handed over before a failure stay listed.
struct LoadStatus {
  bool completed = false;
  std::optional<Failure> failure;
};

struct LoadResult {
  std::vector<ListItem> items;
  bool completed = false;
  std::optional<Failure> failure;
};

// A sink keeps an item by moving it away; what it leaves is composed over.
using ItemSink = std::function<void(ListItem&& item)>;

// Opens the packet a search hit names (its bare file name, trailing blanks
// removed).
using PacketOpener = std::function<Result<std::unique_ptr<ByteSource>>(std::string_view name)>;

// The records to load: a packet's index with the packet beside it, or the
// search-result file, whose hits open their own packets when Extras is on.
struct LoadInput {
  ByteSource& records;
  bool searchHits = false;
  ByteSource* packet = nullptr;  // index mode; read only when Extras is on
  PacketOpener openHitPacket;    // search mode with Extras
};

// Reads the records in file order and hands each listed item to `onItem` as
// soon as it is composed, so that a list of any length is streamed. A read
// error of either file ends the load with a failure naming the file.
LoadStatus LoadRecords(const LoadInput& input, const LoadOptions& options, const ItemSink& onItem);

// `source` is a packet file path (relative paths are taken from the current
// folder) or exactly "searched" for the search results in HomeDir. Opens the
// files and delegates to LoadRecords.
LoadStatus LoadSnippetList(std::string_view source, const LoadOptions& options,
                           const LoadContext& context, const ItemSink& onItem);
LoadResult LoadSnippetList(std::string_view source, const LoadOptions& options,
                           const LoadContext& context);

// One record of a list's file, found by its 1-based number without reading
// the records before it (beyond a scan for the bytes that cut records
// short): what `zup show` and `zup postit` need of entry N. The files are
// opened, and refused, as LoadSnippetList opens them.
struct ListRecord {
  std::string headerPos;   // the HeaderPos field as stored
  std::string packetName;  // a search hit's packet, trailing blanks removed
};
struct RecordLookup {
  std::optional<ListRecord> record;  // none when the file holds fewer records
  std::uint64_t count = 0;           // the number of records, when none was found
};
Result<RecordLookup> FindListRecord(std::string_view source, std::uint64_t number,
                                    const LoadContext& context);

// Composes one list entry. `recordNo` and `sequence` are 1-based.
struct EntryParts {
  std::string_view subject;
  std::string_view author;
  std::string_view lineCount;
  char flags[3] = {'0', '0', '0'};
  std::string_view packetName;  // 12 columns; blank for a packet's own list
  std::uint64_t recordNo = 0;
  std::string_view headerPos;
};
std::string ComposeListEntry(std::uint64_t sequence, const EntryParts& parts, bool recase);
// The same into `out`, whose room is used again.
void ComposeListEntry(std::uint64_t sequence, const EntryParts& parts, bool recase,
                      std::string& out);

// The number of entries of a packet's index (its size / 78), or nullopt when
// the index cannot be opened.
std::optional<std::uint64_t> SnippetCountOf(const std::string& packetPath,
                                            const std::string& currentFolder);
// "N Snippets"
std::string SnippetCountText(std::uint64_t count);

}  // namespace zup
