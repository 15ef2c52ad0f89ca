// zup add: a source file as a new snippet at the end of a packet.
#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/byte_source.h"
#include "core/files.h"
#include "core/text.h"
#include "ops/archive/names.h"
#include "ops/authoring/add_snippet.h"

namespace zup::cli {

namespace {

void PrintVerification(const authoring::AddCheck& c) {
  WriteOut("Adding to: " + c.addingTo + "\n" + "The file:  " + c.file + "\n" +
           "Size:      " + c.size + "\n" + "Mode:      " + c.mode + "\n" +
           "Postit:    " + c.postit + "\n" + "Errors:    " + c.errors + "\n");
  if (c.asPostit) WriteOut("Stored as: Postit! (" + c.why + ")\n");
  if (!c.decoded.empty()) WriteOut("Stored as: " + c.decoded + "\n");
}

int RunAdd(Invocation& inv) {
  if (inv.args().size() < 2) return inv.UsageError("a packet and a source file are needed.");
  if (inv.args().size() > 2) return inv.UsageError("unexpected argument " + inv.args().last());
  authoring::AddInput in;
  in.packetName = Bytes(inv.args()[0]);
  in.sourceFile = Bytes(inv.args()[1]);
  in.extractName = Bytes(inv.value("extract-name"));
  in.subject = Bytes(inv.value("subject"));
  in.author = Bytes(inv.value("author"));
  in.origin = Bytes(inv.value("origin"));
  in.codeOf = Bytes(inv.value("code"));
  in.special = inv.isSet("special");
  in.decodeQuickSave = inv.isSet("decode");
  if (inv.isSet("postit") && inv.isSet("auto-postit"))
    return inv.UsageError(QStringLiteral("--postit and --auto-postit exclude each other."));
  if (inv.isSet("postit")) in.storeAs = authoring::StoreAs::Postit;
  if (inv.isSet("auto-postit")) in.storeAs = authoring::StoreAs::PostitWhenNeeded;
  if (in.storeAs != authoring::StoreAs::Text && !inv.isSet("extract-name"))
    in.extractName = archive::ExtractNameFor(FileNamePart(in.sourceFile));
  else if (!inv.isSet("extract-name"))
    return inv.UsageError(QStringLiteral("the option --extract-name NAME is required."));
  in.date = std::string(authoring::kEmptyDate);
  if (inv.isSet("date")) {
    in.date = Bytes(inv.value("date"));
    if (!authoring::FitsDateMask(in.date))
      return inv.UsageError("the date must have the form 99-99-99 (99:99), digits or blanks: " +
                            inv.value("date"));
  }

  // The window names the extraction name when the source is missing; the
  // command line names the source and the system's reason.
  {
    const std::string path =
        ResolvePath(std::string(TrimTrailingBlanks(in.sourceFile)), inv.folder());
    if (!FileExists(path))
      return Fail("cannot read " + in.sourceFile + ": No such file or directory.");
    const Result<std::unique_ptr<ByteSource>> opened = OpenFileSource(path);
    if (!opened) return Fail("cannot read " + opened.failure().detail + ".");
  }
  const Result<authoring::AddCheck> check = authoring::CheckAddition(in, inv.folder());
  if (!check) {
    ReportFailure(check.failure());
    return kExitFailed;
  }
  PrintVerification(*check);
  if (!check->canContinue) {
    ReportFailure({MessageKind::Plain, check->errors, {}});
    return kExitFailed;
  }
  if (inv.isSet("dry-run")) return kExitDone;
  const Result<std::string> added = authoring::PerformAddition(in, *check);
  if (!added) {
    ReportFailure(added.failure());
    return kExitFailed;
  }
  WriteOut(*added + "\n");
  return kExitDone;
}

}  // namespace

const CommandSpec& AddCommand() {
  static const CommandSpec spec{
      "add",
      "PACKET SOURCE --extract-name NAME --subject TEXT --author TEXT [options]",
      "Add a source file as a new snippet at the end of a packet.",
      "PACKET is a packet name (a text after a full stop is dropped, the name is\n"
      "upper-cased); the packet is created when it does not exist. SOURCE is taken\n"
      "from the current folder. The verification values are printed first; a\n"
      "binary source cannot be added unless it is stored as Postit! code, a\n"
      "BASIC program that carries the file's bytes (zup postit gives them back);\n"
      "with --postit or --auto-postit the extraction name defaults to the\n"
      "source's file name. Without --date the date is left empty. With --decode\n"
      "a QuickBASIC binary save (Binary (Quick Save)) is stored as the text zup\n"
      "decode writes, and the size is that text's.",
      {
          {{"extract-name"}, "NAME", "The file name the snippet is extracted under."},
          {{"subject"}, "TEXT", "Subject or title.", true},
          {{"author"}, "TEXT", "Author's name.", true},
          {{"origin"}, "TEXT", "Where the snippet came from."},
          {{"date"}, "TEXT", "The date, in the form 99-99-99 (99:99)."},
          {{"code"}, "TEXT", "The dialects it is written in (\"QB PB\")."},
          {{"special"}, "", "Mark the snippet special."},
          {{"postit"}, "", "Store the file as Postit! code, whatever it holds."},
          {{"auto-postit"},
           "",
           "Store as Postit! code what cannot be stored as text: a binary file\n"
           "(Postit: USE IT!), a line holding the byte 227, more than 9999 lines."},
          {{"decode"}, "", "Store a QuickBASIC binary save as the BASIC text it decodes to."},
          {{"dry-run"}, "", "Print the verification values and write nothing."},
      },
      &RunAdd};
  return spec;
}

}  // namespace zup::cli
