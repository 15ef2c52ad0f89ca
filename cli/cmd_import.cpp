// zup import: a tree of source files as snippets, in batches; or an
// export folder back into its packets.
#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress_bar.h"
#include "core/files.h"
#include "ops/archive/export.h"
#include "ops/archive/import.h"
#include "ops/archive/text_forms.h"

namespace zup::cli {

namespace {

std::string ReportLine(const archive::ImportItem& item, bool json) {
  if (json) {
    std::string line = "{\"path\":" + archive::JsonString(archive::NameAsUtf8(item.path));
    if (item.number == 0) {
      line += ",\"packet\":null,\"number\":null,\"stored\":null";
    } else {
      line += ",\"packet\":" + archive::JsonString(archive::NameAsUtf8(item.packetFile)) +
              ",\"number\":" + std::to_string(item.number) +
              ",\"stored\":" + archive::JsonString(item.storedAs);
    }
    line +=
        ",\"kind\":" + (item.kind.empty() ? std::string("null") : archive::JsonString(item.kind));
    line += ",\"reason\":" + (item.reason.empty()
                                  ? std::string("null")
                                  : archive::JsonString(archive::NameAsUtf8(item.reason)));
    return line + "}\n";
  }
  return archive::TsvField(item.path) + "\t" + archive::TsvField(item.packetFile) + "\t" +
         (item.number ? std::to_string(item.number) : std::string()) + "\t" + item.storedAs + "\t" +
         archive::TsvField(item.kind) + "\t" + archive::TsvField(item.reason) + "\n";
}

// Header texts given once for every file: refused before anything is read.
std::optional<QString> RefuseText(const char* option, const std::string& text) {
  if (text.find_first_of("\r\x1a") != std::string::npos)
    return QStringLiteral("--%1 cannot hold a carriage return or the byte 26.")
        .arg(QLatin1String(option));
  if (text.find("U\"") != std::string::npos || text.find("U \"") != std::string::npos)
    return QStringLiteral("--%1 cannot hold U followed by a double quote (a Postit! data mark).")
        .arg(QLatin1String(option));
  return std::nullopt;
}

int RunFromExport(Invocation& inv) {
  const std::string dir = ResolvePath(Bytes(inv.args()[0]), inv.folder());
  const Result<archive::RebuildOutcome> done = [&] {
    ProgressBar bar;
    return archive::RebuildFromExport(dir, inv.folder(), bar.progress());
  }();
  if (!done) {
    ReportFailure(done.failure());
    return kExitFailed;
  }
  for (const std::string& p : done->packetFiles) WriteOut(p + "\n");
  return kExitDone;
}

int RunImport(Invocation& inv) {
  if (inv.args().size() != 1) return inv.UsageError(QStringLiteral("one DIR is needed."));
  if (inv.isSet("from-export")) return RunFromExport(inv);
  archive::ImportOptions o;
  o.folder = inv.folder();
  o.tree = ResolvePath(Bytes(inv.args()[0]), inv.folder());
  o.byFolder = inv.isSet("by-folder");
  if (inv.isSet("packet")) {
    o.packet = Bytes(inv.value("packet"));
    if (const auto dot = o.packet.find('.'); dot != std::string::npos) o.packet.resize(dot);
    if (o.packet.empty() || o.packet.size() > 8 ||
        o.packet.find_first_of("/\\") != std::string::npos)
      return inv.UsageError(QStringLiteral("--packet takes a name of 1 to 8 characters."));
  } else if (!o.byFolder) {
    return inv.UsageError(QStringLiteral("--packet NAME is needed (or --by-folder)."));
  }
  if (inv.isSet("author")) o.author = Bytes(inv.value("author"));
  o.origin = Bytes(inv.value("origin"));
  o.codeOf = Bytes(inv.value("code"));
  if (o.author.find_first_not_of(' ') == std::string::npos)
    return inv.UsageError(QStringLiteral("--author cannot be empty."));
  for (const auto& [option, text] : {std::pair{"author", &o.author}, std::pair{"origin", &o.origin},
                                     std::pair{"code", &o.codeOf}})
    if (auto refused = RefuseText(option, *text)) return inv.UsageError(*refused);
  o.dateFromFile = inv.isSet("date-from-file");
  o.subjectFromComment = inv.isSet("subject-from-comment");
  o.dryRun = inv.isSet("dry-run");
  o.checkDecoded = archive::CheckDecodedQuickSave;

  o.keepBinary = inv.isSet("keep-binary");
  const bool json = inv.isSet("json");

  if (!json) WriteOut("path\tpacket\tnumber\tstored\tkind\treason\n");
  bool allAdded = true;
  archive::ImportResult result;
  {
    ProgressBar bar;
    result = archive::ImportTree(o, bar.progress(), [&](const archive::ImportItem& item) {
      if (!item.reason.empty()) allAdded = false;
      WriteOut(ReportLine(item, json));
    });
  }
  if (result.failure) {
    ReportFailure(*result.failure);
    return kExitFailed;
  }
  return allAdded ? kExitDone : kExitFailed;
}

}  // namespace

const CommandSpec& ImportCommand() {
  static const CommandSpec spec{
      "import",
      "DIR --packet NAME [options] | DIR --by-folder [options] | DIR --from-export",
      "Add every file of a folder tree as a snippet, one addition each.",
      "Every regular file below DIR, in the sorted order of its path, is added as\n"
      "one snippet: its subject the file name, its extraction name the file name\n"
      "made to fit 12 characters and unique within the import. A text is stored as\n"
      "text; a QuickBASIC binary save (Binary (Quick Save)) as the text zup decode\n"
      "writes, and as Postit! code too with --keep-binary or when parts of it could\n"
      "not be read; any other binary file and a text the format cannot hold (the\n"
      "byte 227, more than 9999 lines) as Postit! code, which zup postit gives\n"
      "back byte for byte. Links, FIFOs, sockets and devices\n"
      "are passed over. The report on stdout has one line per file: path, packet,\n"
      "snippet number, stored as (text or postit), kind, and why it was not added.\n"
      "Each file is stored as zup add stores it; the files go in batches, each\n"
      "written whole or not at all, and a line of the report is written when its\n"
      "batch is done: a kill leaves the batches before it in, as reported.\n"
      "Exit status 1 when any file was not added. With --from-export DIR is a\n"
      "folder written by zup export, and its packets are made again from its\n"
      "index.jsonl, byte for byte as they were exported (only packets that are\n"
      "not in the folder yet).",
      {
          {{"packet"}, "NAME", "The packet to add to (created when missing)."},
          {{"by-folder"},
           {},
           "One packet per top-level folder, named after it (8 characters,\n"
           "unique); the files of DIR itself go to --packet, or to DIR's name."},
          {{"author"}, "TEXT", "Author's name (default: Unknown)."},
          {{"origin"}, "TEXT", "Where the snippets came from."},
          {{"code"}, "TEXT", "The dialects they are written in (\"QB PB\")."},
          {{"date-from-file"}, {}, "The date from each file's time of change."},
          {{"subject-from-comment"}, {}, "The subject from a text's first comment line."},
          {{"keep-binary"}, {}, "Keep a QuickBASIC binary save as Postit! code beside its text."},
          {{"dry-run"}, {}, "Report what would be stored, and write nothing."},
          {{"json"}, {}, "The report as JSON Lines, one object per file."},
          {{"from-export"}, {}, "Make the packets of an export folder again."},
      },
      &RunImport};
  return spec;
}

}  // namespace zup::cli
