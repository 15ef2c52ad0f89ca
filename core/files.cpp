#include "core/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "core/byte_source.h"
#include "core/text.h"

namespace fs = std::filesystem;

namespace zup {

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

std::size_t LastSeparator(std::string_view path) {
  // The counter runs one ahead of the index it tests, so it stops at 0 without wrapping, and an
  // empty path falls through to npos.
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) return i - 1;
  return std::string_view::npos;
}

// The length of the folder before the separator at `s`: a root keeps it.
std::size_t FolderLength(std::string_view path, std::size_t s) {
#ifdef _WIN32
  // "C:\" is the drive's root; "C:" alone its current folder.
  if (s == 2 && path[1] == ':') return 3;
#else
  static_cast<void>(path);
#endif
  return s == 0 ? 1 : s;
}

// The separator to add after `folder`.
char SeparatorAfter(std::string_view folder) {
#ifdef _WIN32
  // The one the folder is written with, so that a path keeps one kind.
  const std::size_t s = LastSeparator(folder);
  return s == std::string_view::npos ? '\\' : folder[s];
#else
  static_cast<void>(folder);
  return static_cast<char>(fs::path::preferred_separator);
#endif
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (!IsSeparator(out.back())) out += SeparatorAfter(folder);
  out += name;
  return out;
}

std::string WithTrailingSeparator(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || !IsSeparator(out.back())) out += SeparatorAfter(folder);
  return out;
}

std::string FileNamePart(std::string_view path) {
  const std::size_t s = LastSeparator(path);
  return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

std::string FolderPart(std::string_view path) {
  const std::size_t s = LastSeparator(path);
  if (s == std::string_view::npos) return {};
  return std::string(path.substr(0, FolderLength(path, s)));
}

bool IsAbsolutePath(std::string_view path) {
  // A leading separator counts as absolute even on Windows, where a path without a drive otherwise
  // does not, so ResolvePath puts no base before it.
  return fs::path(std::string(path)).is_absolute() || (!path.empty() && IsSeparator(path[0]));
}

namespace {

// The listings of the folders looked in last, so that a lookup that misses
// (a name in another case, or none at all: once per search hit) does not
// read the folder again. A listing serves while the folder's modification
// time is what it was, and only when that time lay well before the listing
// was read: a change within the same tick of a coarse clock would otherwise
// go unseen.
class ListingCache {
 public:
  std::string Find(const std::string& folder, std::string_view name) {
    std::error_code ec;
    const fs::file_time_type mtime = fs::last_write_time(folder, ec);
    // Keyed by the absolute path: "." names another folder after a change
    // of the current one.
    const std::string dir = ec ? std::string() : fs::absolute(folder, ec).string();
    // When the time or the absolute path can't be had, the folder is read for this one call and
    // nothing is cached.
    if (ec || dir.empty()) return FolderNames(folder).Find(name);
    // Held through the folder read too, because e and slot refer into entries_. The name is
    // returned as a copy, so it stays valid after the unlock.
    const std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& e : entries_) {
      if (e.dir != dir) continue;
      // A folder changed at second 10 and listed at 11 is read again, since 10 + 2 >= 11; listed
      // at 13, it is served until its time changes.
      if (e.mtime != mtime || e.mtime + kTick >= e.listedAt) e = Read(dir, mtime);
      e.used = ++clock_;
      return e.names.Find(name);
    }
    Entry* slot = nullptr;
    if (entries_.size() < kFolders) {
      slot = &entries_.emplace_back(Read(dir, mtime));
    } else {
      // With all 8 slots taken, the folder with the smallest stamp, the one looked up longest ago,
      // gives way.
      slot = &*std::min_element(entries_.begin(), entries_.end(),
                                [](const Entry& a, const Entry& b) { return a.used < b.used; });
      *slot = Read(dir, mtime);
    }
    slot->used = ++clock_;
    return slot->names.Find(name);
  }

 private:
  static constexpr std::size_t kFolders = 8;
  static constexpr std::chrono::seconds kTick{2};
  struct Entry {
    std::string dir;
    fs::file_time_type mtime;
    fs::file_time_type listedAt;
    FolderNames names;
    std::uint64_t used = 0;
  };
  static Entry Read(const std::string& dir, fs::file_time_type mtime) {
    // Taken before the folder is read, so listedAt can't be later than the start of the listing it
    // dates.
    const fs::file_time_type now = fs::file_time_type::clock::now();
    return Entry{dir, mtime, now, FolderNames(dir), 0};
  }
  std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t clock_ = 0;
};

ListingCache& Listings() {
  static ListingCache cache;
  return cache;
}

}  // namespace

