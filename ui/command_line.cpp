#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace zup {

WindowCommandLine ParseWindowCommandLine(const QStringList& argv, bool strict) {
  QCommandLineParser parser;
  // -platform and -style are words, not runs of letters such as -p -l -a.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Reads and manages ZUP packets of BASIC source snippets."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("path"),
      QStringLiteral("A packet (.ZUP) to open, a bundle (.CDE) to install, or a folder to show."),
      QStringLiteral("[path]"));

  WindowCommandLine out;
  if (!parser.parse(argv) && strict) {
    out.action = WindowCommandLine::Action::Error;
    out.text = parser.errorText() + QLatin1Char('\n');
    return out;
  }
  if (parser.isSet(help)) {
    out.action = WindowCommandLine::Action::Help;
    out.text = parser.helpText();
    // Without an application object the parser does not know the program's name.
    const QString program = QFileInfo(argv.value(0)).fileName();
    if (!program.isEmpty()) out.text.replace(QStringLiteral("<executable_name>"), program);
    return out;
  }
  if (parser.isSet(version)) {
    out.action = WindowCommandLine::Action::Version;
    out.text = QCoreApplication::applicationName() + QLatin1Char(' ') +
               QCoreApplication::applicationVersion() + QLatin1Char('\n');
    return out;
  }
  for (const QString& a : parser.positionalArguments()) {
    const QFileInfo info(a);
    out.arguments << (info.isRelative() && info.exists() ? info.absoluteFilePath() : a);
  }
  return out;
}

}  // namespace zup
