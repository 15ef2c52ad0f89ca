#include "core/snippet_list.h"

#include <algorithm>
#include <cerrno>

#include "core/files.h"
#include "core/messages.h"
#include "core/record_reader.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

std::string ComposeListEntry(std::uint64_t sequence, const EntryParts& p, bool recase) {
  std::string e;
  e.reserve(list_entry::kSize);
  e += SequenceNumberText(sequence);
  const std::string subject = FitToWidth(p.subject, 31);
  e += recase ? RecaseSubject(subject) : subject;
  e += FitToWidth(p.author, 31);
  e += FitToWidth(p.lineCount, 4);
  e.append(p.flags, 3);
  e += FitToWidth(p.packetName, 12);
  e += LeftAlignedNumber(p.recordNo, 4);
  e += FitToWidth(p.headerPos, 10);
  return e;
}

namespace {

// Picks the picture of a record by its mark; false when the record is not
// listed (not marked while only marked snippets are wanted).
bool PictureForMark(char mark, bool showAll, Picture& picture) {
  if (mark == kMarkNew) {
    picture = Picture::New;
  } else if (mark == kMarkSpecial) {
    picture = Picture::Special;
  } else {
    picture = Picture::None;
    return showAll;
  }
  return true;
}

void SetFlags(char flags[3], std::string_view header) {
  const DialectFlags d = DialectFlagsOf(GetField(header, header::CodeOf));
  flags[0] = d.qb ? '1' : '0';
  flags[1] = d.qbasic ? '1' : '0';
  flags[2] = d.pb ? '1' : '0';
}

}  // namespace

LoadResult LoadSnippetList(std::string_view source, const LoadOptions& options,
                           const LoadContext& context) {
  LoadResult out;
  const bool searchMode = source == kSearchSource;
  const std::size_t width =
      static_cast<std::size_t>(searchMode ? search_hit::kSize : index_entry::kSize);

  std::string listPath;   // the file the records come from
  std::string shownName;  // how the step-3 warning names it
  if (searchMode) {
    listPath = ResolvePath(SearchResultPathOf(context.homeDir), context.currentFolder);
    shownName = SearchResultPathOf(context.homeDir);
  } else {
    shownName = IndexPathOf(source);
    listPath = ResolvePath(shownName, context.currentFolder);
  }

  FileRecordReader records(width);
  if (!records.Open(listPath)) {
    out.failure = Failure{MessageKind::Warning, msg::MissingFile(shownName, context.contact),
                          "cannot open " + listPath};
    return out;
  }

  // In index order the headers lie at rising positions, so a window of the
  // packet serves many of them per read.
  RandomAccessFile packet(1 << 16);
  if (!searchMode) {
    const std::string packetPath = ResolvePath(source, context.currentFolder);
    if (!packet.Open(packetPath)) {
      out.failure = Failure{MessageKind::Warning, msg::InaccessibleFile(context.contact),
                            "cannot open packet " + packetPath};
      return out;
    }
  }

  char flags[3] = {'0', '0', '0'};
  std::uint64_t recordNo = 0;
  std::uint64_t itemNo = 0;
  std::string rec;
  while (records.Next(rec)) {
    ++recordNo;
    ++itemNo;
    const Field fPos = searchMode ? search_hit::HeaderPos : index_entry::HeaderPos;
    const std::string_view posText = GetField(rec, fPos);
    std::string_view packetName;

    if (searchMode) packetName = GetField(rec, search_hit::PacketName);
    if (options.extras) {
      RandomAccessFile hitPacket;
      RandomAccessFile* from = &packet;
      std::string hitPath;
      if (searchMode) {
        hitPath = ResolveInFolder(context.currentFolder,
                                  TrimTrailingBlanks(GetField(rec, search_hit::PacketName)));
        if (!hitPacket.Open(hitPath)) {
          out.failure = Failure{MessageKind::Error, FileErrorText(hitPath, ENOENT),
                                "search hit " + std::to_string(recordNo) + ": packet " + hitPath};
          return out;
        }
        from = &hitPacket;
      }
      const NumberConversion pos = ConvertNumberField(posText);
      if (!pos.ok) {
        out.failure = Failure{
            MessageKind::Plain, msg::LoadPositionError(pos.failPosition),
            "record " + std::to_string(recordNo) + " HeaderPos \"" + std::string(posText) + "\""};
        return out;
      }
      const auto header = pos.value >= 1 ? from->ReadAt(static_cast<std::uint64_t>(pos.value - 1),
                                                        static_cast<std::size_t>(header::kSize))
                                         : std::nullopt;
      if (!header || header->size() < static_cast<std::size_t>(header::kSize)) {
        // A position before the start or past the end of the packet.
        out.failure = Failure{
            MessageKind::Error, "Read beyond end of file",
            "record " + std::to_string(recordNo) + " HeaderPos " + std::to_string(pos.value)};
        return out;
      }
      SetFlags(flags, *header);
    }

    Picture picture = Picture::None;
    const char mark = searchMode ? kMarkNone : (rec.empty() ? kMarkNone : rec[0]);
    if (!PictureForMark(mark, options.showAll, picture)) {
      --itemNo;
      continue;
    }
    EntryParts parts;
    parts.subject = GetField(rec, searchMode ? search_hit::Subject : index_entry::Subject);
    parts.author = GetField(rec, searchMode ? search_hit::Author : index_entry::Author);
    parts.lineCount = GetField(rec, searchMode ? search_hit::LineCount : index_entry::LineCount);
    std::copy(flags, flags + 3, parts.flags);
    parts.packetName = packetName;
    parts.recordNo = recordNo;
    parts.headerPos = posText;
    out.items.push_back({ComposeListEntry(itemNo, parts, options.recase), picture});
  }
  out.completed = true;
  return out;
}

std::optional<std::uint64_t> SnippetCountOf(const std::string& packetPath,
                                            const std::string& currentFolder) {
  const std::string idx = ResolvePath(IndexPathOf(packetPath), currentFolder);
  if (!FileExists(idx)) return std::nullopt;
  const auto size = FileSize(idx);
  if (!size) return std::nullopt;
  return *size / static_cast<std::uint64_t>(index_entry::kSize);
}

std::string SnippetCountText(std::uint64_t count) {
  return std::to_string(count) + " Snippets";
}

}  // namespace zup
