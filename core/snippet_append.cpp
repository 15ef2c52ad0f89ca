#include "core/snippet_append.h"

#include <cstdio>

#include "core/files.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

std::vector<std::string> SplitSourceLines(std::string_view text) {
  const std::size_t eof = text.find(static_cast<char>(26));
  if (eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      lines.push_back(std::move(line));
      line.clear();
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == kLineSeparator) {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  // The text after the last line end is a line too, and an empty text is one
  // empty line.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

Result<std::string> ComposeHeader(const NewSnippet& s, std::string_view lineCount) {
  std::string h = BlankRecord(header::kSize);
  PutField(h, header::Author, s.author);
  PutField(h, header::Subject, s.subject);
  PutField(h, header::Origin, s.origin);
  PutField(h, header::Date, s.date);
  PutField(h, header::CodeOf, s.codeOf);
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
                 "A file error has occurred.\nMissing .IDX file and/or inaccessible file.", detail};
}

struct FileCloser {
  std::FILE* f = nullptr;
  ~FileCloser() { Close(); }
  void Close() { Finish(); }
  // Closes the file; false when the close (its last write) failed.
  bool Finish() {
    std::FILE* g = f;
    f = nullptr;
    return g == nullptr || std::fclose(g) == 0;
  }
};

}  // namespace

Result<AppendOutcome> AppendSnippet(const std::string& packetPath, const NewSnippet& snippet,
                                    const std::vector<std::string>& lines) {
  if (lines.size() > kMaxLines) {
    return Failure{MessageKind::Plain,
                   "The file has " + std::to_string(lines.size()) +
                       " lines; a snippet holds at most 9999 lines.",
                   packetPath};
  }
  const std::string indexPath = IndexPathForWriting(packetPath);
  AppendOutcome out;
  out.lineCount = lines.empty() ? 1 : lines.size();
  out.newPacket = !FileExists(packetPath);
  if (out.newPacket) {
    out.headerPos = 1;
  } else {
    const auto size = FileSize(packetPath);
    if (!size || !FileExists(indexPath)) return AppendFailure("index missing for " + packetPath);
    if (*size >= 0x7fffffffULL) return AppendFailure("packet too large: " + packetPath);
    out.headerPos = static_cast<std::int64_t>(*size) + 1;
  }

  const std::string count = std::to_string(out.lineCount);
  // Both records are composed before anything is written, so that a value
  // that does not fit its field refuses the append with nothing changed.
  Result<std::string> header = ComposeHeader(snippet, kLineCountPlaceholder);
  if (!header) return header.failure();
  Result<std::string> entry = ComposeIndexEntry(
      snippet.special ? kMarkSpecial : kMarkNone, out.headerPos, count,
      snippet.postit ? kPostitEncoded : kPostitPlain, snippet.subject, snippet.author);
  if (!entry) return entry.failure();

  FileCloser zup{std::fopen(packetPath.c_str(), out.newPacket ? "wb" : "ab")};
  FileCloser idx{zup.f ? std::fopen(indexPath.c_str(), out.newPacket ? "wb" : "ab") : nullptr};
  if (!zup.f || !idx.f) {
    const bool created = out.newPacket && zup.f;
    zup.Close();
    if (created) std::remove(packetPath.c_str());
    return AppendFailure("cannot open " + packetPath + " / " + indexPath);
  }

  bool ok = true;
  auto put = [&ok](std::FILE* f, std::string_view b) {
    if (std::fwrite(b.data(), 1, b.size(), f) != b.size()) ok = false;
  };
  put(zup.f, *header);
  if (lines.empty()) put(zup.f, std::string(1, kLineSeparator));
  for (const std::string& l : lines) {
    put(zup.f, l);
    put(zup.f, std::string_view(&kLineSeparator, 1));
  }
  if (!zup.Finish()) ok = false;
  if (!ok) return Failure{MessageKind::Error, "Disk write error", "writing " + packetPath};

  put(idx.f, *entry);
  if (!idx.Finish()) ok = false;
  if (!ok) return Failure{MessageKind::Error, "Disk write error", "writing " + indexPath};

  // The count goes over "NYBC" last, so an append that stops early leaves a
  // header that readers recognise as unfinished.
  FileCloser fix{std::fopen(packetPath.c_str(), "r+b")};
  if (!fix.f || std::fseek(fix.f, static_cast<long>(out.headerPos - 1 + header::LineCount.offset()),
                           SEEK_SET) != 0)
    return Failure{MessageKind::Error, "Disk write error", "reopening " + packetPath};
  put(fix.f, FitToWidth(count, 4));
  if (!fix.Finish()) ok = false;
  if (!ok) return Failure{MessageKind::Error, "Disk write error", "count of " + packetPath};
  return out;
}

}  // namespace zup
