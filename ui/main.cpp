// zupreader: the window program.
#include <QApplication>
#include <cstdio>

#include "ui/command_line.h"
#include "ui/common/font_preload.h"
#include "ui/common/prompter.h"
#include "ui/common/resources.h"
#include "ui/common/startup_marks.h"
#include "ui/main_form.h"

namespace {

int Print(const QString& text, std::FILE* stream, int status) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  using Action = zup::WindowCommandLine::Action;
  QApplication::setApplicationName(QStringLiteral("ZUP Reader 95"));
  QApplication::setApplicationVersion(QStringLiteral(ZUP_VERSION));
  // --help and --version are answered before the application object needs a display.
  QStringList raw;
  for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  const zup::WindowCommandLine early = zup::ParseWindowCommandLine(raw, false);
  if (early.action == Action::Help || early.action == Action::Version)
    return Print(early.text, stdout, 0);

  zup::StartupMark("main");
  // Read while the application object connects to the display.
  zup::StartFontPreload();
  QApplication app(argc, argv);
  zup::ContinueFontPreload();
  zup::StartupMark("application object");
  // The pictures and help pages live in the static library's resources.
  zup::InitResources();
  // Ties the window to its installed launcher entry (icon, file types).
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zupreader.ZupReader"));
  const zup::WindowCommandLine line = zup::ParseWindowCommandLine(QApplication::arguments(), true);
  if (line.action == Action::Error) return Print(line.text, stderr, 2);
  zup::WidgetPrompter prompter;
  zup::TForm1 form(prompter, line.arguments);
  form.show();
  return QApplication::exec();
}
