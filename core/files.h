// File access for the packet library: bare-name resolution without regard to
// case, packet-related paths, whole-file and positioned reads, atomic writes.
#pragma once

#include <cstdint>
#include <cstdio>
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

// Resolves a path: relative paths are taken from `base`, then the last
// component is resolved in its folder as ResolveInFolder does.
std::string ResolvePath(std::string_view path, std::string_view base);

// The index path of a packet path: the path less its last 4 characters plus
// ".idx" (not resolved; use ResolvePath to open it).
std::string IndexPathOf(std::string_view packetPath);

inline constexpr std::string_view kSearchResultName = "searched";
inline constexpr std::string_view kViewTempName = "zuptemp.$$$";
inline constexpr std::string_view kSearchSource = "searched";

// HomeDir + "searched"; HomeDir ends with a separator.
std::string SearchResultPathOf(std::string_view homeDir);
std::string ViewTempPathOf(std::string_view homeDir);

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
std::optional<std::uint64_t> FileSize(const std::string& path);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// The platform's words for the last failed file operation on `path`.
std::string FileErrorText(const std::string& path, int err);

// A read-only file for positioned reads. Without a window every positioned
// read is one seek and one read of just the bytes asked for. With a window,
// a read fetches that many bytes from its position and later reads inside
// them are served from memory: reads at rising positions, such as the
// headers of a packet in index order, then cost one system call per window.
class RandomAccessFile {
 public:
  explicit RandomAccessFile(std::size_t window = 0) : window_(window) {}
  ~RandomAccessFile();
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;

  bool Open(const std::string& path);
  bool is_open() const { return f_ != nullptr; }
  void Close();
  // Reads up to `count` bytes at a 0-based position; the bytes read, which are
  // fewer at the end of the file. nullopt when positioning or reading fails.
  std::optional<std::string> ReadAt(std::uint64_t position, std::size_t count);
  std::optional<std::uint64_t> Size();

 private:
  std::FILE* f_ = nullptr;
  std::size_t window_ = 0;
  std::string cache_;
  std::uint64_t cacheStart_ = 0;
};

// A sequential reader through a large buffer: one system call per buffer, not
// per record.
class BufferedReader {
 public:
  explicit BufferedReader(std::size_t bufferSize = 1 << 16);
  ~BufferedReader();
  BufferedReader(const BufferedReader&) = delete;
  BufferedReader& operator=(const BufferedReader&) = delete;

  bool Open(const std::string& path);
  // Starts reading at a 0-based position of an open file.
  bool Seek(std::uint64_t position);
  bool is_open() const { return f_ != nullptr; }
  void Close();
  // Up to `count` further bytes appended to `out`; the number read (0 at the
  // end of the file or on an error; see failed()).
  std::size_t Read(std::string& out, std::size_t count);
  // The next byte without consuming it, or -1 at the end.
  int Peek();
  // The bytes buffered so far, refilled when none are left; empty at the end.
  std::string_view Available();
  // Drops `n` bytes of what Available() returned.
  void Consume(std::size_t n) { pos_ += n; }
  bool failed() const { return failed_; }

 private:
  bool Fill();
  std::FILE* f_ = nullptr;
  std::vector<char> buf_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool failed_ = false;
};

}  // namespace zup
