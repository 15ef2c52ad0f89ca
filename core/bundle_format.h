// The distribution bundle (.CDE) and its update file (.UPD). A bundle is the
// listed packets' files one after another (region A) followed by their index
// files in the same order (region B); the update file has one TUpdateEntry
// line per packet, ended by CR LF, that says how long each piece is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/failure.h"
#include "core/records.h"

namespace zup {

inline constexpr std::string_view kUpdateExtension = ".UPD";
inline constexpr std::string_view kBundleFileExtension = ".CDE";

// TUpdateEntry as written: name, count and size; the size runs to the end of
// the line.
namespace update_entry {
inline constexpr Field Name{"packet name", 1, 15};
inline constexpr Field Count{"snippet count", 16, 14};
inline constexpr Field Size{"packet size", 30, 10};
inline constexpr Field kFields[] = {Name, Count, Size};
static_assert(TilesRecord(kFields, 39));

// The columns an installation reads: narrower than what is written, so
// creation refuses what would not read back.
inline constexpr Field ReadName{"packet name", 1, 13};
inline constexpr Field ReadCount{"snippet count", 16, 5};
inline constexpr Field ReadSize{"packet size", 30, 10};
static_assert(ReadName.end() <= Name.end() && ReadCount.offset() == Count.offset() &&
              ReadCount.end() <= Count.end() && ReadSize.offset() == Size.offset());

inline constexpr std::size_t kMaxEntries = 100;
inline constexpr std::uint64_t kMaxCount = 99999;
inline constexpr std::uint64_t kMaxSize = 9999999999ULL;  // 10 digits
}  // namespace update_entry

// The packet name a packet file gives its update line: the file name less its
// last four characters (the extension).
std::string UpdateNameOf(std::string_view packetFileName);

// One update line with its CR LF, or a failure naming the packet and the
// field when the installation could not read it back: a name longer than 13
// characters or one that is no bare file name, a count above 99999, a size
// of more than 10 digits.
Result<std::string> ComposeUpdateLine(std::string_view packetFileName, std::uint64_t count,
                                      std::uint64_t size);

// True for a name that stays inside the folder it is joined to: not empty,
// not "." or "..", no separator or drive colon, no control byte.
bool IsBareFileName(std::string_view name);

// One packet of a bundle as its update line describes it, with where its
// pieces lie in the bundle.
struct UpdateEntry {
  int line = 0;                 // 1-based line of the update file
  std::string text;             // the line as read, without its line end
  std::string name;             // columns 1-13, trailing blanks removed
  std::uint64_t count = 0;      // columns 16-20
  std::uint64_t size = 0;       // columns 30-39
  std::uint64_t packetPos = 0;  // 0-based start of its packet bytes
  std::uint64_t indexPos = 0;   // 0-based start of its index entries
};

struct BundleTable {
  std::vector<UpdateEntry> entries;
  std::uint64_t indexStart = 0;  // where region B begins
  std::uint64_t end = 0;         // the first byte past region B
};

// Reads an update file for a bundle of `bundleSize` bytes and checks every
// line before anything is installed: at most 100 lines, names that are bare
// file names, counts and sizes that are numbers, and pieces that lie inside
// the bundle. A failure's message names the file (`updateName`, as shown to
// the user) and the line.
Result<BundleTable> ReadUpdateFile(std::string_view bytes, std::uint64_t bundleSize,
                                   std::string_view updateName);
Result<BundleTable> ReadUpdateFile(ByteSource& source, std::uint64_t bundleSize,
                                   std::string_view updateName);

}  // namespace zup
