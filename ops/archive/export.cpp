#include "ops/archive/export.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "core/atomic_file.h"
#include "core/byte_source.h"
#include "core/files.h"
#include "core/packet_writer.h"
#include "core/record_reader.h"
#include "core/records.h"
#include "core/text.h"
#include "ops/archive/names.h"
#include "ops/archive/stored_snippet.h"
#include "ops/archive/text_forms.h"
#include "ops/extract/postit.h"
#include "ops/extract/postit_extract.h"

namespace zup::archive {

namespace fs = std::filesystem;

namespace {

Failure Refused(std::string message, std::string detail = {}) {
  return Failure{MessageKind::Plain, std::move(message), std::move(detail)};
}

struct Planned {
  std::string packetPath, packetFile;
  std::uint64_t number = 0;
  std::int64_t headerPos = 0;  // 0-based
  std::string entry;           // 78 bytes
  std::string header;          // 165 bytes
  std::string file;            // the name written in `out`
};

std::string Text(std::string_view field) {
  return Cp437ToUtf8(TrimTrailingBlanks(field));
}

// The index entry's copies (columns 12-78) as the header gives them.
std::string CopiesOfHeader(const std::string& header) {
  std::string e = BlankRecord(index_entry::kSize);
  PutField(e, index_entry::LineCount, GetField(header, header::LineCount));
  PutField(e, index_entry::PostitMark, GetField(header, header::PostitMark));
  PutField(e, index_entry::Subject, GetField(header, header::Subject));
  PutField(e, index_entry::Author, GetField(header, header::Author));
  return e.substr(static_cast<std::size_t>(index_entry::LineCount.offset()));
}

// A number field written as the writers write it, or nothing.
std::optional<std::uint64_t> PlainNumber(std::string_view field) {
  const NumberConversion n = ConvertNumberField(field);
  if (!n.ok || n.value < 0) return std::nullopt;
  if (LeftAlignedNumber(static_cast<std::uint64_t>(n.value), field.size()) != field)
    return std::nullopt;
  return static_cast<std::uint64_t>(n.value);
}

// Creates a file that is not there yet, or with `replace` replaces one.
Status WriteNewFile(const std::string& path, std::string_view bytes, bool replace) {
  if (replace) return WriteFileAtomically(path, bytes, DiskSync::Leave);
  std::FILE* f = std::fopen(path.c_str(), "wbx");
  if (!f)
    return Refused("Could not create \"" + path + "\".",
                   path + ": " + std::error_code(errno, std::generic_category()).message());
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const int err = errno;
  if (std::fclose(f) != 0 || !written)
    return Refused("Could not write \"" + path + "\".",
                   path + ": " + std::error_code(err, std::generic_category()).message());
  return Ok();
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// The lines a text file gives back with these line ends; nothing when a
// line holds the line end itself, so that the file alone cannot say where
// it ends.
bool LinesSurvive(const std::vector<std::string>& lines, std::string_view eol) {
  for (const std::string& l : lines)
    if (l.find(eol) != std::string::npos) return false;
  return true;
}

std::string JsonLines(const std::vector<std::string>& lines) {
  std::string out = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out.push_back(',');
    out += JsonString(Cp437ToUtf8(lines[i]));
  }
  return out + "]";
}

}  // namespace

Result<ExportOutcome> ExportPackets(const ExportOptions& o, const Progress& progress) {
  const std::string eol = o.lf ? "\n" : "\r\n";
  std::vector<Planned> plan;
  UniqueNames names;
  names.Reserve(std::string(kIndexTsv));
  names.Reserve(std::string(kIndexJsonl));

  // First every header, for the names; nothing is written until all are
  // known and none is in the way.
  for (const std::string& given : o.packets) {
    Planned p;
    p.packetPath = ResolvePath(given, o.folder);
    p.packetFile = FileNamePart(p.packetPath);
    const std::string indexPath = ResolvePath(IndexPathOf(p.packetPath), "");
    Result<std::unique_ptr<ByteSource>> index = OpenFileSource(indexPath);
    if (!index) return index.failure();
    Result<std::unique_ptr<ByteSource>> packet = OpenFileSource(p.packetPath);
    if (!packet) return packet.failure();
    RecordReader entries(**index, static_cast<std::size_t>(index_entry::kSize));
    std::string_view entry;
    for (std::uint64_t k = 1; entries.Next(entry); ++k) {
      Planned s = p;
      s.number = k;
      s.entry = std::string(entry);
      s.entry.resize(static_cast<std::size_t>(index_entry::kSize), ' ');
      const NumberConversion pos = ConvertNumberField(GetField(s.entry, index_entry::HeaderPos));
      if (!pos.ok || pos.value < 1)
        return Refused("Entry " + std::to_string(k) + " of " + indexPath +
                           " does not say where its snippet is.",
                       indexPath);
      s.headerPos = pos.value - 1;
      Result<std::string_view> head =
          packet.value()->View(static_cast<std::uint64_t>(s.headerPos), header::kSize);
      if (!head) return head.failure();
      if (head->size() < static_cast<std::size_t>(header::kSize))
        return Refused("Snippet " + std::to_string(k) + " of " + p.packetPath +
                           " lies past the end of the packet.",
                       p.packetPath);
      s.header = std::string(*head);
      std::string name(TrimTrailingBlanks(GetField(s.header, header::ExtractName)));
      name.erase(0, name.find_first_not_of(' '));
      if (name.empty()) name = "SNIP" + std::to_string(k) + ".BAS";
      s.file = names.Take(FileNameFor(name));
      plan.push_back(std::move(s));
    }
    if (entries.failure()) return *entries.failure();
  }

  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (!IsDirectory(o.out))
    return Refused("Could not create the folder \"" + o.out + "\".",
                   o.out + (ec ? ": " + ec.message() : std::string()));
  if (!o.force) {
    std::vector<std::string> targets = {std::string(kIndexTsv), std::string(kIndexJsonl)};
    for (const Planned& s : plan) targets.push_back(s.file);
    for (const std::string& t : targets)
      if (Exists(JoinPath(o.out, t)))
        return Refused(
            t + " is already in " + o.out + "; nothing was written (--force replaces it).",
            JoinPath(o.out, t));
  }

  ExportOutcome outcome;
  std::string tsv =
      "packet\tnumber\tmark\tauthor\tsubject\torigin\tdate\tcode\tlines\tpostit\tsize\t"
      "extract_name\tfile\tstored\n";
  std::string jsonl;
  std::string openPacket;
  std::unique_ptr<ByteSource> packet;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const Planned& s = plan[i];
    if (progress.Reporting()) progress.Report({s.packetFile, i, plan.size(), 0, 0, 0});
    if (progress.Stopped()) return Refused("The export was stopped.");
    if (s.packetPath != openPacket) {
      Result<std::unique_ptr<ByteSource>> opened = OpenFileSource(s.packetPath);
      if (!opened) return opened.failure();
      packet = std::move(opened.value());
      openPacket = s.packetPath;
    }
    Result<StoredSnippet> stored =
        ReadStoredSnippet(*packet, static_cast<std::uint64_t>(s.headerPos));
    if (!stored) return stored.failure();
    const std::vector<std::string>& lines = stored->lines;
    auto asWritten = [&](const std::vector<std::string>& ls) {
      const std::string text = JoinLines(ls, eol);
      return o.utf8 ? Cp437ToUtf8(text) : text;
    };

    const char postitMark = GetField(s.header, header::PostitMark)[0];
    const bool postit = postitMark == kPostitEncoded;
    const char mark = GetField(s.entry, index_entry::Mark)[0];
    std::string j = "{\"packet\":" + JsonString(NameAsUtf8(s.packetFile)) +
                    ",\"number\":" + std::to_string(s.number) +
                    ",\"mark\":" + std::to_string(static_cast<unsigned char>(mark)) +
                    ",\"special\":" + (mark == kMarkSpecial ? "true" : "false") +
                    ",\"new\":" + (mark == kMarkNew ? "true" : "false");
    for (const auto& [key, field] :
         {std::pair{"author", header::Author}, std::pair{"subject", header::Subject},
          std::pair{"origin", header::Origin}, std::pair{"date", header::Date},
          std::pair{"code", header::CodeOf}, std::pair{"extract_name", header::ExtractName}})
      j += std::string(",\"") + key + "\":" + JsonString(Text(GetField(s.header, field)));
    const std::string_view countField = GetField(s.header, header::LineCount);
    if (auto n = PlainNumber(countField))
      j += ",\"lines\":" + std::to_string(*n);
    else
      j += ",\"lines\":" + std::to_string(lines.size()) +
           ",\"lines_field\":" + JsonString(Text(countField));
    j += std::string(",\"postit\":") + (postit ? "true" : "false");
    if (!postit && postitMark != kPostitPlain)
      j += ",\"postit_mark\":" + std::to_string(static_cast<unsigned char>(postitMark));
    const std::string_view sizeField = GetField(s.header, header::SourceSize);
    if (auto n = PlainNumber(sizeField))
      j += ",\"size\":" + std::to_string(*n);
    else
      j += ",\"size\":null,\"size_field\":" + JsonString(Text(sizeField));
    const std::string copies =
        s.entry.substr(static_cast<std::size_t>(index_entry::LineCount.offset()));
    if (copies != CopiesOfHeader(s.header))
      j += ",\"index_copies\":" + JsonString(Cp437ToUtf8(copies));
    j += ",\"file\":" + JsonString(NameAsUtf8(s.file));
    j += std::string(",\"line_end\":") + (o.lf ? "\"lf\"" : "\"crlf\"") +
         ",\"charset\":" + (o.utf8 ? "\"utf8\"" : "\"cp437\"");

    std::string bytes;
    if (postit) {
      Result<PostitFile> decoded =
          ExtractPostit(*packet, ViewRequest{s.packetPath, s.headerPos, o.folder, true, o.contact});
      if (!decoded) return decoded.failure();
      bytes = std::move(decoded->bytes);
      j += ",\"stored\":\"postit\",\"postit_name\":" +
           JsonString(Cp437ToUtf8(decoded->proposedName));
      // The program is given back by encoding the file again when it was
      // written so; any other is kept beside the file as its text.
      Result<std::vector<std::string>> again = EncodePostit(bytes, decoded->proposedName);
      if (!again || *again != lines) {
        const std::string program = names.Take(FileNameFor(s.file + ".postit.bas"));
        if (!o.force && Exists(JoinPath(o.out, program)))
          return Refused(program + " is already in " + o.out + " (--force replaces it).",
                         JoinPath(o.out, program));
        if (Status w = WriteNewFile(JoinPath(o.out, program), asWritten(lines), o.force); !w)
          return w.failure();
        ++outcome.files;
        j += ",\"program\":" + JsonString(NameAsUtf8(program));
        if (!LinesSurvive(lines, eol)) j += ",\"body\":" + JsonLines(lines);
      }
    } else {
      bytes = asWritten(lines);
      j += ",\"stored\":\"text\"";
      if (!LinesSurvive(lines, eol)) j += ",\"body\":" + JsonLines(lines);
    }
    j += "}\n";
    jsonl += j;

    std::string row = TsvField(s.packetFile) + "\t" + std::to_string(s.number) + "\t" +
                      (mark == kMarkSpecial ? "special"
                       : mark == kMarkNew   ? "new"
                                            : "") +
                      "\t";
    for (Field f : {header::Author, header::Subject, header::Origin, header::Date, header::CodeOf,
                    header::LineCount})
      row += TsvField(o.utf8 ? Text(GetField(s.header, f))
                             : std::string(TrimTrailingBlanks(GetField(s.header, f)))) +
             "\t";
    row += std::string(postit ? "yes" : "") + "\t" +
           TsvField(TrimTrailingBlanks(GetField(s.header, header::SourceSize))) + "\t" +
           TsvField(
               o.utf8 ? Text(GetField(s.header, header::ExtractName))
                      : std::string(TrimTrailingBlanks(GetField(s.header, header::ExtractName)))) +
           "\t" + TsvField(s.file) + "\t" + (postit ? "postit" : "text") + "\n";
    tsv += row;

    if (Status w = WriteNewFile(JoinPath(o.out, s.file), bytes, o.force); !w) return w.failure();
    ++outcome.files;
    ++outcome.snippets;
  }
  for (const auto& [name, bytes] : {std::pair{kIndexTsv, &tsv}, std::pair{kIndexJsonl, &jsonl}})
    if (Status w = WriteNewFile(JoinPath(o.out, name), *bytes, o.force); !w) return w.failure();
  return outcome;
}

}  // namespace zup::archive
