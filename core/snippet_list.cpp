#include "core/snippet_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "core/files.h"
#include "core/messages.h"
#include "core/packet_store.h"
#include "core/record_reader.h"
#include "core/records.h"
#include "core/simd.h"
#include "core/text.h"

namespace zup {

namespace {

// Decimal digits of `value` into `out` (at least 20 bytes); their count.
std::size_t Digits(std::uint64_t value, char* out) {
  return static_cast<std::size_t>(std::to_chars(out, out + 20, value).ptr - out);
}

// The sequence number: padded on the left with '0' to the field's width, a
// longer number cut to its first digits.
void PutSequence(char* e, std::uint64_t value) {
  const auto width = static_cast<std::size_t>(list_entry::Sequence.width);
  char* at = e + list_entry::Sequence.offset();
  static_assert(list_entry::Sequence.width == 4);
  if (value < 10000) {
    // Every number of a list of up to 9,999 entries, without a division loop.
    const auto v = static_cast<unsigned>(value);
    at[0] = static_cast<char>('0' + v / 1000);
    at[1] = static_cast<char>('0' + v / 100 % 10);
    at[2] = static_cast<char>('0' + v / 10 % 10);
    at[3] = static_cast<char>('0' + v % 10);
    return;
  }
  char d[20];
  Digits(value, d);  // more digits than the field holds
  std::copy_n(d, width, at);
}

// PutField for an entry of its full size: no resizing, no call. The field's
// width is a constant, so a text that fills it (as every field of a sound
// index entry does) is one fixed-size copy.
template <const Field& F>
inline void Put(char* entry, std::string_view text) {
  constexpr auto width = static_cast<std::size_t>(F.width);
  char* at = entry + F.offset();
  if (text.size() >= width) {
    std::memcpy(at, text.data(), width);
    return;
  }
  // copy_n: an empty text may have no data at all, which memcpy must not get.
  std::copy_n(text.data(), text.size(), at);
  std::memset(at + text.size(), ' ', width - text.size());
}

// "Subject case" while composing: the subject's first character as stored,
// the rest with A to Z lower-cased (RecaseSubject, without the string).
void PutRecasedSubject(char* e, std::string_view subject) {
  constexpr auto width = static_cast<std::size_t>(list_entry::Subject.width);
  char* at = e + list_entry::Subject.offset();
#if ZUP_HAVE_SSE2
  // A full field, as every sound record has, goes straight from the record
  // into the entry in two overlapping 16-byte blocks (bytes 0-15 and 15-30).
  // Staging it in a buffer first made each wide load wait for the smaller
  // stores that filled the buffer.
  static_assert(width > 16 && width <= 32);
  if (subject.size() >= width) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(128 - 'A'));  // 'A' becomes -128
    const __m128i below = _mm_set1_epi8(static_cast<char>(-128 + 26));
    const __m128i bit = _mm_set1_epi8(32);
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(subject.data()));
    const __m128i high =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(subject.data() + width - 16));
    const __m128i keepFirst =
        _mm_set_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0);
    const __m128i lowBits = _mm_and_si128(
        _mm_and_si128(_mm_cmplt_epi8(_mm_add_epi8(low, bias), below), bit), keepFirst);
    const __m128i highBits = _mm_and_si128(_mm_cmplt_epi8(_mm_add_epi8(high, bias), below), bit);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_or_si128(low, lowBits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + width - 16), _mm_or_si128(high, highBits));
    return;
  }
#endif
  Put<list_entry::Subject>(e, subject);
  for (std::size_t i = 1; i < width; ++i) at[i] = LowerAZ(at[i]);
}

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

// The fields of an index entry or a search hit.
struct RecordFields {
  Field headerPos, lineCount, subject, author;
};
constexpr RecordFields kIndexFields{index_entry::HeaderPos, index_entry::LineCount,
                                    index_entry::Subject, index_entry::Author};
constexpr RecordFields kHitFields{search_hit::HeaderPos, search_hit::LineCount, search_hit::Subject,
                                  search_hit::Author};

std::string RecordWhere(bool searchHits, std::uint64_t recordNo) {
  return (searchHits ? "search hit " : "index entry ") + std::to_string(recordNo);
}

// A failure of a source, with the record being read in front of its detail.
Failure WithRecord(Failure f, bool searchHits, std::uint64_t recordNo) {
  f.detail = RecordWhere(searchHits, recordNo) + ": " + f.detail;
  return f;
}

// Ok while the files of a load are as they were opened.
Status Unchanged(const LoadInput& in, const ByteSource* hitPacket) {
  if (Status s = in.records.Unchanged(); !s) return s;
  if (in.packet)
    if (Status s = in.packet->Unchanged(); !s) return s;
  if (hitPacket) return hitPacket->Unchanged();
  return Ok();
}

