// What the tests of files planted beside a packet share (the leftovers of
// changes, hostile files): the packet they are planted beside, its bundle as
// zup makes it, and a folder's snapshot that shows whether a command changed
// anything.
#pragma once

#include <string>
#include <vector>

#include "support/fixtures.h"

namespace zuptest {

// Two plain snippets; the first one is the one the commands name.
std::vector<fixture::Snip> TwoSnippets();

struct Bundle {
  std::string cde, upd;
};

// The bundle INBOX of a packet of TwoSnippets named `packet`, made once by
// zup itself.
const Bundle& BundleOf(const std::string& packet);

// What a folder holds, entry by entry: name, type, inode, size, time of the
// last change and a link's target. A command that must leave the folder as
// it was leaves this the same: nothing replaced, created or deleted.
std::string FolderSnapshot(const std::string& folder);

}  // namespace zuptest
