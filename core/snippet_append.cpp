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

SnippetBatch::SnippetBatch(std::string packetPath) : packetPath_(std::move(packetPath)) {}

Status SnippetBatch::Add(const NewSnippet& snippet, const std::vector<std::string>& lines) {
  if (lines.size() > kMaxLines) {
    return Failure{MessageKind::Plain,
                   "The file has " + std::to_string(lines.size()) +
                       " lines; a snippet holds at most 9999 lines.",
                   packetPath_};
  }
  if (const std::size_t bad = FirstLineWithSeparator(lines)) {
    return Failure{MessageKind::Plain,
                   "Line " + std::to_string(bad) +
                       " of the file holds the character 227, which a snippet cannot store.",
                   packetPath_};
  }
  // The header carries its real count from the start: the packet bytes go
  // first and the index entries last, so an append cut short leaves only
  // bytes that no entry points at.
  Item item;
  item.lineCount = std::to_string(lines.empty() ? 1 : lines.size());
  item.subject = snippet.subject;
  item.author = snippet.author;
  item.mark = snippet.special ? kMarkSpecial : kMarkNone;
  item.postitMark = snippet.postit ? kPostitEncoded : kPostitPlain;
  item.offset = bytes_.size();
  Result<std::string> header = ComposeHeader(snippet, item.lineCount);
  if (!header) {
    // Refused in its turn under the lock, after the limit, as one addition
    // refuses it.
    item.composed = header.failure();
    items_.push_back(std::move(item));
    return Ok();
  }
  std::size_t bodySize = lines.empty() ? 1 : 0;
  for (const std::string& l : lines) bodySize += l.size() + 1;
  bytes_.reserve(bytes_.size() + header->size() + bodySize);
  bytes_ += *header;
  if (lines.empty()) bytes_.push_back(kLineSeparator);
  for (const std::string& l : lines) {
    bytes_ += l;
    bytes_.push_back(kLineSeparator);
  }
  item.length = bytes_.size() - item.offset;
  items_.push_back(std::move(item));
  return Ok();
}

std::vector<SnippetBatch::Stored> SnippetBatch::Commit(const FaultPlan* faults) {
  std::vector<Item> items = std::move(items_);
  std::string queued = std::move(bytes_);
  items_.clear();
  bytes_.clear();
  created_ = false;
  std::vector<Stored> out(items.size());
  auto failAll = [&out](const Failure& f) {
    for (Stored& s : out) s = {0, 0, f};
    return out;
  };
  if (items.empty()) return out;
  // Measured and written under the lock: another writer may have made the
  // packet, or added to it, while the sources were read.
  Result<PacketChange> change = PacketChange::Begin(packetPath_);
  if (!change) return failAll(change.failure());
  const std::string& path = change->packetPath();
  const std::string& indexPath = change->indexPath();
  const bool newPacket = !FileExists(path);
  // Only an empty place makes a new packet: a dangling or looping link, a
  // folder, a FIFO or a device there would be replaced, and with it the
  // packet's index.
  std::error_code ec;
  if (newPacket &&
      std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found)
    return failAll(AppendFailure("not a regular file: " + path));
  std::uint64_t size = 0, held = 0;
  if (!newPacket) {
    const auto known = FileSize(path);
    if (!known || !FileExists(indexPath))
      return failAll(AppendFailure("index missing for " + path));
    size = *known;
    held = SnippetsHeld(path);
  }

  // Each in its turn, as one addition after the other would find the packet.
  std::string entries, packetBytes;
  std::vector<std::size_t> added;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    Stored& s = out[i];
    if (size >= 0x7fffffffULL) {
      s.failure = AppendFailure("packet too large: " + path);
      continue;
    }
    if (auto full = RefuseOverLimit(change->packetFileName(), held + added.size(), 1,
                                    "Nothing was added.")) {
      s.failure = *full;
      continue;
    }
    if (item.composed) {
      s.failure = *item.composed;
      continue;
    }
    Result<std::string> entry =
        ComposeIndexEntry(item.mark, static_cast<std::int64_t>(size) + 1, item.lineCount,
                          item.postitMark, item.subject, item.author);
    if (!entry) {
      s.failure = entry.failure();
      continue;
    }
    s.headerPos = static_cast<std::int64_t>(size) + 1;
    entries += *entry;
    size += item.length;
    added.push_back(i);
    s.number = held + added.size();
  }
  if (added.empty()) return out;
  // Usually every snippet goes, in one piece as queued.
  // Those refused at the end (a packet filled up) are cut off, not copied
  // around.
  std::string_view bytes = queued;
  if (added.back() + 1 == added.size()) {
    const Item& last = items[added.back()];
    bytes = bytes.substr(0, last.offset + last.length);
  } else {
    std::size_t total = 0;
    for (const std::size_t i : added) total += items[i].length;
    packetBytes.reserve(total);
    for (const std::size_t i : added) packetBytes.append(queued, items[i].offset, items[i].length);
    bytes = packetBytes;
  }

  Status written = Ok();
  if (newPacket) {
    // Both files appear together, replacing an index left without its packet.
    PacketReplacement created(*change, faults);
    written = created.Begin();
    if (!written) {
      written = AppendFailure(written.failure().detail);
    } else {
      if (written = created.WritePacket(bytes); written) written = created.WriteIndex(entries);
      if (written) written = created.Commit();
    }
  } else if (written = AppendToPacket(*change, bytes, entries, nullptr, faults); !written) {
    // Nothing was written when a file could not even be opened.
    if (written.failure().cause == FailureCause::NotOpened)
      written = AppendFailure(written.failure().detail);
  }
  // A failure after the change was made whole (its journal not removed, the
  // index's rename left to the next change) has still added the snippets:
  // the pair is read as the next change completes it.
  if (!written && ReadableEntryCount(path) != held + added.size()) {
    for (const std::size_t i : added) out[i] = {0, 0, written.failure()};
    return out;
  }
  created_ = newPacket;
  return out;
}

Result<AppendOutcome> AppendSnippet(const std::string& packetPath, const NewSnippet& snippet,
                                    const std::vector<std::string>& lines) {
  SnippetBatch batch(packetPath);
  if (Status queued = batch.Add(snippet, lines); !queued) return queued.failure();
  std::vector<SnippetBatch::Stored> stored = batch.Commit();
  if (stored[0].failure) return *stored[0].failure;
  AppendOutcome out;
  out.headerPos = stored[0].headerPos;
  out.lineCount = lines.empty() ? 1 : lines.size();
  out.newPacket = batch.createdPacket();
  return out;
}

}  // namespace zup