Failure FirstChange(const LoadInput& in, const ByteSource* hitPacket) {
  const Status s = Unchanged(in, hitPacket);
  return s ? ChangedWhileRead(in.records.Name(), "changed") : s.failure();
}

}  // namespace

std::string ComposeListEntry(std::uint64_t sequence, const EntryParts& p, bool recase) {
  std::string out;
  ComposeListEntry(sequence, p, recase, out);
  return out;
}

void ComposeListEntry(std::uint64_t sequence, const EntryParts& p, bool recase, std::string& out) {
  // Composed in a local block and copied into the string once.
  char e[list_entry::kSize];
  PutSequence(e, sequence);
  if (recase) {
    PutRecasedSubject(e, p.subject);
  } else {
    Put<list_entry::Subject>(e, p.subject);
  }
  Put<list_entry::Author>(e, p.author);
  Put<list_entry::LineCount>(e, p.lineCount);
  e[list_entry::FlagQB.offset()] = p.flags[0];
  e[list_entry::FlagQBasic.offset()] = p.flags[1];
  e[list_entry::FlagPB.offset()] = p.flags[2];
  Put<list_entry::PacketName>(e, p.packetName);
  char d[20];
  Put<list_entry::RecordNo>(e, std::string_view(d, Digits(p.recordNo, d)));
  Put<list_entry::HeaderPos>(e, p.headerPos);
  out.assign(e, sizeof e);
}

