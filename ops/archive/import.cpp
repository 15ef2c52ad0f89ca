#include "ops/archive/import.h"

#ifdef _WIN32
#include <sys/stat.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/byte_source.h"
#include "core/file_handle.h"
#include "core/files.h"
#include "core/records.h"
#include "core/snippet_append.h"
#include "core/snippet_limit.h"
#include "core/text_lines.h"
#include "ops/archive/names.h"

namespace zup::archive {

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string path;    // below the tree
  std::string reason;  // why it is passed over; empty for a regular file
};

std::string PassOverReason(fs::file_type type) {
  switch (type) {
    case fs::file_type::symlink:
      return "a symbolic link";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    default:
      return "not a regular file";
  }
}

std::string CannotRead(int err) {
  return "a folder that cannot be read: " + std::system_category().message(err);
}

#ifdef _WIN32

// Every entry below `dir`, as the POSIX walk below lists them; a link or
// junction is passed over, never followed.
void Walk(const std::string& root, const std::string& below, std::vector<Entry>& out) {
  const fs::path folder = below.empty() ? fs::path(root) : fs::path(root) / below;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    out.push_back({below, CannotRead(ec.value())});
    return;
  }
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string path = below.empty() ? name : below + "/" + name;
    std::error_code typeEc;
    const fs::file_type type = it->symlink_status(typeEc).type();
    if (typeEc)
      out.push_back({path, std::system_category().message(typeEc.value())});
    else if (type == fs::file_type::directory)
      Walk(root, path, out);
    else if (type == fs::file_type::regular)
      out.push_back({path, {}});
    else
      out.push_back({path, PassOverReason(type)});
  }
  if (ec) out.push_back({below, CannotRead(ec.value())});
}

#else

std::string PassOverReason(unsigned char type) {
  switch (type) {
    case DT_LNK:
      return PassOverReason(fs::file_type::symlink);
    case DT_FIFO:
      return PassOverReason(fs::file_type::fifo);
    case DT_SOCK:
      return PassOverReason(fs::file_type::socket);
    case DT_BLK:
    case DT_CHR:
      return PassOverReason(fs::file_type::block);
    default:
      return PassOverReason(fs::file_type::unknown);
  }
}

unsigned char TypeOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return DT_DIR;
  if (S_ISREG(mode)) return DT_REG;
  if (S_ISLNK(mode)) return DT_LNK;
  if (S_ISFIFO(mode)) return DT_FIFO;
  if (S_ISSOCK(mode)) return DT_SOCK;
  if (S_ISBLK(mode)) return DT_BLK;
  if (S_ISCHR(mode)) return DT_CHR;
  return DT_UNKNOWN;
}

// Every entry below `dir`, folders walked and not listed; a folder that
// cannot be read is an entry with the reason. The folder's own listing
// gives each entry's type; only a file system that does not say costs a
// look at the entry.
void Walk(const std::string& root, const std::string& below, std::vector<Entry>& out) {
  const std::string folder = below.empty() ? root : (fs::path(root) / below).string();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    out.push_back({below, CannotRead(errno)});
    return;
  }
  for (;;) {
    errno = 0;
    const dirent* d = ::readdir(dir);
    if (!d) {
      if (errno != 0) out.push_back({below, CannotRead(errno)});
      break;
    }
    const std::string_view name = d->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = below.empty() ? std::string(name) : below + "/" + std::string(name);
    unsigned char type = d->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(::dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        out.push_back({path, std::system_category().message(errno)});
        continue;
      }
      type = TypeOfMode(st.st_mode);
    }
    if (type == DT_DIR)
      Walk(root, path, out);
    else if (type == DT_REG)
      out.push_back({path, {}});
    else
      out.push_back({path, PassOverReason(type)});
  }
  ::closedir(dir);
}

#endif

bool HasMarker(std::string_view text) {
  return text.find("U\"") != std::string_view::npos || text.find("U \"") != std::string_view::npos;
}

