// zup list: the snippet list of a packet or of search results, after the
// loading options, the sort and the filters.
#include <optional>

#include "app/locale_compare.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/list_source.h"
#include "cli/output.h"
#include "cli/snippet_numbers.h"
#include "cli/table.h"
#include "cli/terminal.h"
#include "core/byte_source.h"
#include "core/files.h"
#include "core/list_ops.h"
#include "core/records.h"
#include "core/text.h"

namespace zup::cli {

namespace {

// Pictures other than New and Special give an empty word, which leaves the Mark column blank.
std::string_view MarkWord(Picture p) {
  switch (p) {
    case Picture::New:
      return "new";
    case Picture::Special:
      return "special";
    default:
      return "";
  }
}

bool FlagSet(std::string_view entry, Field f) {
  return GetField(entry, f) == "1";
}

std::string_view Trimmed(std::string_view entry, Field f) {
  return TrimTrailingBlanks(GetField(entry, f));
}

std::int64_t NumberIn(std::string_view record, Field f) {
  const NumberConversion n = ConvertNumberField(GetField(record, f));
  return n.ok ? n.value : 0;
}

// The readable and JSON forms of the list. The number shown is the one the
// other commands take: the index record of the snippet (for search results,
// the hit's number in the file).
class ListPrinter {
 public:
  ListPrinter(const Invocation& inv, const ListSource& src, bool hits)
      : inv_(inv),
        hits_(hits),
        packetPath_(ResolvePath(src.source, inv.folder())),
        numbers_(inv.folder()),
        table_({{"Hit"},
                {"Packet"},
                {"No."},
                {"Mark"},
                {"Subject", true},
                {"Contributor", true},
                {"Lines"},
                {"QB"},
                {"QBas"},
                {"PB"}}) {}

  void Add(const ListItem& item) {
    const std::string_view e = item.text;
    const std::uint64_t number =
        item.record ? item.record : static_cast<std::uint64_t>(NumberIn(e, list_entry::RecordNo));
    const std::string packet(Trimmed(e, list_entry::PacketName));
    const std::int64_t pos = NumberIn(e, list_entry::HeaderPos);
    if (inv_.json()) {
      WriteJson(item, number, packet, pos);
      return;
    }
    auto flag = [&](Field f) { return std::string(FlagSet(e, f) ? "x" : "-"); };
    // A hit shows its number in the file (for show --hits) and the packet
    // and number it is in (for show PACKET NUMBER).
    std::string hit, inPacket = std::to_string(number);
    if (hits_) {
      hit = inPacket;
      const std::uint64_t k = numbers_.Of(packet, pos);
      inPacket = k ? std::to_string(k) : "?";
    }
    table_.Add({hit, Readable(packet), inPacket, std::string(MarkWord(item.picture)),
                Readable(Trimmed(e, list_entry::Subject)), Readable(Trimmed(e, list_entry::Author)),
                Readable(Trimmed(e, list_entry::LineCount)), flag(list_entry::FlagQB),
                flag(list_entry::FlagQBasic), flag(list_entry::FlagPB)});
  }

  void Finish() {
    if (!inv_.json()) table_.Write();
  }

 private:
  void WriteJson(const ListItem& item, std::uint64_t number, const std::string& packet,
                 std::int64_t pos) {
    const std::string_view e = item.text;
    const std::string path = hits_ ? ResolvePath(packet, inv_.folder()) : packetPath_;
    JsonLine line;
    if (hits_) {
      line.Number("hit", static_cast<std::int64_t>(number));
      const std::uint64_t k = numbers_.Of(packet, pos);
      if (k)
        line.Number("number", static_cast<std::int64_t>(k));
      else
        line.Null("number");
    } else {
      line.Number("number", static_cast<std::int64_t>(number));
    }
    line.Text("packet", hits_ ? packet : FileNamePart(path))
        .Text("subject", Trimmed(e, list_entry::Subject))
        .Text("author", Trimmed(e, list_entry::Author))
        .Number("lines", NumberIn(e, list_entry::LineCount));
    const std::optional<std::string> header = Header(path, pos);
    if (header) {
      line.Text("origin", TrimTrailingBlanks(GetField(*header, header::Origin)))
          .Text("date", TrimTrailingBlanks(GetField(*header, header::Date)))
          .Text("code", TrimTrailingBlanks(GetField(*header, header::CodeOf)))
          .Text("extract", TrimTrailingBlanks(GetField(*header, header::ExtractName)))
          .Bool("postit", GetField(*header, header::PostitMark) == std::string_view("\0", 1));
    }
    line.Bool("special", item.picture == Picture::Special)
        .Bool("new", item.picture == Picture::New)
        .Bool("qb", FlagSet(e, list_entry::FlagQB))
        .Bool("qbasic", FlagSet(e, list_entry::FlagQBasic))
        .Bool("pb", FlagSet(e, list_entry::FlagPB))
        .Number("position", pos);
    WriteOut(line.Finish());
  }

  // The header at the 1-based position of a packet, read alone.
  std::optional<std::string> Header(const std::string& path, std::int64_t pos) {
    if (path != openPath_) {
      openPath_ = path;
      Result<std::unique_ptr<ByteSource>> opened = OpenFileSource(path);
      packet_ = opened ? std::move(*opened) : nullptr;
    }
    if (!packet_ || pos < 1) return std::nullopt;
    const Result<std::string_view> got =
        packet_->View(static_cast<std::uint64_t>(pos - 1), header::kSize);
    if (!got || got->size() < static_cast<std::size_t>(header::kSize)) return std::nullopt;
    return std::string(*got);
  }

