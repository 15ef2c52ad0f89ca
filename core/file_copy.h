// Copying a range of one file into another without passing the bytes
// through the program where the system can (copy_file_range), in large
// blocks otherwise. Bundles move hundreds of megabytes this way.
#pragma once

#include <cstdint>
#include <string>

#include "core/failure.h"

namespace zup {

// A range of bytes of a file.
struct FileRange {
  std::string path;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  // The file as opened already, kept open by the caller; -1: opened by path.
  int fd = -1;
};

// Opens `path` for copies of its ranges: a descriptor, or -1 with errno set.
int OpenForCopy(const std::string& path);

// Whether a writer waits until its bytes are on the disk before it makes
// them the truth. Without it the order of writes and renames still holds
// against a failed write or a killed process; only a power loss can lose
// what the system had not yet written.
enum class DiskSync { Wait, Leave };

// Copies `range` to the current position of the open descriptor `outFd`
// (named `outPath` in messages). A source shorter than the range is a
// failure naming it.
Status CopyRangeTo(const FileRange& range, int outFd, const std::string& outPath);

}  // namespace zup
