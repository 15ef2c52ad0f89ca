#include "core/snippet_append.h"

#include "core/snippet_limit.h"

#include <filesystem>
#include <system_error>

#include "core/files.h"
#include "core/packet_store.h"
#include "core/packet_writer.h"
#include "core/records.h"
#include "core/text.h"
#include "core/text_lines.h"

namespace zup {

std::vector<std::string> SplitSourceLines(std::string_view text) {
  const std::size_t eof = text.find(static_cast<char>(26));
  if (eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<std::string> lines;
  for (const std::string_view line : SplitLines(text)) lines.emplace_back(line);
  if (lines.empty()) lines.emplace_back();  // an empty file is one empty line
  return lines;
}

std::size_t FirstLineWithSeparator(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(kLineSeparator) != std::string::npos) return i + 1;
  return 0;
}

std::string ComposeHeaderTexts(std::string_view author, std::string_view subject,
                               std::string_view origin, std::string_view date,
                               std::string_view codeOf) {
  std::string h = BlankRecord(header::kSize);
  PutField(h, header::Author, author);
  PutField(h, header::Subject, subject);
  PutField(h, header::Origin, origin);
  PutField(h, header::Date, date);
  PutField(h, header::CodeOf, codeOf);
  return h;
}

Result<std::string> ComposeHeader(const NewSnippet& s, std::string_view lineCount) {
  std::string h = ComposeHeaderTexts(s.author, s.subject, s.origin, s.date, s.codeOf);
  PutField(h, header::LineCount, lineCount);
  PutField(h, header::PostitMark, std::string(1, s.postit ? kPostitEncoded : kPostitPlain));
  if (Status fits = PutNumberField(h, header::SourceSize, s.sourceSize); !fits)
    return fits.failure();
  PutField(h, header::ExtractName, s.extractName);
  return h;
}

Result<std::string> ComposeIndexEntry(char mark, std::int64_t headerPos, std::string_view lineCount,
                                      char postitMark, std::string_view subject,
                                      std::string_view author) {
  std::string e = BlankRecord(index_entry::kSize);
  PutField(e, index_entry::Mark, std::string(1, mark));
  if (headerPos < 0) headerPos = 0;
  if (Status fits =
          PutNumberField(e, index_entry::HeaderPos, static_cast<std::uint64_t>(headerPos));
      !fits)
    return fits.failure();
  PutField(e, index_entry::LineCount, lineCount);
  PutField(e, index_entry::PostitMark, std::string(1, postitMark));
  PutField(e, index_entry::Subject, subject);
  PutField(e, index_entry::Author, author);
  return e;
}

namespace {

Failure AppendFailure(const std::string& detail) {
  return Failure{MessageKind::Plain,
                 "A file error has occurred.\nMissing .IDX file and/or inaccessible file.", detail,
                 FailureCause::NotOpened};
}

}  // namespace

Result<AppendOutcome> AppendSnippet(const std::string& packetPath, const NewSnippet& snippet,
                                    const std::vector<std::string>& lines) {
  if (lines.size() > kMaxLines) {
    return Failure{MessageKind::Plain,
                   "The file has " + std::to_string(lines.size()) +
                       " lines; a snippet holds at most 9999 lines.",
                   packetPath};
  }
  if (const std::size_t bad = FirstLineWithSeparator(lines)) {
    return Failure{MessageKind::Plain,
                   "Line " + std::to_string(bad) +
                       " of the file holds the character 227, which a snippet cannot store.",
                   packetPath};
  }
  // Measured and written under the lock: another writer may have made the
  // packet, or added to it, while the source was read.
  Result<PacketChange> change = PacketChange::Begin(packetPath);
  if (!change) return change.failure();
  const std::string& path = change->packetPath();
  const std::string& indexPath = change->indexPath();
  AppendOutcome out;
  out.lineCount = lines.empty() ? 1 : lines.size();
  out.newPacket = !FileExists(path);
  // Only an empty place makes a new packet: a dangling or looping link, a
  // folder, a FIFO or a device there would be replaced, and with it the
  // packet's index.
  std::error_code ec;
  if (out.newPacket &&
      std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found)
    return AppendFailure("not a regular file: " + path);
  if (out.newPacket) {
    out.headerPos = 1;
  } else {
    const auto size = FileSize(path);
    if (!size || !FileExists(indexPath)) return AppendFailure("index missing for " + path);
    if (*size >= 0x7fffffffULL) return AppendFailure("packet too large: " + path);
    out.headerPos = static_cast<std::int64_t>(*size) + 1;
    // Counted under the lock: another writer may have filled the packet
    // since the caller's check.
    if (auto full =
            RefuseOverLimit(change->packetFileName(), SnippetsHeld(path), 1, "Nothing was added."))
      return *full;
  }

  // Both records are composed before anything is written, so that a value
  // that does not fit its field refuses the append with nothing changed. The
  // header carries its real count from the start: the packet bytes go first
  // and the index entry last, so an append cut short leaves only bytes that no
  // entry points at.
  const std::string count = std::to_string(out.lineCount);
  Result<std::string> header = ComposeHeader(snippet, count);
  if (!header) return header.failure();
  Result<std::string> entry = ComposeIndexEntry(
      snippet.special ? kMarkSpecial : kMarkNone, out.headerPos, count,
      snippet.postit ? kPostitEncoded : kPostitPlain, snippet.subject, snippet.author);
  if (!entry) return entry.failure();
  std::string bytes = std::move(header.value());
  std::size_t bodySize = lines.empty() ? 1 : 0;
  for (const std::string& l : lines) bodySize += l.size() + 1;
  bytes.reserve(bytes.size() + bodySize);
  if (lines.empty()) bytes.push_back(kLineSeparator);
  for (const std::string& l : lines) {
    bytes.append(l);
    bytes.push_back(kLineSeparator);
  }

  if (out.newPacket) {
    // Both files appear together, replacing an index left without its packet.
    PacketReplacement created(*change);
    Status s = created.Begin();
    if (!s) return AppendFailure(s.failure().detail);
    if (s = created.WritePacket(bytes); s) s = created.WriteIndex(*entry);
    if (s) s = created.Commit();
    if (!s) return s.failure();
    return out;
  }
  if (Status s = AppendToPacket(*change, bytes, *entry); !s) {
    // Nothing was written when a file could not even be opened.
    if (s.failure().cause == FailureCause::NotOpened) return AppendFailure(s.failure().detail);
    return s.failure();
  }
  return out;
}

}  // namespace zup
