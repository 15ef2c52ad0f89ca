// File access for the packet library: bare-name resolution without regard to
// case, packet-related paths, whole-file and positioned reads, atomic writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace zup {

// Joins a folder and a name with the platform's separator unless the folder
// already ends with one.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder with a trailing separator (HomeDir's form).
std::string WithTrailingSeparator(std::string_view folder);

// The file-name part of a path (after the last separator).
std::string FileNamePart(std::string_view path);

// The folder part of a path ("" when it has none).
std::string FolderPart(std::string_view path);

bool IsAbsolutePath(std::string_view path);

// The name of an entry of `folder` equal to `name` without regard to the case
// of A to Z; an exact match wins. Empty when none exists.
std::string FindNameInFolder(std::string_view folder, std::string_view name);

// Resolves a bare name in a folder: the path of the existing entry that matches
// without regard to case, or folder + name when there is none (so that the
// caller's open fails and reports the name it was given). Every opener goes
// through this.
std::string ResolveInFolder(std::string_view folder, std::string_view name);

// The names of a folder read once, for many lookups in it without regard to
// case (a search resolves two names per packet): the same answers as
// FindNameInFolder and ResolveInFolder while the folder does not change.
class FolderNames {
 public:
  explicit FolderNames(std::string folder);
  std::string Find(std::string_view name) const;
  std::string Resolve(std::string_view name) const;

 private:
  std::string folder_;
  std::vector<std::pair<std::string, std::string>> names_;  // {folded, as on disk}, sorted
};

// Resolves a path: relative paths are taken from `base`, then the last
// component is resolved in its folder as ResolveInFolder does.
std::string ResolvePath(std::string_view path, std::string_view base);

// The index path of a packet path: the path less its last 4 characters plus
// ".idx" (not resolved; use ResolvePath to open it). This is the one rule for
// finding a packet's index; messages name the index this way.
std::string IndexPathOf(std::string_view packetPath);

// The index path for writing: the existing index whatever its case, or for a
// new one the packet's path with its extension replaced by "IDX" in the case
// of the packet's own extension (MOUSE.ZUP -> MOUSE.IDX, mouse.zup ->
// mouse.idx).
std::string IndexPathForWriting(std::string_view packetPath);

inline constexpr std::string_view kSearchResultName = "searched";
inline constexpr std::string_view kViewTempName = "zuptemp.$$$";
inline constexpr std::string_view kSearchSource = "searched";

// HomeDir + "searched"; HomeDir ends with a separator.
std::string SearchResultPathOf(std::string_view homeDir);
std::string ViewTempPathOf(std::string_view homeDir);

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
std::optional<std::uint64_t> FileSize(const std::string& path);

// Reads a whole regular file; a failure naming the file and the cause when
// it cannot be opened or read.
Result<std::string> ReadWholeFile(const std::string& path);

// The platform's words for the last failed file operation on `path`.
std::string FileErrorText(const std::string& path, int err);
// A failed file operation: those words as the message; `what` (the
// operation and the file, "write /a/B.ZUP") and the system's reason as the
// detail.
Failure FileFailure(const std::string& path, const std::string& what, int err);

}  // namespace zup