// A subject a header holds and the view shows without reading as Postit!
// data: bytes that end a record go, and so do the quotes of a marker.
std::string StorableSubject(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\x1a') c = '_';
  if (HasMarker(text.substr(0, static_cast<std::size_t>(header::Subject.width))))
    std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

// Sources up to this size are read into memory; larger ones are mapped.
constexpr std::size_t kReadWhole = 1u << 20;

// A source read once: one open, one look at it and its bytes.
struct ReadSource {
  std::unique_ptr<ByteSource> bytes;
  std::int64_t changed = 0;  // its time of change
  bool timeKnown = false;
};

// `below` is the path from the open folder `tree`, `path` the whole one.
Result<ReadSource> Read(int tree, const std::string& below, const std::string& path,
                        const std::string& notFound, std::string& buffer) {
  ReadSource out;
#ifdef _WIN32
  // No folder handle to open below: the ordinary way, dated by the path.
  (void)tree;
  (void)below;
  (void)buffer;
  Result<std::unique_ptr<ByteSource>> src = OpenFileSource(path, notFound);
  if (!src) return src.failure();
  out.bytes = std::move(src.value());
  return out;
#else
  const FileHandle fd(
      ::openat(tree, below.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat st {};
  if (!fd.is_open() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) > kReadWhole) {
    // Whatever is not a small regular file now goes the ordinary way, with
    // its failures.
    Result<std::unique_ptr<ByteSource>> src = OpenFileSource(path, notFound);
    if (!src) return src.failure();
    out.bytes = std::move(src.value());
    return out;
  }
  out.changed = static_cast<std::int64_t>(st.st_mtime);
  out.timeKnown = true;
  buffer.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::read(fd.get(), buffer.data() + done, buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure{MessageKind::Plain, notFound, FileErrorText(path, errno)};
    if (n == 0) break;  // cut short meanwhile: what is there
    done += static_cast<std::size_t>(n);
  }
  buffer.resize(done);
  out.bytes = std::make_unique<MemorySource>(buffer, path);
  return out;
#endif
}

std::string TopFolder(const std::string& path) {
  const std::size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string SubjectFromComment(std::string_view text) {
  const std::size_t eof = text.find('\x1a');
  if (eof != std::string_view::npos) text = text.substr(0, eof);
  int seen = 0;
  for (std::string_view line : SplitLines(text)) {
    if (++seen > 50) break;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line.remove_prefix(first);
    std::string_view rest;
    if (line[0] == '\'') {
      rest = line.substr(1);
    } else if (line.size() >= 3 && (line[0] | 0x20) == 'r' && (line[1] | 0x20) == 'e' &&
               (line[2] | 0x20) == 'm' && (line.size() == 3 || line[3] == ' ' || line[3] == '\t')) {
      rest = line.substr(3);
    } else {
      continue;
    }
    // Rules and boxes of comment characters say nothing.
    const std::size_t from = rest.find_first_not_of(" \t'*=-_#~+/\\|");
    if (from == std::string_view::npos) continue;
    rest.remove_prefix(from);
    const std::size_t to = rest.find_last_not_of(" \t'*=-_#~+/\\|");
    return std::string(rest.substr(0, to + 1));
  }
  return {};
}

Result<authoring::AddCheck> CheckDecodedQuickSave(const authoring::AddInput& input,
                                                  const std::string& folder) {
  authoring::AddInput decoded = input;
  decoded.decodeQuickSave = true;
  return authoring::CheckAddition(decoded, folder);
}

std::string DateOfTime(std::int64_t secondsSinceEpoch) {
  std::tm tm{};
  const auto t = static_cast<std::time_t>(secondsSinceEpoch);
#ifdef _WIN32
  if (localtime_s(&tm, &t) != 0) return std::string(authoring::kEmptyDate);
#else
  if (!localtime_r(&t, &tm)) return std::string(authoring::kEmptyDate);
#endif
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d (%02d:%02d)", (tm.tm_mon + 1) % 100,
                tm.tm_mday % 100, tm.tm_year % 100, tm.tm_hour % 100, tm.tm_min % 100);
  return text;
}

std::string DateOfFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::string(authoring::kEmptyDate);
  return DateOfTime(static_cast<std::int64_t>(st.st_mtime));
}

namespace {

// A packet as the import knows it: found once, and its snippets counted as
// the additions so far leave it.
struct ImportPacket {
  authoring::AddCheck check;  // its part of every file's check
  std::uint64_t held = 0;     // snippets at the last batch
  std::uint64_t queued = 0;   // in the batch under way (or, in a dry run, so far)
};

// Files read and checked, waiting for their batch to be written. Their report
// lines go out in the order of the paths, once the batch is done.
class Batches {
 public:
  Batches(const ImportOptions& o, ImportResult& result,
          const std::function<void(const ImportItem&)>& onItem)
      : o_(o), result_(result), onItem_(onItem) {}

  // An item that writes nothing.
  void Report(ImportItem item) {
    if (batch_) {
      waiting_.push_back({std::move(item), false});
    } else {
      Emit(std::move(item));
    }
  }

  // A confirmed store of a file.
  void Store(ImportItem item, ImportPacket& packet, const authoring::AddInput& in,
             const authoring::AddCheck& c) {
    if (o_.dryRun) {
      item.number = packet.held + ++packet.queued;
      item.storedAs = c.asPostit ? "postit" : "text";
      ++result_.added;
      return Report(std::move(item));
    }
    if (batch_ && packet_ != &packet) Flush();
    if (!batch_) {
      batch_.emplace(c.packetPath);
      // Room for a whole batch at once: growing the bytes by doubling
      // touches twice their pages, which cost more than the copying.
      batch_->Reserve(o_.batchBytes);
      packet_ = &packet;
    }
    if (Status queued = batch_->Add(authoring::SnippetOf(in, c), c.lines); !queued) {
      item.reason = queued.failure().message;
      return Report(std::move(item));
    }
    ++packet.queued;
    item.storedAs = c.asPostit ? "postit" : "text";
    waiting_.push_back({std::move(item), true});
    if (batch_->size() >= std::max<std::size_t>(o_.batchFiles, 1) ||
        batch_->bytes() >= o_.batchBytes)
      Flush();
  }

  // Writes the batch under way and reports its files.
  void Flush() {
    if (!batch_) return;
    std::vector<SnippetBatch::Stored> stored = batch_->Commit(o_.faults);
    batch_.reset();
    std::size_t next = 0;
    std::uint64_t last = 0;
    for (auto& [item, queued] : waiting_) {
      if (queued) {
        const SnippetBatch::Stored& s = stored[next++];
        if (s.failure) {
          item.storedAs.clear();
          item.reason = s.failure->message;
        } else {
          item.number = last = s.number;
          ++result_.added;
        }
      }
      Emit(std::move(item));
    }
    waiting_.clear();
    // Counted again when nothing was added: another program may have changed
    // the packet meanwhile.
    packet_->held = last ? last : SnippetsHeld(packet_->check.packetPath);
    packet_->queued = 0;
    packet_ = nullptr;
  }

 private:
  void Emit(ImportItem item) {
    if (onItem_) onItem_(item);
    result_.items.push_back(std::move(item));
  }

  const ImportOptions& o_;
  ImportResult& result_;
  const std::function<void(const ImportItem&)>& onItem_;
  std::optional<SnippetBatch> batch_;
  ImportPacket* packet_ = nullptr;
  std::vector<std::pair<ImportItem, bool>> waiting_;  // with whether it is in the batch
};

}  // namespace

ImportResult ImportTree(const ImportOptions& o, const Progress& progress,
                        const std::function<void(const ImportItem&)>& onItem) {
  ImportResult result;
  std::error_code ec;
  if (!fs::is_directory(o.tree, ec)) {
    result.failure = Failure{MessageKind::Plain, o.tree + " is not a folder.", o.tree};
    return result;
  }
  std::vector<Entry> entries;
  Walk(o.tree, {}, entries);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });

  UniqueNames extractNames(kExtractNameWidth);
  UniqueNames packetNames(kPacketNameWidth);
  std::map<std::string, std::string> packetOfFolder;  // top folder -> packet name
  std::map<std::string, ImportPacket> packets;        // by packet file name
  const std::string rootPacket =
      o.packet.empty() ? PacketNameFor(fs::path(o.tree).lexically_normal().filename().string())
                       : o.packet;
  // The sources are opened from the tree's folder: no path is walked again.
