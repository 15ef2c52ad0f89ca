// zup list: the snippet list of a packet or of search results, after the
// loading options, the sort and the filters.
#include <optional>

#include "app/locale_compare.h"
#include "cli/commands.h"
#include "cli/list_source.h"
#include "cli/output.h"
#include "core/list_ops.h"
#include "core/records.h"
#include "core/text.h"

namespace zup::cli {

namespace {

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

std::string Flag(std::string_view entry, Field f) {
  return GetField(entry, f) == "1" ? "x" : "-";
}

std::string ReadableHeader() {
  return FitToWidth("No.", 6) + FitToWidth("Mark", 9) + FitToWidth("Subject", 33) +
         FitToWidth("Contributor", 33) + FitToWidth("Lines", 7) + "QB QBas PB  Packet\n";
}

// `shown` is the item's 1-based place in the list: the four columns of the
// entry hold it up to 9,999 and cut it past that.
std::string ReadableEntry(const ListItem& item, std::uint64_t shown) {
  const std::string_view e = item.text;
  std::string row = FitToWidth(
      shown < 10000 ? std::string(GetField(e, list_entry::Sequence)) : std::to_string(shown), 6);
  row += FitToWidth(MarkWord(item.picture), 9);
  row += FitToWidth(GetField(e, list_entry::Subject), 33);
  row += FitToWidth(GetField(e, list_entry::Author), 33);
  row += FitToWidth(GetField(e, list_entry::LineCount), 7);
  row += FitToWidth(Flag(e, list_entry::FlagQB), 3);
  row += FitToWidth(Flag(e, list_entry::FlagQBasic), 5);
  row += FitToWidth(Flag(e, list_entry::FlagPB), 4);
  row += TrimTrailingBlanks(GetField(e, list_entry::PacketName));
  return Latin1ToUtf8(TrimTrailingBlanks(row)) + "\n";
}

// "index" leaves the load order; false for an unknown order.
bool ParseSort(const QString& v, std::optional<SortKind>& sort) {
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

  Result<ListSource> src =
      hits ? HitsSource(inv.value("hits"), inv.folder(), inv.contact())
           : Result<ListSource>(PacketSource(inv.args().first(), inv.folder(), inv.contact()));
  if (!src) {
    ReportFailure(src.failure());
    return kExitFailed;
  }
  LoadOptions options;
  options.extras = !inv.isSet("no-extras");
  options.recase = !inv.isSet("no-recase");
  options.showAll = !inv.isSet("new");
  const bool raw = inv.isSet("raw");
  bool headerWritten = false;
  std::uint64_t shown = 0;
  std::string line;
  auto write = [&](const ListItem& item) {
    if (raw) {
      line.assign(item.text);
      line += '\t';
      line += PictureName(item.picture);
      line += '\n';
      WriteOut(line);
    } else {
      if (!headerWritten) WriteOut(ReadableHeader());
      headerWritten = true;
      WriteOut(ReadableEntry(item, ++shown));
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
      "the name of its picture.",
      {
          {{"hits"}, "FILE", "List the hits of a search-result file."},
          {{"new"}, {}, "Only snippets marked new or special."},
          {{"no-extras"}, {}, "Do not read the headers (no dialect flags)."},
          {{"no-recase"}, {}, "Keep subjects in their stored case."},
          {{"sort"}, "ORDER", "index (default), subject, contributor or lines."},
          {{"filter"}, "DIALECT", "Keep qb, qbasic or pb snippets; may be repeated."},
          {{"raw"}, {}, "Byte-exact entries for scripts."},
      },
      &RunList};
  return spec;
}

}  // namespace zup::cli