LoadStatus LoadRecords(const LoadInput& in, const LoadOptions& options, const ItemSink& onItem) {
  LoadStatus out;
  const bool search = in.searchHits;
  const RecordFields& fields = search ? kHitFields : kIndexFields;
  RecordReader records(in.records,
                       static_cast<std::size_t>(search ? search_hit::kSize : index_entry::kSize));

  // Consecutive hits of one packet share its opened file.
  std::unique_ptr<ByteSource> hitPacket;
  std::string hitPacketName;

  // With both files in memory, the header a few entries ahead is fetched
  // into the cache while this one is composed: the headers lie far apart,
  // and waiting for each in turn is most of a load's time. Only a hint: a
  // record cut short by a carriage return just makes it miss.
  const std::string_view* wholeIndex = search ? nullptr : in.records.Whole();
  const std::string_view* wholePacket =
      (!search && options.extras && in.packet) ? in.packet->Whole() : nullptr;
  // The header position read for the prefetch is kept for the entry's own
  // turn, when its record is the very 78 bytes the prefetch read (a record
  // cut short, or one shifted by an earlier cut, is read again).
  constexpr std::uint64_t kAhead = 8;
  struct Ahead {
    const char* record = nullptr;
    NumberConversion pos;
  };
  std::array<Ahead, kAhead> ahead{};
  auto prefetch = [&](std::uint64_t recordIndex) {
    const std::uint64_t at = recordIndex * index_entry::kSize;
    if (at + index_entry::kSize > wholeIndex->size()) return;
    const char* record = wholeIndex->data() + at;
    const NumberConversion pos = ConvertNumberField(
        GetField(std::string_view(record, index_entry::kSize), index_entry::HeaderPos));
    ahead[recordIndex % kAhead] = {record, pos};
    if (pos.ok && pos.value >= 1 && static_cast<std::uint64_t>(pos.value) < wholePacket->size())
      ZUP_PREFETCH(wholePacket->data() + (pos.value - 1) + header::CodeOf.offset());
  };
  const bool prefetching = wholeIndex && wholePacket;
  if (prefetching)
    for (std::uint64_t k = 0; k < kAhead; ++k) prefetch(k);

  char flags[3] = {'0', '0', '0'};
  // One item for the whole load: a sink that does not keep it (a list
  // written out as it is loaded) leaves its strings' room for the next
  // entry, so composing one costs no allocation.
  ListItem item;
  std::uint64_t recordNo = 0;
  std::uint64_t itemNo = 0;
  std::string_view rec;
  std::uint64_t nonZero = 0;  // no byte other than 0 before it, from the last zero record on
  while (records.Next(rec)) {
    ++recordNo;
    ++itemNo;
    // An index of zero bytes from here on (a sparse or zero-filled file)
    // would list millions of empty entries: the load ends there instead.
    if (!search && !rec.empty() && rec[0] == '\0' && records.position() >= nonZero + rec.size() &&
        rec.find_first_not_of('\0') == std::string_view::npos) {
      Result<bool> zeros = ZerosFrom(in.records, records.position() - rec.size(), nonZero);
      if (!zeros) {
        out.failure = WithRecord(zeros.failure(), search, recordNo);
        return out;
      }
      if (*zeros) {
        out.failure = Failure{
            MessageKind::Error,
            "The index " + FileNamePart(in.records.Name()) + " holds only zero bytes from entry " +
                std::to_string(recordNo) + " on.",
            RecordWhere(search, recordNo) + " to the end of " + in.records.Name() + ": zero bytes"};
        return out;
      }
    }
    std::optional<NumberConversion> knownPos;
    if (prefetching) {
      const Ahead& slot = ahead[(recordNo - 1) % kAhead];
      if (slot.record == rec.data() && rec.size() == index_entry::kSize) knownPos = slot.pos;
      prefetch(recordNo - 1 + kAhead);  // takes the slot over
    }
    const std::string_view posText = GetField(rec, fields.headerPos);
    const std::string_view packetName = search ? GetField(rec, search_hit::PacketName) : "";

    if (options.extras) {
      ByteSource* from = in.packet;
      if (search) {
        const std::string_view name = TrimTrailingBlanks(packetName);
        if (!hitPacket || name != hitPacketName) {
          if (hitPacket) {
            if (Status s = hitPacket->Unchanged(); !s) {
              out.failure = WithRecord(s.failure(), search, recordNo);
              return out;
            }
          }
          hitPacket.reset();
          Result<std::unique_ptr<ByteSource>> opened =
              in.openHitPacket
                  ? in.openHitPacket(name)
                  : Result<std::unique_ptr<ByteSource>>(OpenFileSource(std::string(name)));
          if (!opened) {
            out.failure = WithRecord(opened.failure(), search, recordNo);
            return out;
          }
          hitPacket = std::move(opened.value());
          hitPacketName.assign(name);
        }
        from = hitPacket.get();
      }
      const NumberConversion pos = knownPos ? *knownPos : ConvertNumberField(posText);
      if (!pos.ok) {
        out.failure =
            Failure{MessageKind::Plain, msg::LoadPositionError(pos.failPosition),
                    RecordWhere(search, recordNo) + ": HeaderPos \"" + std::string(posText) + "\""};
        return out;
      }
      std::string_view header;
      if (pos.value >= 1) {
        Result<std::string_view> got = from->View(static_cast<std::uint64_t>(pos.value - 1),
                                                  static_cast<std::size_t>(header::kSize));
        if (!got) {
          out.failure = WithRecord(got.failure(), search, recordNo);
          return out;
        }
        header = *got;
      }
      if (header.size() < static_cast<std::size_t>(header::kSize)) {
        // A position before the start or past the end of the packet.
        out.failure =
            Failure{MessageKind::Error,
                    "Read beyond end of file \"" + from->Name() + "\" (" +
                        RecordWhere(search, recordNo) + ").",
                    RecordWhere(search, recordNo) + ": the header at " + std::to_string(pos.value) +
                        " needs bytes " + std::to_string(pos.value) + " to " +
                        std::to_string(pos.value + header::kSize - 1) + " of " + from->Name() +
                        " (" + std::to_string(from->Size()) + " bytes)"};
        return out;
      }
      SetFlags(flags, header);
    }

    Picture picture = Picture::None;
    const char mark = search ? kMarkNone : (rec.empty() ? kMarkNone : rec[0]);
    if (!PictureForMark(mark, options.showAll, picture)) {
      --itemNo;
      continue;
    }
    EntryParts parts;
    parts.subject = GetField(rec, fields.subject);
    parts.author = GetField(rec, fields.author);
    parts.lineCount = GetField(rec, fields.lineCount);
    std::copy(flags, flags + 3, parts.flags);
    parts.packetName = packetName;
    parts.recordNo = recordNo;
    parts.headerPos = posText;
    ComposeListEntry(itemNo, parts, options.recase, item.text);
    item.picture = picture;
    item.record = recordNo;
    item.headerPos = knownPos ? *knownPos : ConvertNumberField(posText);
    item.packet.assign(TrimTrailingBlanks(packetName));
    item.entry.assign(search ? std::string_view() : rec);
    // An item of bytes that another program cut away is not handed out.
    if (in.records.Changed() || (hitPacket && hitPacket->Changed()) ||
        (in.packet && in.packet->Changed())) {
      out.failure = WithRecord(FirstChange(in, hitPacket.get()), search, recordNo);
      return out;
    }
    onItem(std::move(item));
  }
  if (records.failure()) {
    out.failure = WithRecord(*records.failure(), search, recordNo + 1);
    return out;
  }
  if (Status s = Unchanged(in, hitPacket.get()); !s) {
    out.failure = s.failure();
    return out;
  }
  out.completed = true;
  return out;
}

