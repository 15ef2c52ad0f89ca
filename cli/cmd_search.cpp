// zup search: the group search over the packets of the current folder, or of
// one packet, written as hit records and optionally as a search-result file.
#include <algorithm>
#include <optional>
#include <thread>

#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/hit_table.h"
#include "cli/json.h"
#include "cli/list_source.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/progress_bar.h"
#include "cli/snippet_numbers.h"
#include "cli/terminal.h"
#include "core/atomic_file.h"
#include "core/files.h"
#include "core/folder_listing.h"
#include "core/records.h"
#include "core/text.h"
#include "ops/search/group_search.h"

namespace zup::cli {

namespace {

inline constexpr std::string_view kNoMatches = "No Matches found.";
// Raw and JSON lines go to stdout in pieces of about this size.
constexpr std::size_t kOutPiece = std::size_t{1} << 18;

// An unknown word gives no value, which RunSearch turns into a usage error; case matters, so "ALL"
// is unknown.
std::optional<MatchRule> ParseRule(const QString& v) {
  if (v == QLatin1String("all")) return MatchRule::All;
  if (v == QLatin1String("any")) return MatchRule::Any;
  if (v == QLatin1String("exact")) return MatchRule::Exact;
  return std::nullopt;
}

std::string_view Trimmed(std::string_view hit, Field f) {
  return TrimTrailingBlanks(GetField(hit, f));
}

std::int64_t NumberIn(std::string_view hit, Field f) {
  const NumberConversion n = ConvertNumberField(GetField(hit, f));
  return n.ok ? n.value : 0;
}

// The hits as the search-result file holds them.
std::string HitFile(const SearchOutcome& found) {
  std::string bytes;
  for (const HitPiece& p : found.pieces) bytes += found.Records(p);
  return bytes;
}

// Readable and JSON rows lead with what `zup show PACKET NUMBER` takes.
// `folder`: where the searched packets lie, whose indexes number the hits.
void PrintHits(const SearchOutcome& found, const Invocation& inv, const std::string& folder,
               unsigned jobs, HitMeasures* measures) {
  if (measures) {
    WriteHitTable(found, *measures, jobs, StdoutIsTerminal() ? TerminalWidth() : 0);
    return;
  }
  const bool raw = inv.isSet("raw");
  SnippetNumbers numbers(folder);
  std::string out;
  for (const HitPiece& piece : found.pieces) {
    const std::string_view records = found.Records(piece);
    std::size_t start = 0;
    for (std::size_t end : piece.ends) {
      const std::string_view h = records.substr(start, end - start);
      start = end;
      if (raw) {
        out += h;
        out += "\t\n";
      } else {
        const std::string_view packet = Trimmed(h, search_hit::PacketName);
        const std::int64_t pos = NumberIn(h, search_hit::HeaderPos);
        const std::uint64_t number = numbers.Of(packet, pos);
        JsonLine line;
        line.Text("packet", packet);
        if (number)
          line.Number("number", static_cast<std::int64_t>(number));
        else
          line.Null("number");
        line.Number("position", pos)
            .Number("lines", NumberIn(h, search_hit::LineCount))
            .Bool("postit", GetField(h, search_hit::PostitMark) == std::string_view("\0", 1))
            .Text("subject", Trimmed(h, search_hit::Subject))
            .Text("author", Trimmed(h, search_hit::Author));
        out += line.Finish();
      }
      if (out.size() >= kOutPiece) {
        WriteOut(out);
        out.clear();
      }
    }
  }
  WriteOut(out);
}

int RunSearch(Invocation& inv) {
  if (!inv.args().isEmpty()) return inv.UsageError("unexpected argument " + inv.args().first());

  SearchQuery query;
  query.subject = Bytes(inv.value("subject"));
  query.author = Bytes(inv.value("author"));
  query.origin = Bytes(inv.value("origin"));
  query.code = Bytes(inv.value("code"));
  query.text = Bytes(inv.value("text"));
  struct RuleOption {
    const char* name;
    MatchRule* rule;
  };
  for (const RuleOption& o : {RuleOption{"subject-match", &query.subjectMatch},
                              RuleOption{"author-match", &query.authorMatch},
                              RuleOption{"text-match", &query.textMatch}}) {
    if (!inv.isSet(o.name)) continue;
    const std::optional<MatchRule> r = ParseRule(inv.value(o.name));
    if (!r) return inv.UsageError("unknown rule " + inv.value(o.name) + " for --" + o.name);
    *o.rule = *r;
  }
  unsigned jobs = 0;
  if (inv.isSet("jobs")) {
    bool ok = false;
    const uint n = inv.value("jobs").toUInt(&ok);
    if (!ok || n == 0) return inv.UsageError("--jobs takes a number of workers, 1 or more");
    jobs = n;
  }

  query = TrimQuery(std::move(query));
  // Nothing to look for: nothing is searched and no file is written.
  if (QueryIsEmpty(query))
    return Fail(
        "nothing to search for: give --subject, --author, --origin, --code or --text "
        "(a text of blanks is none).");
  if (inv.isSet("o") && !OutputFolderUsable(inv)) return kExitFailed;

  SearchRequest request;
  request.folder = inv.folder();
  request.query = std::move(query);
  request.jobs = jobs;
  request.packetWise = true;
  const QString scope = inv.value("in");
  if (!inv.isSet("in") ||
      scope.compare(QLatin1String(kAllPacketsScope.data()), Qt::CaseInsensitive) == 0) {
    // The contact address is needed only for a failure; reading the settings
    // store is left until then.
    FolderListing listing = ListPacketFolder(inv.folder(), kPacketExtension, {});
    if (listing.failure) {
      const FolderListing again = ListPacketFolder(inv.folder(), kPacketExtension, inv.contact());
      ReportFailure(again.failure ? *again.failure : *listing.failure);
      return kExitFailed;
    }
    request.packets = std::move(listing.packetFiles);
    request.listedPackets = request.packets.size();
  } else {
    // The packet's own name on disk makes the hits' packet names, as the
    // window's packet list gives it; a name without the extension gets it.
    const std::string given = PacketSource(scope, inv.folder(), {}).source;
    const std::string path = ResolvePath(given, inv.folder());
    const bool found = FileExists(path);
    if (!FolderPart(given).empty()) request.folder = FolderPart(path);
    request.packets = {found ? FileNamePart(path) : FileNamePart(given)};
    request.allPackets = false;
    request.listedPackets = 1;
  }

  // The table's numbers and widths are taken on the workers, packet by packet.
  std::optional<HitMeasures> measures;
  if (!inv.isSet("raw") && !inv.json() && !(inv.isSet("o") && OutputToStdout(inv))) {
    // Numbered from the packet's own index, wherever --in found it.
    measures.emplace(request.folder, request.packets.size(),
                     jobs ? jobs : std::max(1u, std::thread::hardware_concurrency()));
    request.onPacket = [&measures](unsigned worker, std::size_t packet, std::string_view records,
                                   const std::vector<std::size_t>& ends, const ReadIndex* index) {
      measures->Measure(worker, packet, records, ends, index);
    };
  }

  std::optional<ProgressBar> bar;
  bar.emplace();
  const Result<SearchOutcome> found = RunGroupSearch(request, bar->progress());
  bar.reset();  // the bar's line ends before any message
  if (!found) {
    ReportFailure(found.failure());
    return kExitFailed;
  }

  if (inv.isSet("o") && !WriteOutput(inv, HitFile(*found))) return kExitFailed;
  if (found->count == 0) {
    ReportFailure(Failure{MessageKind::Plain, std::string(kNoMatches), {}});
    return kExitFailed;
  }
  // With -o - the search-result file is the output.
  if (!(inv.isSet("o") && OutputToStdout(inv)))
    PrintHits(*found, inv, request.folder, jobs, measures ? &*measures : nullptr);
  return FinishOut() ? kExitDone : kExitFailed;
}

}  // namespace

const CommandSpec& SearchCommand() {
  static const CommandSpec spec{
      "search",
      "[--in PACKET] [criteria] [-o FILE] [--raw]",
      "Search the packets of the current folder for snippets meeting every criterion.",
      "Subject, author, code and body texts are cut into words at each blank; a word\n"
      "is found anywhere inside its field, without regard to the case of A to Z.\n"
      "'all' wants every word, 'any' one of them, 'exact' the whole text as typed.\n"
      "The origin is one phrase; the code's words must all be found. The body is\n"
      "examined in chunks of 165 bytes, and a phrase across two chunks is not\n"
      "found. With -o the hits are also written to FILE as a search-result file\n"
      "(empty when nothing is found; '-o -' writes it to stdout instead of the\n"
      "table). The table's rows begin with the packet's file name and the\n"
      "snippet's number in it, which 'zup show PACKET NUMBER' takes.\n"
      "With --json each hit is an object: packet, number (null when the index no\n"
      "longer holds the position), position, lines, postit, subject, author.",
      {
          {{"in"}, "PACKET", "Search only this packet (*.ZUP: all packets, the default)."},
          {{"subject"}, "TEXT", "Words of the subject."},
          {{"subject-match"}, "RULE", "all (default), any or exact."},
          {{"author"}, "TEXT", "Words of the author."},
          {{"author-match"}, "RULE", "all (default), any or exact."},
          {{"origin"}, "TEXT", "A phrase of the origin."},
          {{"code"}, "TEXT", "Dialect codes, all of which must be found (QB PB ...)."},
          {{"text"}, "TEXT", "Words of the body text."},
          {{"text-match"}, "RULE", "all (default), any or exact."},
          {{"o", "output"}, "FILE", "Write the search-result file FILE."},
          {{"raw"}, {}, "Byte-exact hit records for scripts."},
          {{"json"}, {}, "One JSON object a hit."},
          {{"jobs"}, "N", "Search with N workers (default: one per core)."},
      },
      &RunSearch};
  return spec;
}

}  // namespace zup::cli
