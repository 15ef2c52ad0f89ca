// What every zup command is made of: its options and arguments for the
// parser and the help text, and the function that runs it.
//
// The conventions every command keeps, each kept in one place:
//   - exit status: kExitDone, kExitFailed (failed, refused, nothing found),
//     kExitUsage (wrong usage: Invocation::UsageError, an unknown command or
//     option with the nearest one suggested, a missing `required` option);
//   - messages: every failure, refusal or question on stderr through Say(),
//     Fail() or ReportFailure() of cli/output.h, as "zup: " and the text;
//   - readable output through cli/terminal.h (the --charset table) and
//     cli/table.h; --json through cli/json.h, one object a line; --raw and
//     every file byte for byte;
//   - -o FILE through cli/output_file.h, where "-" is stdout.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "core/messages.h"

namespace zup::cli {

enum ExitStatus { kExitDone = 0, kExitFailed = 1, kExitUsage = 2 };

struct OptionSpec {
  QStringList names;  // "o", "output"
  QString valueName;  // empty for a switch
  QString description;
  bool required = false;  // the command is wrong usage without it
};

class Invocation;

struct CommandSpec {
  QString name;
  QString syntax;   // what follows the command name in the usage line
  QString summary;  // one line for the command list
  QString details;  // further help paragraphs, may be empty
  std::vector<OptionSpec> options;
  int (*run)(Invocation&) = nullptr;
};

// One run of a command: the parsed options, the arguments after the command
// name, and the current folder (already changed by -C). Every argument and
// option value holds the bytes of argv as Latin-1 text (main reads them so),
// so Bytes() of app/bytes.h gives a file name or a search text back byte for
// byte, whatever the locale.
class Invocation {
 public:
  Invocation(const CommandSpec& spec, const QCommandLineParser& parser, QStringList args,
             std::string folder);
  const CommandSpec& spec() const { return spec_; }
  const QCommandLineParser& parser() const { return parser_; }
  const QStringList& args() const { return args_; }
  const std::string& folder() const { return folder_; }
  // The contact address setting, read once from the settings store.
  const std::string& contact();
  // The same, read only when a message needs it.
  Contact contactWhenNeeded() {
    return Contact::ReadWhenNeeded([this] { return contact(); });
  }
  bool isSet(const char* name) const { return parser_.isSet(QLatin1String(name)); }
  QString value(const char* name) const { return parser_.value(QLatin1String(name)); }
  QStringList values(const char* name) const { return parser_.values(QLatin1String(name)); }
  // --json was given (on the commands that offer it).
  bool json() const { return isSet("json"); }

  // Wrong usage: the message and a pointer to the help on stderr; kExitUsage.
  int UsageError(const QString& text) const;

 private:
  const CommandSpec& spec_;
  const QCommandLineParser& parser_;
  QStringList args_;
  std::string folder_;
  std::string contact_;
  bool contactRead_ = false;
};

// Wrong usage of a command: the message and a pointer to its help on stderr;
// kExitUsage.
int CommandUsageError(const CommandSpec& spec, const QString& text);

}  // namespace zup::cli
