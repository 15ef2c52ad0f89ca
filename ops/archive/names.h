// Names for what an import stores and an export writes: extraction names that
// fit their 12-character field, packet names of at most 8 characters, and
// file names that stay inside their folder, each made unique among the names
// already given out (without regard to case, as DOS and many file systems
// compare them).
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace zup::archive {

inline constexpr std::size_t kExtractNameWidth = 12;
inline constexpr std::size_t kPacketNameWidth = 8;

// A file name as an extraction name: bytes a header or a Postit! open line
// cannot hold (below 32, the double quote, 127, 227) become '_', and so do '/'
// and '\'; leading and trailing blanks go; a name longer than 12 keeps its
// extension (up to 3 characters after the last full stop) and as much of the
// rest as fits. Never empty.
std::string ExtractNameFor(std::string_view fileName);

// A folder name as a packet name: A to Z (upper-cased), digits, '_' and '-'
// kept, anything else dropped, cut to 8. Never empty.
std::string PacketNameFor(std::string_view folderName);

// A file name that names a file right inside a folder: '/', '\', bytes below
// 32 and 127 become '_', "." and ".." and an empty name become "_".
std::string FileNameFor(std::string_view name);

// Gives out names once each: `Take` returns the name itself when it is still
// free, otherwise the name with "~2", "~3", ... in place of its last
// characters before the extension, so that it keeps `width` characters at
// most (0: any length).
class UniqueNames {
 public:
  explicit UniqueNames(std::size_t width = 0) : width_(width) {}
  std::string Take(const std::string& name);
  void Reserve(const std::string& name);
  bool Taken(const std::string& name) const;

 private:
  std::size_t width_;
  std::set<std::string> taken_;  // upper-cased
};

}  // namespace zup::archive
