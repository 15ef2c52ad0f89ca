#include "ops/bundle/install_journal.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "core/checksum.h"
#include "core/files.h"

namespace zup {

namespace {

constexpr std::string_view kFirstLine = "zup installation journal\r\n";
constexpr std::size_t kMaxJournal = 4096;
constexpr int kDigits = 20;  // every 64-bit number fits

std::string Fixed(std::uint64_t n) {
  std::string s = std::to_string(n);
  return std::string(kDigits - s.size(), '0') + s;
}

std::string Compose(const InstallJournal& j) {
  return std::string(kFirstLine) + "bundle " + j.bundle + "\r\nnext " + Fixed(j.next) + " packet " +
         Fixed(j.packetSize) + " index " + Fixed(j.indexSize) + "\r\n";
}

// The number of `kDigits` digits after `label` at the start of `text`, which
// then moves past both.
bool TakeNumber(std::string_view& text, std::string_view label, std::uint64_t& out) {
  if (text.substr(0, label.size()) != label || text.size() < label.size() + kDigits) return false;
  const char* from = text.data() + label.size();
  const auto [end, ec] = std::from_chars(from, from + kDigits, out);
  if (ec != std::errc() || end != from + kDigits) return false;
  text.remove_prefix(label.size() + kDigits);
  return true;
}

}  // namespace

std::string InstallJournalPath(const std::string& targetFolder, const std::string& bundlePath) {
  return JoinPath(targetFolder, "." + FileNamePart(bundlePath) + ".install");
}

std::string BundleIdentity(std::uint64_t bundleSize, const BundleTable& table,
                           std::string_view entries) {
  // Not a guard against a bundle made to collide. Each line's length goes
  // in too, so that bytes moved from one line to the next make another sum.
  StreamChecksum sum;
  for (const UpdateEntry& e : table.entries) {
    sum.Add(e.text);
    sum.Add(std::to_string(e.text.size()) + "\n");
  }
  sum.Add(entries);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum.Value()));
  return std::to_string(bundleSize) + "-" + hex;
}

std::optional<InstallJournal> ReadInstallJournal(const std::string& path) {
  const std::optional<std::uint64_t> size = FileSize(path);
  if (!size || *size > kMaxJournal) return std::nullopt;
  Result<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  std::string_view t = *bytes;
  if (t.substr(0, kFirstLine.size()) != kFirstLine) return std::nullopt;
  t.remove_prefix(kFirstLine.size());
  constexpr std::string_view kBundle = "bundle ";
  const std::size_t eol = t.find("\r\n");
  if (t.substr(0, kBundle.size()) != kBundle || eol == std::string_view::npos) return std::nullopt;
  InstallJournal j;
  j.bundle.assign(t.substr(kBundle.size(), eol - kBundle.size()));
  t.remove_prefix(eol + 2);
  if (!TakeNumber(t, "next ", j.next) || !TakeNumber(t, " packet ", j.packetSize) ||
      !TakeNumber(t, " index ", j.indexSize) || t != "\r\n")
    return std::nullopt;
  return j;
}

InstallJournalFile::~InstallJournalFile() {
  if (file_) std::fclose(file_);
}

Status InstallJournalFile::Write(const InstallJournal& state) {
  const std::string text = Compose(state);
  if (!file_) {
    // A journal of this bundle left by an earlier try has this very length
    // and is written over in place, never cut first: until the first write
    // is complete it still says where that try stood. Anything else there
    // is replaced.
    if (FileSize(path_) == text.size()) file_ = std::fopen(path_.c_str(), "r+b");
    if (!file_) file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) return FileFailure(path_, "open " + path_, errno);
  }
  if (std::fseek(file_, 0, SEEK_SET) != 0 ||
      std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
    return FileFailure(path_, "write " + path_, errno ? errno : EIO);
  return Ok();
}

Status InstallJournalFile::Remove() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (std::remove(path_.c_str()) != 0 && errno != ENOENT)
    return FileFailure(path_, "delete " + path_, errno);
  return Ok();
}

}  // namespace zup