#ifdef _WIN32
  const FileHandle tree;
#else
  const FileHandle tree(::open(o.tree.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
#endif
  Batches batches(o, result, onItem);
  std::string buffer;
  bool stopped = false;

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (progress.Reporting())
      progress.Report({e.path, 0, 0, i, static_cast<std::uint64_t>(entries.size()), 0});
    ImportItem item;
    item.path = e.path;
    if (!stopped && progress.Stopped()) {
      // What was read before the stop is added.
      stopped = true;
      batches.Flush();
    }
    if (stopped) {
      item.reason = "stopped";
      batches.Report(std::move(item));
      continue;
    }
    if (!e.reason.empty()) {
      item.reason = e.reason;
      batches.Report(std::move(item));
      continue;
    }

    const std::string top = o.byFolder ? TopFolder(e.path) : std::string();
    std::string& packetName = packetOfFolder[top];
    if (packetName.empty())
      packetName = packetNames.Take(top.empty() ? rootPacket : PacketNameFor(top));

    const std::string full = (fs::path(o.tree) / e.path).string();
    const std::string fileName = FileNamePart(e.path);
    authoring::AddInput in;
    in.packetName = packetName;
    in.sourceFile = full;
    in.extractName = extractNames.Take(ExtractNameFor(fileName));
    in.subject = fileName;
    in.author = o.author;
    in.origin = o.origin;
    in.codeOf = o.codeOf;
    in.storeAs = authoring::StoreAs::PostitWhenNeeded;

    auto refuse = [&](const Failure& f) {
      item.reason = f.message;
      batches.Report(std::move(item));
    };
    // Read once; a failure to read it is told in its turn, after the checks
    // of one addition that come before it.
    Result<ReadSource> source =
        Read(tree.get(), e.path, full, in.extractName + " file not found.", buffer);
    if (source && o.subjectFromComment) {
      ByteSource& start = *source->bytes;
      const Result<std::string_view> first =
          start.View(0, static_cast<std::size_t>(std::min<std::uint64_t>(start.Size(), 64 * 1024)));
      if (first &&
          !authoring::LooksBinary(std::string_view(*first).substr(0, authoring::kClassifyBytes)))
        if (std::string s = SubjectFromComment(*first); !s.empty()) in.subject = std::move(s);
    }
    in.subject = StorableSubject(std::move(in.subject));
    in.date = !o.dateFromFile               ? std::string(authoring::kEmptyDate)
              : source && source->timeKnown ? DateOfTime(source->changed)
                                            : DateOfFile(full);

    // The checks of one addition, in their order: the texts, the packet
    // (found once), the source.
    const Result<std::string> packetFile = authoring::CheckAdditionTexts(in);
    if (!packetFile) {
      refuse(packetFile.failure());
      continue;
    }
    auto known = packets.find(*packetFile);
    if (known == packets.end()) {
      ImportPacket p;
      p.check = authoring::PacketCheck(*packetFile, o.folder);
      p.held = SnippetsHeld(p.check.packetPath);
      known = packets.emplace(*packetFile, std::move(p)).first;
    }
    ImportPacket& packet = known->second;
    auto overLimit = [&packet] {
      return RefuseOverLimit(packet.check.packetFileName, packet.held + packet.queued, 1,
                             "Nothing was added.");
    };
    if (auto over = overLimit()) {
      refuse(*over);
      continue;
    }
    if (!source) {
      refuse(source.failure());
      continue;
    }
    ByteSource& bytes = *source->bytes;
    Result<authoring::AddCheck> check = authoring::CheckSource(in, packet.check, bytes);
    if (!check) {
      refuse(check.failure());
      continue;
    }
    std::vector<std::pair<authoring::AddInput, authoring::AddCheck>> stores;
    if (o.checkDecoded && check->mode == kQuickSaveMode) {
      Result<authoring::AddCheck> decoded = o.checkDecoded(in, o.folder);
      // A text with unreadable parts is not the whole file: the file is kept too.
      const bool keep = !decoded || o.keepBinary || decoded->unreadable > 0;
      if (decoded) {
        stores.emplace_back(in, std::move(decoded.value()));
        if (keep) {
          // Beside its text, under an extraction name of its own.
          authoring::AddInput binary = in;
          binary.extractName = extractNames.Take(in.extractName);
          if (!overLimit()) {
            Result<authoring::AddCheck> again = authoring::CheckSource(binary, packet.check, bytes);
            if (again) stores.emplace_back(binary, std::move(again.value()));
          }
        }
      } else {
        stores.emplace_back(in, std::move(check.value()));
      }
    } else {
      stores.emplace_back(in, std::move(check.value()));
    }

    for (const auto& [input, c] : stores) {
      ImportItem done = item;
      done.packetFile = c.packetFileName;
      done.kind = c.asPostit ? c.why : c.mode;
      if (!c.canContinue) {
        done.reason = c.errors;
        batches.Report(std::move(done));
        continue;
      }
      batches.Store(std::move(done), packet, input, c);
    }
  }
  batches.Flush();
  if (progress.Reporting())
    progress.Report({{}, 0, 0, entries.size(), static_cast<std::uint64_t>(entries.size()), 0});
  return result;
}

}  // namespace zup::archive
