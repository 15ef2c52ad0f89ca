#include "ops/archive/import.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/files.h"
#include "core/records.h"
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

// Every entry below `dir`, folders walked and not listed; a folder that
// cannot be read is an entry with the reason.
void Walk(const fs::path& root, const std::string& below, std::vector<Entry>& out) {
  std::error_code ec;
  fs::directory_iterator it(below.empty() ? root : root / below, ec), end;
  if (ec) {
    out.push_back({below, "a folder that cannot be read: " + ec.message()});
    return;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      out.push_back({below, "a folder that cannot be read: " + ec.message()});
      return;
    }
    const std::string name = it->path().filename().string();
    const std::string path = below.empty() ? name : below + "/" + name;
    std::error_code sec;
    const fs::file_type type = it->symlink_status(sec).type();
    if (type == fs::file_type::directory)
      Walk(root, path, out);
    else if (type == fs::file_type::regular)
      out.push_back({path, {}});
    else
      out.push_back({path, sec ? sec.message() : PassOverReason(type)});
  }
}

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

std::string ReadStart(const std::string& path, std::size_t count) {
  std::string bytes(count, '\0');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  bytes.resize(std::fread(bytes.data(), 1, count, f));
  std::fclose(f);
  return bytes;
}

// A packet's index, found once it exists (finding it without regard to case
// may read the folder), and its entries so far.
struct PacketIndex {
  std::string path;
  std::uint64_t entries = 0;
  void Count(const std::string& packetPath) {
    if (path.empty() || !FileExists(path)) path = IndexPathForWriting(packetPath);
    entries = IndexEntryCount(FileSize(path).value_or(0));
  }
};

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

std::string DateOfFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::string(authoring::kEmptyDate);
  std::tm tm{};
  const std::time_t t = st.st_mtime;
  if (!localtime_r(&t, &tm)) return std::string(authoring::kEmptyDate);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d (%02d:%02d)", (tm.tm_mon + 1) % 100,
                tm.tm_mday % 100, tm.tm_year % 100, tm.tm_hour % 100, tm.tm_min % 100);
  return text;
}

ImportResult ImportTree(const ImportOptions& o, const Progress& progress,
                        const std::function<void(const ImportItem&)>& onItem) {
  ImportResult result;
  std::error_code ec;
  if (!fs::is_directory(o.tree, ec)) {
    result.failure = Failure{MessageKind::Plain, o.tree + " is not a folder.", o.tree};
    return result;
  }
  std::vector<Entry> entries;
  Walk(fs::path(o.tree), {}, entries);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });

  UniqueNames extractNames(kExtractNameWidth);
  UniqueNames packetNames(kPacketNameWidth);
  std::map<std::string, std::string> packetOfFolder;  // top folder -> packet name
  std::map<std::string, PacketIndex> indexOf;         // by packet path
  const std::string rootPacket =
      o.packet.empty() ? PacketNameFor(fs::path(o.tree).lexically_normal().filename().string())
                       : o.packet;

  auto emit = [&](ImportItem item) {
    if (onItem) onItem(item);
    result.items.push_back(std::move(item));
  };

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (progress.Reporting())
      progress.Report({e.path, 0, 0, i, static_cast<std::uint64_t>(entries.size()), 0});
    ImportItem item;
    item.path = e.path;
    if (progress.Stopped()) {
      item.reason = "stopped";
      emit(std::move(item));
      continue;
    }
    if (!e.reason.empty()) {
      item.reason = e.reason;
      emit(std::move(item));
      continue;
    }

    const std::string top = o.byFolder ? TopFolder(e.path) : std::string();
    std::string& packet = packetOfFolder[top];
    if (packet.empty()) packet = packetNames.Take(top.empty() ? rootPacket : PacketNameFor(top));

    const std::string full = (fs::path(o.tree) / e.path).string();
    const std::string fileName = FileNamePart(e.path);
    authoring::AddInput in;
    in.packetName = packet;
    in.sourceFile = full;
    in.extractName = extractNames.Take(ExtractNameFor(fileName));
    in.subject = fileName;
    if (o.subjectFromComment) {
      const std::string start = ReadStart(full, 64 * 1024);
      if (!authoring::LooksBinary(std::string_view(start).substr(0, authoring::kClassifyBytes)))
        if (std::string s = SubjectFromComment(start); !s.empty()) in.subject = std::move(s);
    }
    in.subject = StorableSubject(std::move(in.subject));
    in.author = o.author;
    in.origin = o.origin;
    in.codeOf = o.codeOf;
    in.date = o.dateFromFile ? DateOfFile(full) : std::string(authoring::kEmptyDate);
    in.storeAs = authoring::StoreAs::PostitWhenNeeded;

    Result<authoring::AddCheck> check = authoring::CheckAddition(in, o.folder);
    if (!check) {
      item.reason = check.failure().message;
      emit(std::move(item));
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
          Result<authoring::AddCheck> again = authoring::CheckAddition(binary, o.folder);
          if (again) stores.emplace_back(binary, std::move(again.value()));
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
      auto known = indexOf.find(c.packetPath);
      if (known == indexOf.end()) {
        known = indexOf.emplace(c.packetPath, PacketIndex{}).first;
        known->second.Count(c.packetPath);
      }
      if (!o.dryRun) {
        Result<std::string> added = authoring::PerformAddition(input, c);
        if (!added) {
          done.reason = added.failure().message;
          emit(std::move(done));
          continue;
        }
        // Counted again: another program may add to the packet meanwhile.
        known->second.Count(c.packetPath);
      } else {
        ++known->second.entries;
      }
      done.number = known->second.entries;
      done.storedAs = c.asPostit ? "postit" : "text";
      ++result.added;
      emit(std::move(done));
    }
  }
  if (progress.Reporting())
    progress.Report({{}, 0, 0, entries.size(), static_cast<std::uint64_t>(entries.size()), 0});
  return result;
}

}  // namespace zup::archive
