// zup: the command-line companion of the ZUP Reader. Finds the command,
// parses its options, applies -C and runs it.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#include "app/bytes.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/output.h"
#include "cli/suggest.h"
#include "cli/terminal.h"
#include "core/files.h"
#include "core/packet_store.h"

// A leak check runs when the program ends normally.
#if defined(__SANITIZE_ADDRESS__)
#define ZUP_EXIT_WITH_DESTRUCTORS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ZUP_EXIT_WITH_DESTRUCTORS 1
#endif
#endif

namespace zup::cli {
namespace {

struct Scan {
  QString command;  // empty when none was given
  bool help = false;
  bool version = false;
};

// Finds the command name: the first argument that is neither an option nor
// the value of -C. Options before it decide --help and --version when no
// command follows.
Scan ScanArguments(const QStringList& args) {
  Scan s;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--")) {
      if (i + 1 < args.size()) s.command = args[i + 1];
      break;
    }
    if (a == QLatin1String("-C")) {
      ++i;
      continue;
    }
    if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      s.help = true;
      continue;
    }
    if (a == QLatin1String("--version")) {
      s.version = true;
      continue;
    }
    if (a.startsWith('-') && a.size() > 1) continue;
    s.command = a;
    break;
  }
  return s;
}

int GeneralUsageError(const std::string& text) {
  Say(text);
  WriteErr("Try 'zup help'.\n");
  return kExitUsage;
}

QStringList OptionNames(const std::vector<OptionSpec>& options) {
  QStringList names;
  for (const OptionSpec& o : options)
    for (const QString& n : o.names)
      if (n.size() > 1) names << n;
  return names;
}

bool IsDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A parse that failed: a negative number where a NUMBER goes, or an unknown
// option with the nearest one the command has.
int ParseError(const CommandSpec& spec, const QCommandLineParser& parser, const QStringList& args,
               const std::vector<OptionSpec>& options) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    for (const QString& a : args)
      if (a.size() > 1 && a[0] == '-' && IsDigits(a.mid(1)))
        return CommandUsageError(spec, "no snippet " + a);
    const QString& name = unknown.first();
    const QString shown = (name.size() == 1 ? "-" : "--") + name;
    return CommandUsageError(
        spec, "unknown option '" + shown + "'" + DidYouMean(name, OptionNames(options), "--"));
  }
  return CommandUsageError(spec, parser.errorText());
}

std::string CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string(".") : p.string();
}

// Makes each -C folder current in turn, each relative to the one before.
bool ChangeFolders(const QStringList& dirs) {
  for (const QString& d : dirs) {
    const std::string path = ResolvePath(Bytes(d), CurrentFolder());
    std::error_code ec;
    std::filesystem::current_path(path, ec);
    if (ec) {
      Say("cannot change to folder " + Bytes(d) + ": " + ec.message());
      return false;
    }
  }
  return true;
}

int Run(const QStringList& args) {
  const Scan scan = ScanArguments(args);
  if (scan.command.isEmpty()) {
    if (scan.version) {
      WriteOut("zup " ZUP_VERSION "\n");
      return kExitDone;
    }
    if (scan.help) {
      WriteOut(GeneralHelp());
      return kExitDone;
    }
    return GeneralUsageError("no command given.");
  }
  const CommandSpec* spec = FindCommand(scan.command);
  if (!spec) return UnknownCommand(scan.command);

  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  std::vector<OptionSpec> all = spec->options;
  all.insert(all.end(), CommonOptions().begin(), CommonOptions().end());
  for (const OptionSpec& o : all)
    parser.addOption(QCommandLineOption(o.names, o.description, o.valueName));

  if (!parser.parse(args)) return ParseError(*spec, parser, args, all);
  if (parser.isSet(QStringLiteral("help"))) {
    WriteOut(CommandHelp(*spec));
    return kExitDone;
  }
  // The command name is the first argument left over; an option before it
  // that takes a value could have taken the name instead.
  QStringList positional = parser.positionalArguments();
  if (positional.isEmpty() || positional.first() != spec->name)
    return CommandUsageError(*spec,
                             QStringLiteral("options that take a value go after the command."));
  positional.removeFirst();
  for (const OptionSpec& o : spec->options)
    if (o.required && !parser.isSet(o.names.first()))
      return CommandUsageError(
          *spec, "the option --" + o.names.first() + ' ' + o.valueName + " is required.");
  if (parser.isSet(QStringLiteral("charset"))) {
    const std::optional<TextTable> table = ParseCharset(Bytes(parser.value("charset")));
    if (!table)
      return CommandUsageError(
          *spec, "unknown --charset " + parser.value("charset") + " (cp437 or latin1).");
    SetCharset(*table);
  }
  SetVerbose(parser.isSet(QStringLiteral("verbose")));
  if (!ChangeFolders(parser.values(QStringLiteral("C")))) return kExitFailed;

  Invocation inv(*spec, parser, positional, CurrentFolder());
  const int status = spec->run(inv);
  if (!FinishOut()) {
    Say("could not write the output.");
    return kExitFailed;
  }
  return status;
}

// Arguments as Latin-1, so that file names and texts reach the packet
// library byte for byte whatever the locale.
QStringList ArgumentsOf(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << Latin1(std::string_view(argv[i]));
  return args;
}

// The list and the view need nothing of an application object, whose
// set-up (its event dispatcher among others) is a tenth of a short list's
// time. An argument the object would take for itself keeps it, so that
// every command sees the arguments it always saw.
bool RunsWithoutApplication(const QStringList& args, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (a[0] == '-' && a[1] == '-') ++a;
    if (std::strncmp(a, "-qmljsdebugger", 14) == 0) return false;
  }
  const CommandSpec* spec = FindCommand(ScanArguments(args).command);
  return spec == &ListCommand() || spec == &ShowCommand();
}

}  // namespace
}  // namespace zup::cli

int main(int argc, char** argv) {
  // Lists run to thousands of lines: write them in large blocks.
  static char outBuffer[1 << 16];
  std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
  QStringList args = zup::cli::ArgumentsOf(argc, argv);
  std::optional<QCoreApplication> app;
  if (zup::cli::RunsWithoutApplication(args, argc, argv)) {
#ifndef _WIN32
    // The locale of the environment, as the application object sets it:
    // the system's words in messages follow it.
    std::setlocale(LC_ALL, "");
#endif
  } else {
    app.emplace(argc, argv);
    args = zup::cli::ArgumentsOf(argc, argv);
  }
  QCoreApplication::setApplicationName(QStringLiteral("zup"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZUP_VERSION));
  // A change that has to wait for another program's says so where someone
  // watches; a script's output stays as it was.
  if (::isatty(2))
    zup::SetPacketWaitNotice([](const std::string& packet) {
      zup::cli::Say("Waiting for " + packet + ", in use by another program\xE2\x80\xA6");
    });
  const int status = zup::cli::Run(args);
#ifndef ZUP_EXIT_WITH_DESTRUCTORS
  if (!app) {
    // All that is left is freeing memory, which the system does at once at
    // the end: the list and the view, which have closed every file they
    // wrote, end here once their output is out.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
  }
#endif
  return status;
}