std::string FindNameInFolder(std::string_view folder, std::string_view name) {
  if (name.empty()) return {};
  const std::string dir = folder.empty() ? std::string(".") : std::string(folder);
#ifdef _WIN32
  // The system matches names without regard to case and tells the name as
  // stored: a file written back under the name asked for would take its case.
  if (name.find_first_of("*?/\\") == std::string_view::npos) {
    WIN32_FIND_DATAA found;
    const HANDLE h = ::FindFirstFileA(JoinPath(dir, name).c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      ::FindClose(h);
      return found.cFileName;
    }
    return Listings().Find(dir, name);  // a folder that tells case apart
  }
#endif
  std::error_code ec;
  if (fs::exists(fs::path(JoinPath(dir, name)), ec)) return std::string(name);
  return Listings().Find(dir, name);
}

std::string ResolveInFolder(std::string_view folder, std::string_view name) {
  const std::string found = FindNameInFolder(folder, name);
  return JoinPath(folder, found.empty() ? name : std::string_view(found));
}

FolderNames::FolderNames(std::string folder) : folder_(std::move(folder)) {
  std::error_code ec;
  const std::string dir = folder_.empty() ? std::string(".") : folder_;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    names_.emplace_back(LowerAZ(entry), std::move(entry));
  }
  // Find's binary search needs this order. With A.ZUP and a.zup on disk, both folded to a.zup, a
  // search for A.zup returns A.ZUP, the lesser by bytes.
  std::sort(names_.begin(), names_.end());
}

std::string FolderNames::Find(std::string_view name) const {
  if (name.empty()) return {};
  const std::string folded = LowerAZ(name);
  auto it = std::lower_bound(names_.begin(), names_.end(), folded,
                             [](const auto& e, const std::string& f) { return e.first < f; });
  const auto first = it;
  for (; it != names_.end() && it->first == folded; ++it)
    if (it->second == name) return it->second;
  // Within one folded name the entries are sorted: the first is the least.
  return first != names_.end() && first->first == folded ? first->second : std::string();
}

std::string FolderNames::Resolve(std::string_view name) const {
  const std::string found = Find(name);
  return JoinPath(folder_, found.empty() ? name : std::string_view(found));
}

std::string ResolvePath(std::string_view path, std::string_view base) {
  std::string full =
      (IsAbsolutePath(path) || base.empty()) ? std::string(path) : JoinPath(base, path);
  const std::size_t s = LastSeparator(full);
  if (s == std::string_view::npos) return ResolveInFolder("", full);
  const std::string folder = full.substr(0, FolderLength(full, s));
  const std::string name = full.substr(s + 1);
  const std::string found = FindNameInFolder(folder, name);
  if (found.empty() || found == name) return full;
  return full.substr(0, s + 1) + found;
}

std::string IndexPathOf(std::string_view packetPath) {
  // The last 4 characters go whatever they are: /p/MOUSE.ZUP gives /p/MOUSE.idx, and a path
  // shorter than 4 gives just .idx.
  const std::size_t keep = packetPath.size() >= 4 ? packetPath.size() - 4 : 0;
  return std::string(packetPath.substr(0, keep)) + ".idx";
}

std::string IndexPathForWriting(std::string_view packetPath) {
  const std::string nominal = IndexPathOf(packetPath);
  const std::string resolved = ResolvePath(nominal, "");
  if (FileExists(resolved)) return resolved;
  const std::string_view ext =
      packetPath.substr(packetPath.size() >= 3 ? packetPath.size() - 3 : 0);
  // True when the extension has no letter a to z, so a mixed Zup counts as lower case and
  // Mouse.Zup gets Mouse.idx.
  const bool upper = UpperAZ(ext) == ext;
  return nominal.substr(0, nominal.size() - 3) + (upper ? "IDX" : "idx");
}

std::string SearchResultPathOf(std::string_view homeDir) {
  return std::string(homeDir) + std::string(kSearchResultName);
}

std::string ViewTempPathOf(std::string_view homeDir) {
  return std::string(homeDir) + std::string(kViewTempName);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  std::error_code ec;
  const auto n = fs::file_size(fs::path(path), ec);
  if (ec) return std::nullopt;
  return static_cast<std::uint64_t>(n);
}

Result<std::string> ReadWholeFile(const std::string& path) {
  Result<std::unique_ptr<ByteSource>> source = OpenFileSource(path);
  if (!source) return source.failure();
  ByteSource& in = **source;
  if (const std::string_view* whole = in.Whole()) {
    std::string out(*whole);
    if (Status s = in.Unchanged(); !s) return s.failure();
    return out;
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(in.Size()));
  for (std::uint64_t at = 0;;) {
    Result<std::string_view> got = in.View(at, 1 << 20);
    if (!got) return got.failure();
    if (got->empty()) break;
    out.append(*got);
    at += got->size();
  }
  return out;
}

std::string FileErrorText(const std::string& path, int err) {
  return "Cannot access file \"" + path + "\". " + std::strerror(err) + ".";
}

Failure FileFailure(const std::string& path, const std::string& what, int err) {
  Failure f{MessageKind::Error, FileErrorText(path, err), what + ": " + std::strerror(err),
            FailureCause::Other, path};
  f.reason = std::strerror(err);
  return f;
}

}  // namespace zup
