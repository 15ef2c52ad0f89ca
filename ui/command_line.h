// zupreader's command line: --help and --version are answered without a
// window; what remains is the one argument the window reads when it is
// first shown (a packet, a bundle or a folder).
#pragma once

#include <QString>
#include <QStringList>

namespace zup {

struct WindowCommandLine {
  enum class Action { Open, Help, Version, Error };
  Action action = Action::Open;
  // The help or version text, or what was wrong (for stderr).
  QString text;
  // The arguments for the window. A relative path that names a file or
  // folder is made absolute here, against the folder the program was started
  // in, before the restored settings make another folder current.
  QStringList arguments;
};

// `argv` with the program first. `strict`: an unknown option is an error.
// Not strict, unknown options pass (the window toolkit's own, such as
// -platform, are still in a command line read before the application
// object exists), so that --help and --version need no display.
WindowCommandLine ParseWindowCommandLine(const QStringList& argv, bool strict);

}  // namespace zup
