// The way back from an export folder: index.jsonl says every field, the
// files give the bodies.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/files.h"
#include "core/packet_store.h"
#include "core/packet_writer.h"
#include "core/records.h"
#include "core/text.h"
#include "ops/archive/export.h"
#include "ops/archive/stored_snippet.h"
#include "ops/archive/text_forms.h"
#include "ops/extract/postit.h"

namespace zup::archive {

namespace {

Failure Unreadable(const std::string& where, const std::string& what) {
  return Failure{MessageKind::Plain, where + ": " + what + "; nothing was written.", where};
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file named by the index: a plain name of the export folder, never a path
// leading elsewhere (the index may come from anyone).
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

struct Packet {
  std::string file;
  std::string bytes, index;
};

}  // namespace

Result<RebuildOutcome> RebuildFromExport(const std::string& exportDir, const std::string& folder,
                                         const Progress& progress) {
  const std::string indexPath = JoinPath(exportDir, kIndexJsonl);
  const std::optional<std::string> index = ReadWhole(indexPath);
  if (!index) return Unreadable(indexPath, "cannot be read");

  std::vector<Packet> packets;
  std::map<std::string, std::size_t> packetAt;  // upper-cased file name -> packets
  RebuildOutcome outcome;
  std::size_t lineNo = 0;
  std::istringstream lines(*index);
  for (std::string line; std::getline(lines, line);) {
    ++lineNo;
    if (line.empty()) continue;
    const std::string where = indexPath + " line " + std::to_string(lineNo);
    if (progress.Reporting()) progress.Report({where, lineNo, 0, 0, 0, 0});
    auto text = [&](std::string_view key) -> std::optional<std::string> {
      std::optional<std::string> v = JsonField(line, key);
      if (!v) return std::nullopt;
      return Utf8ToCp437(*v);
    };
    auto need = [&](std::string_view key) -> Result<std::string> {
      std::optional<std::string> v = text(key);
      if (!v) return Unreadable(where, "no readable \"" + std::string(key) + "\"");
      return *v;
    };

    Result<std::string> packetFile = need("packet");
    if (!packetFile) return packetFile.failure();
    if (!PlainName(*packetFile)) return Unreadable(where, "the packet is not a plain file name");
    const std::string key = UpperAZ(*packetFile);
    auto at = packetAt.find(key);
    if (at == packetAt.end()) {
      if (FileExists(ResolveInFolder(folder, *packetFile)) ||
          FileExists(ResolvePath(IndexPathOf(JoinPath(folder, *packetFile)), "")))
        return Failure{MessageKind::Plain,
                       *packetFile +
                           " is already in the folder; an export is rebuilt into "
                           "packets that are not there yet. Nothing was written.",
                       JoinPath(folder, *packetFile)};
      at = packetAt.emplace(key, packets.size()).first;
      packets.push_back({*packetFile, {}, {}});
      outcome.packetFiles.push_back(*packetFile);
    }
    Packet& p = packets[at->second];

    std::string header = BlankRecord(header::kSize);
    for (const auto& [name, field] :
         {std::pair{"author", header::Author}, std::pair{"subject", header::Subject},
          std::pair{"origin", header::Origin}, std::pair{"date", header::Date},
          std::pair{"code", header::CodeOf}, std::pair{"extract_name", header::ExtractName}}) {
      Result<std::string> v = need(name);
      if (!v) return v.failure();
      PutField(header, field, *v);
    }
    Result<std::string> lineCount = need("lines");
    if (!lineCount) return lineCount.failure();
    if (auto raw = text("lines_field"))
      PutField(header, header::LineCount, *raw);
    else
      PutField(header, header::LineCount, *lineCount);
    const bool postit = text("postit") == std::string("true");
    char postitMark = postit ? kPostitEncoded : kPostitPlain;
    if (auto raw = JsonField(line, "postit_mark"))
      postitMark = static_cast<char>(std::stoi(*raw) & 0xFF);
    PutField(header, header::PostitMark, std::string(1, postitMark));
    if (auto raw = text("size_field"))
      PutField(header, header::SourceSize, *raw);
    else if (auto size = text("size"))
      PutField(header, header::SourceSize, *size);

    // The body: the file's lines, or the lines the index holds itself.
    const bool lf = text("line_end") == std::string("lf");
    const bool utf8 = text("charset") == std::string("utf8");
    const std::string eol = lf ? "\n" : "\r\n";
    auto linesOfFile = [&](const std::string& name) -> Result<std::vector<std::string>> {
      if (!PlainName(name)) return Unreadable(where, "the file is not a plain file name");
      std::optional<std::string> bytes = ReadWhole(JoinPath(exportDir, name));
      if (!bytes) return Unreadable(JoinPath(exportDir, name), "cannot be read");
      if (utf8) {
        bytes = Utf8ToCp437(*bytes);
        if (!bytes) return Unreadable(JoinPath(exportDir, name), "holds text code page 437 lacks");
      }
      return SplitAtLineEnds(*bytes, eol);
    };
    Result<std::vector<std::string>> body = std::vector<std::string>{};
    Result<std::string> file = need("file");
    if (!file) return file.failure();
    if (const auto kept = JsonStringArray(line, "body")) {
      std::vector<std::string> got;
      for (const std::string& l : *kept) {
        std::optional<std::string> bytes = Utf8ToCp437(l);
        if (!bytes) return Unreadable(where, "a body line that cannot be read");
        got.push_back(std::move(*bytes));
      }
      body = std::move(got);
    } else if (postit && !JsonField(line, "program")) {
      std::optional<std::string> bytes = ReadWhole(JoinPath(exportDir, *file));
      if (!PlainName(*file) || !bytes)
        return Unreadable(JoinPath(exportDir, *file), "cannot be read");
      Result<std::string> name = need("postit_name");
      if (!name) return name.failure();
      body = EncodePostit(*bytes, *name);
    } else {
      body = linesOfFile(postit ? text("program").value_or("") : *file);
    }
    if (!body) return body.failure();
    const NumberConversion count = ConvertNumberField(GetField(header, header::LineCount));
    if (!count.ok || static_cast<std::uint64_t>(count.value) != body->size())
      return Unreadable(where, "its file gives " + std::to_string(body->size()) +
                                   " lines, not the " + *lineCount + " stored");

    std::string entry = BlankRecord(index_entry::kSize);
    const std::optional<std::string> mark = JsonField(line, "mark");
    PutField(entry, index_entry::Mark,
             std::string(1, mark ? static_cast<char>(std::stoi(*mark) & 0xFF) : kMarkNone));
    if (Status s = PutNumberField(entry, index_entry::HeaderPos, p.bytes.size() + 1); !s)
      return s.failure();
    if (auto copies = text("index_copies")) {
      entry.replace(static_cast<std::size_t>(index_entry::LineCount.offset()), std::string::npos,
                    *copies);
      entry.resize(static_cast<std::size_t>(index_entry::kSize), ' ');
    } else {
      PutField(entry, index_entry::LineCount, GetField(header, header::LineCount));
      PutField(entry, index_entry::PostitMark, std::string(1, postitMark));
      PutField(entry, index_entry::Subject, GetField(header, header::Subject));
      PutField(entry, index_entry::Author, GetField(header, header::Author));
    }
    p.bytes += header;
    for (const std::string& l : *body) {
      if (l.find(kLineSeparator) != std::string::npos)
        return Unreadable(where, "a line holds the byte 227");
      p.bytes += l;
      p.bytes.push_back(kLineSeparator);
    }
    p.index += entry;
    ++outcome.snippets;
  }

  for (const Packet& p : packets) {
    // Under the packet's lock: made only where no packet has appeared since.
    Result<PacketChange> change = PacketChange::Begin(JoinPath(folder, p.file));
    if (!change) return change.failure();
    if (change->packetExists() || change->indexExists())
      return Failure{MessageKind::Plain,
                     p.file +
                         " is already in the folder; an export is rebuilt into packets "
                         "that are not there yet.",
                     change->packetPath()};
    PacketReplacement made(*change);
    Status s = made.Begin();
    if (s) s = made.WritePacket(p.bytes);
    if (s) s = made.WriteIndex(p.index);
    if (s) s = made.Commit();
    if (!s) return s.failure();
  }
  return outcome;
}

}  // namespace zup::archive