namespace {

// The files of a load, opened as its first steps do: the records (a missing
// one named in the warning), then in index mode the packet.
struct OpenedList {
  bool searchMode = false;
  std::unique_ptr<ByteSource> records;
  std::unique_ptr<ByteSource> packet;
};

Result<OpenedList> OpenList(std::string_view source, const LoadContext& context) {
  OpenedList out;
  out.searchMode = source == kSearchSource;
  std::string shownName;  // how the missing-file warning names it
  Result<std::unique_ptr<ByteSource>> records = Failure{}, packet = Failure{};
  if (out.searchMode) {
    shownName = SearchResultPathOf(context.homeDir);
    records = OpenForReading(ResolvePath(shownName, context.currentFolder), std::nullopt);
  } else {
    // The pair as the next change of it will leave it; nothing is written.
    shownName = IndexPathOf(source);
    const Status opened = OpenReadablePair(
        ResolvePath(source, context.currentFolder), [&](const PairForReading& pair) -> Status {
          records = OpenForReading(pair.indexPath, pair.indexLimit);
          packet =
              records ? OpenPacketForReading(pair) : Result<std::unique_ptr<ByteSource>>(Failure{});
          return Ok();
        });
    if (!opened) {
      Failure f = opened.failure();
      f.kind = MessageKind::Warning;
      return f;
    }
  }
  // The messages are composed only for a failure: they name the contact
  // address, which may have to be read first.
  if (!records) {
    Failure f = records.failure();
    f.kind = MessageKind::Warning;
    f.message = msg::MissingFile(shownName, context.contact);
    return f;
  }
  out.records = std::move(records.value());
  if (!out.searchMode) {
    if (!packet) {
      Failure f = packet.failure();
      f.kind = MessageKind::Warning;
      f.message = msg::InaccessibleFile(context.contact);
      return f;
    }
    out.packet = std::move(packet.value());
  }
  return out;
}

LoadStatus LoadOpenedList(const OpenedList& opened, const LoadOptions& options,
                          const LoadContext& context, const ItemSink& onItem) {
  LoadInput input{*opened.records, opened.searchMode, opened.packet.get(), {}};
  if (opened.searchMode) {
    input.openHitPacket = [&context](std::string_view name) {
      return OpenFileSource(ResolveInFolder(context.currentFolder, name));
    };
  }
  return LoadRecords(input, options, onItem);
}

}  // namespace

LoadStatus LoadSnippetList(std::string_view source, const LoadOptions& options,
                           const LoadContext& context, const ItemSink& onItem) {
  Result<OpenedList> opened = OpenList(source, context);
  if (!opened) return {false, opened.failure()};
  return LoadOpenedList(*opened, options, context, onItem);
}

Result<RecordLookup> FindListRecord(std::string_view source, std::uint64_t number,
                                    const LoadContext& context) {
  Result<OpenedList> opened = OpenList(source, context);
  if (!opened) return opened.failure();
  const auto width =
      static_cast<std::size_t>(opened->searchMode ? search_hit::kSize : index_entry::kSize);
  RecordLookup out;
  RecordReader reader(*opened->records, width);
  std::string_view rec;
  if (number >= 1 && reader.Skip(number - 1) && reader.Next(rec)) {
    ListRecord r;
    r.headerPos.assign(
        GetField(rec, opened->searchMode ? search_hit::HeaderPos : index_entry::HeaderPos));
    if (opened->searchMode)
      r.packetName.assign(TrimTrailingBlanks(GetField(rec, search_hit::PacketName)));
    out.record = std::move(r);
    return out;
  }
  if (reader.failure()) return *reader.failure();
  RecordReader counter(*opened->records, width);
  Result<std::uint64_t> count = counter.CountRest();
  if (!count) return count.failure();
  out.count = *count;
  return out;
}

LoadResult LoadSnippetList(std::string_view source, const LoadOptions& options,
                           const LoadContext& context) {
  LoadResult out;
  Result<OpenedList> opened = OpenList(source, context);
  if (!opened) {
    out.failure = opened.failure();
    return out;
  }
  // Room for every record at once: growing the list step by step costs as
  // much as composing it. A damaged index of gigabytes gets a bounded guess.
  const auto width =
      static_cast<std::uint64_t>(opened->searchMode ? search_hit::kSize : index_entry::kSize);
  out.items.reserve(static_cast<std::size_t>(
      std::min<std::uint64_t>(opened->records->Size() / width + 1, 1 << 16)));
  LoadStatus status = LoadOpenedList(
      *opened, options, context, [&out](ListItem&& item) { out.items.push_back(std::move(item)); });
  out.completed = status.completed;
  out.failure = std::move(status.failure);
  return out;
}

std::optional<std::uint64_t> SnippetCountOf(const std::string& packetPath,
                                            const std::string& currentFolder) {
  return ReadableEntryCount(ResolvePath(packetPath, currentFolder));
}

std::string SnippetCountText(std::uint64_t count) {
  return std::to_string(count) + " Snippets";
}

}  // namespace zup
