#include "core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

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
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) return i - 1;
  return std::string_view::npos;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (!IsSeparator(out.back())) out += static_cast<char>(fs::path::preferred_separator);
  out += name;
  return out;
}

std::string WithTrailingSeparator(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || !IsSeparator(out.back()))
    out += static_cast<char>(fs::path::preferred_separator);
  return out;
}

std::string FileNamePart(std::string_view path) {
  const std::size_t s = LastSeparator(path);
  return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

std::string FolderPart(std::string_view path) {
  const std::size_t s = LastSeparator(path);
  if (s == std::string_view::npos) return {};
  return std::string(path.substr(0, s == 0 ? 1 : s));
}

bool IsAbsolutePath(std::string_view path) {
  return fs::path(std::string(path)).is_absolute() || (!path.empty() && IsSeparator(path[0]));
}

std::string FindNameInFolder(std::string_view folder, std::string_view name) {
  if (name.empty()) return {};
  const std::string dir = folder.empty() ? std::string(".") : std::string(folder);
  std::error_code ec;
  if (fs::exists(fs::path(JoinPath(dir, name)), ec)) return std::string(name);
  std::string best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsIgnoreCaseAZ(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best;
}

std::string ResolveInFolder(std::string_view folder, std::string_view name) {
  const std::string found = FindNameInFolder(folder, name);
  return JoinPath(folder, found.empty() ? name : std::string_view(found));
}

std::string ResolvePath(std::string_view path, std::string_view base) {
  std::string full =
      (IsAbsolutePath(path) || base.empty()) ? std::string(path) : JoinPath(base, path);
  const std::size_t s = LastSeparator(full);
  if (s == std::string_view::npos) return ResolveInFolder("", full);
  const std::string folder = full.substr(0, s == 0 ? 1 : s);
  const std::string name = full.substr(s + 1);
  const std::string found = FindNameInFolder(folder, name);
  if (found.empty() || found == name) return full;
  return full.substr(0, s + 1) + found;
}

std::string IndexPathOf(std::string_view packetPath) {
  const std::size_t keep = packetPath.size() >= 4 ? packetPath.size() - 4 : 0;
  return std::string(packetPath.substr(0, keep)) + ".idx";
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
  BufferedReader in;
  if (!in.Open(path)) return std::nullopt;
  std::string out;
  if (auto n = FileSize(path)) out.reserve(static_cast<std::size_t>(*n));
  while (in.Read(out, 1 << 20) > 0) {
  }
  if (in.failed()) return std::nullopt;
  return out;
}

std::string FileErrorText(const std::string& path, int err) {
  return "Cannot access file \"" + path + "\". " + std::strerror(err) + ".";
}

// RandomAccessFile

RandomAccessFile::~RandomAccessFile() {
  Close();
}

bool RandomAccessFile::Open(const std::string& path) {
  Close();
  if (IsDirectory(path)) return false;
  f_ = std::fopen(path.c_str(), "rb");
  if (f_) std::setvbuf(f_, nullptr, _IONBF, 0);
  return f_ != nullptr;
}

void RandomAccessFile::Close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  cache_.clear();
}

std::optional<std::string> RandomAccessFile::ReadAt(std::uint64_t position, std::size_t count) {
  if (!f_) return std::nullopt;
  if (window_ > 0 && position >= cacheStart_ && position - cacheStart_ <= cache_.size() &&
      cache_.size() - (position - cacheStart_) >= count)
    return cache_.substr(static_cast<std::size_t>(position - cacheStart_), count);
  if (position > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return std::nullopt;
  if (std::fseek(f_, static_cast<long>(position), SEEK_SET) != 0) return std::nullopt;
  const std::size_t want = std::max(count, window_);
  std::string out(want, '\0');
  const std::size_t n = std::fread(out.data(), 1, want, f_);
  if (n < want && std::ferror(f_)) return std::nullopt;
  out.resize(n);
  if (window_ > 0) {
    cache_ = out;
    cacheStart_ = position;
    out.resize(std::min(n, count));
  }
  return out;
}

std::optional<std::uint64_t> RandomAccessFile::Size() {
  if (!f_) return std::nullopt;
  if (std::fseek(f_, 0, SEEK_END) != 0) return std::nullopt;
  const long n = std::ftell(f_);
  if (n < 0) return std::nullopt;
  return static_cast<std::uint64_t>(n);
}

// BufferedReader

BufferedReader::BufferedReader(std::size_t bufferSize) : buf_(bufferSize) {}
BufferedReader::~BufferedReader() {
  Close();
}

bool BufferedReader::Open(const std::string& path) {
  Close();
  failed_ = false;
  pos_ = len_ = 0;
  if (IsDirectory(path)) return false;
  f_ = std::fopen(path.c_str(), "rb");
  if (f_) std::setvbuf(f_, nullptr, _IONBF, 0);
  return f_ != nullptr;
}

bool BufferedReader::Seek(std::uint64_t position) {
  if (!f_) return false;
  pos_ = len_ = 0;
  if (position > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return false;
  return std::fseek(f_, static_cast<long>(position), SEEK_SET) == 0;
}

void BufferedReader::Close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  pos_ = len_ = 0;
}

bool BufferedReader::Fill() {
  if (!f_) return false;
  pos_ = 0;
  len_ = std::fread(buf_.data(), 1, buf_.size(), f_);
  if (len_ == 0 && std::ferror(f_)) failed_ = true;
  return len_ > 0;
}

std::size_t BufferedReader::Read(std::string& out, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    if (pos_ == len_ && !Fill()) break;
    const std::size_t take = std::min(count - total, len_ - pos_);
    out.append(buf_.data() + pos_, take);
    pos_ += take;
    total += take;
  }
  return total;
}

std::string_view BufferedReader::Available() {
  if (pos_ == len_ && !Fill()) return {};
  return std::string_view(buf_.data() + pos_, len_ - pos_);
}

int BufferedReader::Peek() {
  if (pos_ == len_ && !Fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_]);
}

}  // namespace zup
