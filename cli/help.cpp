#include "cli/help.h"

#include <algorithm>

#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/suggest.h"

namespace zup::cli {

namespace {

// Names {"h", "help"} give "-h, --help"; {"C"} with value name DIR gives "-C DIR".
QString OptionLabel(const OptionSpec& o) {
  QStringList forms;
  for (const QString& n : o.names) forms << (n.size() == 1 ? "-" + n : "--" + n);
  QString label = forms.join(QLatin1String(", "));
  if (!o.valueName.isEmpty()) label += ' ' + o.valueName;
  return label;
}

void AppendOptions(QString& out, const std::vector<OptionSpec>& options) {
  qsizetype width = 0;
  for (const OptionSpec& o : options) width = std::max(width, OptionLabel(o).size());
  for (const OptionSpec& o : options)
    out += "  " + OptionLabel(o).leftJustified(width) + "  " + o.description +
           (o.required ? QStringLiteral(" (required)") : QString()) + '\n';
}

}  // namespace

const std::vector<OptionSpec>& CommonOptions() {
  static const std::vector<OptionSpec> options{
      {{"C"}, "DIR", "Make DIR the current folder first."},
      {{"h", "help"}, {}, "Show this help."},
      {{"verbose"}, {}, "After a failure's message, show its detail: file, record, cause."},
      {{"charset"}, "TABLE", "Show 8-bit text by cp437 (default) or latin1."},
  };
  return options;
}

std::string GeneralHelp() {
  QString out =
      "Usage: zup [-C DIR] COMMAND [OPTIONS] [ARGS]\n"
      "\n"
      "Reads ZUP packets of BASIC snippets from a terminal, on the same files and\n"
      "by the same rules as the ZUP Reader window. Bare packet names, index files\n"
      "and search-result files are taken from the current folder.\n"
      "\n"
      "Commands:\n";
  qsizetype width = 0;
  for (const CommandSpec* c : AllCommands()) width = std::max(width, c->name.size());
  for (const CommandSpec* c : AllCommands())
    out += "  " + c->name.leftJustified(width) + "  " + c->summary + '\n';
  out +=
      "\n"
      "Options:\n"
      "  -C DIR           Make DIR the current folder first (before or after the command).\n"
      "  -h, --help       Show this help; 'zup help COMMAND' shows a command's.\n"
      "  --verbose        After a failure's message, show its detail: file, record, cause.\n"
      "  --charset TABLE  Show the packets' 8-bit text by cp437 (default) or latin1.\n"
      "  --version        Show the version.\n"
      "\n"
      "Readable output (tables, messages, and 'show' on a terminal) shows each\n"
      "byte by the --charset table; --raw, -o and every file keep the bytes.\n"
      "--json writes one JSON object a line. Messages go to stderr, each one\n"
      "starting with 'zup: '. '-o -' writes to stdout.\n"
      "\n"
      "Exit status: 0 done; 1 the operation failed, was refused or found nothing;\n"
      "2 wrong usage.\n";
  return out.toStdString();
}

namespace {

int RunHelp(Invocation& inv) {
  if (inv.args().isEmpty()) {
    WriteOut(GeneralHelp());
    return kExitDone;
  }
  if (inv.args().size() > 1) return inv.UsageError("one COMMAND at a time.");
  const QString& name = inv.args().first();
  if (const CommandSpec* spec = FindCommand(name)) {
    WriteOut(CommandHelp(*spec));
    return kExitDone;
  }
  return UnknownCommand(name);
}

}  // namespace

int UnknownCommand(const QString& name) {
  QStringList names;
  for (const CommandSpec* c : AllCommands()) names << c->name;
  const QString near = DidYouMean(name, names);
  Say("unknown command '" + Bytes(name) + "'" + (near.isEmpty() ? "." : Bytes(near)));
  WriteErr("Try 'zup help'.\n");
  return kExitUsage;
}

const CommandSpec& HelpCommand() {
  static const CommandSpec spec{"help", "[COMMAND]", "Show the help of zup, or of one command.",
                                {},     {},          &RunHelp};
  return spec;
}

std::string CommandHelp(const CommandSpec& spec) {
  QString out = "Usage: zup " + spec.name;
  if (!spec.syntax.isEmpty()) out += ' ' + spec.syntax;
  out += "\n\n" + spec.summary + '\n';
  if (!spec.details.isEmpty()) out += '\n' + spec.details + '\n';
  out += "\nOptions:\n";
  std::vector<OptionSpec> all = spec.options;
  // Both calls return the same static vector, so the two iterators form one range.
  all.insert(all.end(), CommonOptions().begin(), CommonOptions().end());
  AppendOptions(out, all);
  return out.toStdString();
}

}  // namespace zup::cli