  const Invocation& inv_;
  bool hits_;
  std::string packetPath_;
  SnippetNumbers numbers_;
  Table table_;
  std::string openPath_;
  std::unique_ptr<ByteSource> packet_;
};

// "index" leaves the load order; false for an unknown order.
bool ParseSort(const QString& v, std::optional<SortKind>& sort) {
  // Clearing first lets the return value tell two empty results apart: "index" leaves sort empty
  // and returns true, an unknown word leaves it empty and returns false. The comparison minds
  // case, so "Lines" is unknown.
  sort.reset();
  if (v == QLatin1String("subject")) sort = SortKind::Subject;
  if (v == QLatin1String("contributor")) sort = SortKind::Contributor;
  if (v == QLatin1String("lines")) sort = SortKind::Lines;
  return sort || v == QLatin1String("index");
}

std::optional<DialectFilter> ParseFilter(const QString& v) {
  if (v == QLatin1String("qb")) return DialectFilter::QB;
  if (v == QLatin1String("qbasic")) return DialectFilter::QBasic;
  if (v == QLatin1String("pb")) return DialectFilter::PB;
  return std::nullopt;
}

int RunList(Invocation& inv) {
  const bool hits = inv.isSet("hits");
  const qsizetype wanted = hits ? 0 : 1;
  if (inv.args().size() < wanted) return inv.UsageError("no packet given.");
  if (inv.args().size() > wanted) return inv.UsageError("unexpected argument " + inv.args().last());

  std::optional<SortKind> sort;
  if (inv.isSet("sort") && !ParseSort(inv.value("sort"), sort))
    return inv.UsageError("unknown sort order " + inv.value("sort"));
  std::vector<DialectFilter> filters;
  for (const QString& f : inv.values("filter")) {
    const auto parsed = ParseFilter(f);
    if (!parsed) return inv.UsageError("unknown dialect " + f);
    filters.push_back(*parsed);
  }

  if (!hits && !NotAFolder(inv.args().first(), inv.folder())) return kExitFailed;
  Result<ListSource> src =
      hits ? HitsSource(inv.value("hits"), inv.folder(), inv.contactWhenNeeded())
           : Result<ListSource>(
                 PacketSource(inv.args().first(), inv.folder(), inv.contactWhenNeeded()));
  if (!src) {
    ReportFailure(src.failure());
    return kExitFailed;
  }
  LoadOptions options;
  options.extras = !inv.isSet("no-extras");
  options.recase = !inv.isSet("no-recase");
  options.showAll = !inv.isSet("new");
  const bool raw = inv.isSet("raw");
  std::string line;
  ListPrinter printer(inv, *src, hits);
  auto write = [&](const ListItem& item) {
    if (raw) {
      line.assign(item.text);
      line += '\t';
      line += PictureName(item.picture);
      line += '\n';
      WriteOut(line);
    } else {
      printer.Add(item);
    }
  };

  LoadStatus loaded;
  if (!sort && filters.empty()) {
    // Nothing reorders the list: each entry goes out as it is loaded, so a
    // list of any length runs in constant memory.
    loaded = LoadSnippetList(src->source, options, src->context,
                             [&write](ListItem&& item) { write(item); });
  } else {
    LoadResult all = LoadSnippetList(src->source, options, src->context);
    loaded = {all.completed, std::move(all.failure)};
    std::vector<ListItem> items = std::move(all.items);
    if (sort) items = SortItems(items, *sort, *LocaleCollation());
    for (DialectFilter f : filters) items = FilterByDialect(items, f);
    for (const ListItem& item : items) write(item);
  }
  printer.Finish();
  if (loaded.failure) {
    ReportFailure(*loaded.failure);
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

const CommandSpec& ListCommand() {
  static const CommandSpec spec{
      "list",
      "PACKET | --hits FILE [options]",
      "List the snippets of a packet, or of a search-result file.",
      "The list is loaded with the options given (by default Extras and Subject case\n"
      "on, all snippets), then sorted, then narrowed by each --filter in turn. The\n"
      "packet names of search results are looked up in the current folder. With\n"
      "--raw each entry is written exactly as composed (99 bytes), then a TAB and\n"
      "the name of its picture. The table's No. is the snippet's number in its\n"
      "packet's index, which show, postit, delete, move and edit take; for --hits\n"
      "each row begins with the hit's number in the file, which 'show --hits'\n"
      "takes, then the packet and No.\n"
      "With --json each snippet is an object: number (for --hits: hit, and number\n"
      "in its packet), packet, subject, author, lines, origin, date, code,\n"
      "extract, postit, special, new, qb, qbasic, pb, position.",
      {
          {{"hits"}, "FILE", "List the hits of a search-result file."},
          {{"new"}, {}, "Only snippets marked new or special."},
          {{"no-extras"}, {}, "Do not read the headers (no dialect flags)."},
          {{"no-recase"}, {}, "Keep subjects in their stored case."},
          {{"sort"}, "ORDER", "index (default), subject, contributor or lines."},
          {{"filter"}, "DIALECT", "Keep qb, qbasic or pb snippets; may be repeated."},
          {{"raw"}, {}, "Byte-exact entries for scripts."},
          {{"json"}, {}, "One JSON object a snippet."},
      },
      &RunList};
  return spec;
}

}  // namespace zup::cli
