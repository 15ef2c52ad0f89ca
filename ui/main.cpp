// zupreader: the window program.
#include <QApplication>

#include "ui/common/prompter.h"
#include "ui/common/resources.h"
#include "ui/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The pictures and help pages live in the static library's resources.
  zup::InitResources();
  QApplication::setApplicationName(QStringLiteral("ZUP Reader 95"));
  // Ties the window to its installed launcher entry (icon, file types).
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zupreader.ZupReader"));
  zup::WidgetPrompter prompter;
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  zup::TForm1 form(prompter, arguments);
  form.show();
  return QApplication::exec();
}
