#include "core/packet_journal.h"

#include <cerrno>
#include <charconv>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/byte_source.h"
#include "core/checksum.h"
#include "core/file_handle.h"
#include "core/files.h"
#include "core/text.h"

namespace zup::journal {

namespace {

constexpr std::string_view kMagic = "zup packet journal 1\n";
constexpr std::size_t kBlock = 1 << 20;

std::string Hex(std::uint64_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, n >>= 4) s[static_cast<std::size_t>(i)] = kDigits[n & 15];
  return s;
}

// Reads what Compose wrote, field by field; any surprise ends it.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool Take(std::string_view literal) {
    if (text_.substr(0, literal.size()) != literal) return false;
    text_.remove_prefix(literal.size());
    return true;
  }
  bool Number(std::uint64_t& out) {
    if (text_.size() < 16) return false;
    const auto [end, ec] = std::from_chars(text_.data(), text_.data() + 16, out, 16);
    if (ec != std::errc() || end != text_.data() + 16) return false;
    text_.remove_prefix(16);
    return true;
  }
  bool Line(std::string& out) {
    const auto nl = text_.find('\n');
    if (nl == std::string_view::npos || nl > 255) return false;
    out.assign(text_.substr(0, nl));
    text_.remove_prefix(nl + 1);
    return true;
  }
  bool Bytes(std::uint64_t n, std::string& out) {
    if (text_.size() < n) return false;
    out.assign(text_.substr(0, static_cast<std::size_t>(n)));
    text_.remove_prefix(static_cast<std::size_t>(n));
    return true;
  }
  std::string_view rest() const { return text_; }

 private:
  std::string_view text_;
};

bool TakeMark(Cursor& c, FileMark& m) {
  std::uint64_t exists = 0;
  if (!c.Take(" ") || !c.Number(exists) || exists > 1 || !c.Take(" ") || !c.Number(m.size) ||
      !c.Take(" ") || !c.Number(m.tail))
    return false;
  m.exists = exists == 1;
  return true;
}

std::string MarkText(const FileMark& m) {
  return " " + Hex(m.exists ? 1 : 0) + " " + Hex(m.size) + " " + Hex(m.tail);
}

// One record at the start of `c`, and whether it proves itself.
bool TakeRecord(Cursor& c, Record& r) {
  const std::string_view start = c.rest();
  std::string kind;
  std::uint64_t entries = 0, sum = 0;
  if (!c.Take(kMagic) || !c.Take("kind ") || !c.Line(kind) || kind.size() != 1) return false;
  if (kind[0] != 'A' && kind[0] != 'B' && kind[0] != 'C') return false;
  r.kind = static_cast<Kind>(kind[0]);
  if (!c.Take("packet ") || !c.Line(r.packetName) || !c.Take("before") ||
      !TakeMark(c, r.before[0]) || !TakeMark(c, r.before[1]) || !c.Take("\nafter ") ||
      !c.Number(r.afterSize[0]) || !c.Take(" ") || !c.Number(r.afterSize[1]) || !c.Take(" ") ||
      !c.Number(r.afterSum[0]) || !c.Take(" ") || !c.Number(r.afterSum[1]) ||
      !c.Take("\nentries ") || !c.Number(entries) || !c.Take("\n") ||
      !c.Bytes(entries, r.entries) || !c.Take("\n"))
    return false;
  const std::size_t covered = start.size() - c.rest().size();
  return c.Take("check ") && c.Number(sum) && c.Take("\n") &&
         sum == ChecksumOf(start.substr(0, covered));
}

// `count` bytes of a regular file from `at`, read straight into a buffer of
// that size: the packet's writers read only ends of files, and a byte source
// would set up a buffer of a megabyte for each.
std::optional<std::string> ReadRange(const std::string& path, std::uint64_t at, std::uint64_t count,
                                     std::uint64_t* size = nullptr) {
#ifdef _WIN32
  const FileHandle fd(OpenShared(path, _O_RDONLY));
  struct _stat64 st {};
  if (!fd.is_open() || ::_fstat64(fd.get(), &st) != 0 || (st.st_mode & _S_IFREG) == 0)
    return std::nullopt;
#else
  const FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (!fd.is_open() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
#endif
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  if (size) *size = fileSize;
  if (at > fileSize || count > fileSize - at) return std::nullopt;
  std::string out(static_cast<std::size_t>(count), '\0');
  for (std::size_t done = 0; done < out.size();) {
    const long long n = ReadAt(fd.get(), out.data() + done, out.size() - done, at + done);
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  return out;
}

}  // namespace

std::optional<FileMark> MarkOf(const std::string& path, std::optional<std::uint64_t> upTo) {
  FileMark m;
  if (!FileExists(path)) return m;
  std::uint64_t size = 0;
  // The end of the file, or of its first `upTo` bytes.
  if (!ReadRange(path, 0, 0, &size)) return std::nullopt;
  if (upTo && *upTo > size) return std::nullopt;
  m.exists = true;
  m.size = upTo ? *upTo : size;
  const std::uint64_t from = m.size > kTailBytes ? m.size - kTailBytes : 0;
  const auto tail = ReadRange(path, from, m.size - from);
  if (!tail) return std::nullopt;
  m.tail = ChecksumOf(*tail);
  return m;
}

std::optional<std::string> BytesOf(const std::string& path, std::uint64_t at, std::uint64_t count) {
  if (count > kMaxJournalBytes) return std::nullopt;
  return ReadRange(path, at, count);
}

std::optional<std::uint64_t> SumOf(const std::string& path) {
  Result<std::unique_ptr<ByteSource>> f = OpenFileSource(path, {}, false);
  if (!f) return std::nullopt;
  StreamChecksum sum;
  for (std::uint64_t at = 0; at < (*f)->Size();) {
    Result<std::string_view> v = (*f)->View(at, kBlock);
    if (!v || v->empty()) return std::nullopt;
    sum.Add(*v);
    at += v->size();
  }
  return sum.Value();
}

std::string Compose(const Record& r) {
  std::string s(kMagic);
  s += "kind ";
  s += static_cast<char>(r.kind);
  s += "\npacket " + r.packetName + "\nbefore" + MarkText(r.before[0]) + MarkText(r.before[1]);
  s += "\nafter " + Hex(r.afterSize[0]) + " " + Hex(r.afterSize[1]) + " " + Hex(r.afterSum[0]) +
       " " + Hex(r.afterSum[1]);
  s += "\nentries " + Hex(r.entries.size()) + "\n";
  s += r.entries;
  s += "\n";
  s += "check " + Hex(ChecksumOf(s)) + "\n";
  return s;
}

Parsed Parse(std::string_view text) {
  Parsed out;
  Cursor c(text);
  while (!c.rest().empty()) {
    Record r;
    if (!TakeRecord(c, r)) {
      out.whole = false;
      break;
    }
    out.records.push_back(std::move(r));
  }
  return out;
}

std::string PacketNameOf(const std::string& packetPath) {
  return UpperAZ(FileNamePart(packetPath));
}

}  // namespace zup::journal
