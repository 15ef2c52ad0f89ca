// Loading a packet's index, or the search-result file, into snippet-list
// entries (TSnippetListEntry, 99 characters each).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/list_item.h"

namespace zup {

struct LoadOptions {
  bool extras = true;   // read each header for the dialect flags
  bool recase = true;   // "Subject case"
  bool showAll = true;  // false: only snippets marked new or special
};

struct LoadContext {
  std::string homeDir;        // holds "searched"; ends with a separator
  std::string currentFolder;  // where bare packet names are looked up
  std::string contact;
};

struct LoadResult {
  std::vector<ListItem> items;
  // True when the whole file was read; the window then enables its sort and
  // find buttons and sets the new/all toggles by the show-all flag.
  bool completed = false;
  std::optional<Failure> failure;
};

// `source` is a packet file path (relative paths are taken from the current
// folder) or exactly "searched" for the search results in HomeDir.
LoadResult LoadSnippetList(std::string_view source, const LoadOptions& options,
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

// The number of entries of a packet's index (its size / 78), or nullopt when
// the index cannot be opened.
std::optional<std::uint64_t> SnippetCountOf(const std::string& packetPath,
                                            const std::string& currentFolder);
// "N Snippets"
std::string SnippetCountText(std::uint64_t count);

}  // namespace zup
