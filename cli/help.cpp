/*
 * Composes the help texts from the option and command specs, measuring the labels first so that
 * the descriptions line up in one column. CommandHelp() lists a command's own options and then the
 * common ones, while GeneralHelp() walks the command table. The manual page is parsed from these
 * texts, so the "Usage: zup " start, the headings ending in a colon and the two-blank indent and
 * gap of each row must stay.
 */
#include "cli/help.h"

#include <algorithm>

#include "cli/commands.h"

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
  // Widest label of this list: with the common options alone it is 10, for "-h, --help", so "-C
  // DIR" gets four blanks of padding.
  qsizetype width = 0;
  for (const OptionSpec& o : options) width = std::max(width, OptionLabel(o).size());
  for (const OptionSpec& o : options)
    out += "  " + OptionLabel(o).leftJustified(width) + "  " + o.description + '\n';
}

}  // namespace

const std::vector<OptionSpec>& CommonOptions() {
  static const std::vector<OptionSpec> options{
      {{"C"}, "DIR", "Make DIR the current folder first."},
      {{"h", "help"}, {}, "Show this help."},
      {{"verbose"}, {}, "After a failure's message, show its detail: file, record, cause."},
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
  // Written by hand, so a change to CommonOptions() has to be repeated here.
  out +=
      "\n"
      "Options:\n"
      "  -C DIR      Make DIR the current folder first (before or after the command).\n"
      "  -h, --help  Show this help; 'zup COMMAND --help' shows a command's.\n"
      "  --verbose   After a failure's message, show its detail: file, record, cause.\n"
      "  --version   Show the version.\n"
      "\n"
      "Exit status: 0 done; 1 the operation failed, was refused or found nothing;\n"
      "2 wrong usage.\n";
  return out.toStdString();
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
