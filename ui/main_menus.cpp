#include "ui/main_menus.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/widgets/tool_widgets.h"

namespace zup {

namespace {

// The session bus as the D-Bus library finds it without starting one: its
// address in the environment, or the user's bus in the runtime folder.
bool SessionBusAround() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace

void MainMenus::Build(QMainWindow& window) {
  // A desktop's global menu is reached over the session bus. Where none is
  // running, the menu bar stays in the window without asking: the question
  // would start a bus helper process, and there is no global menu to find.
  if (!SessionBusAround()) QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QMenuBar* bar = window.menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  auto top = [&](const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
  };

  // The "Drives" submenu comes first in "&File"; DriveMenus inserts it.
  File1 = top("File1", QStringLiteral("&File"));
  Reader1 = MakeSubmenu(File1, "Reader1", QStringLiteral("&Reader"));
  auto* readerGroup = new QActionGroup(&window);
  Basic1 = MakeAction(Reader1, "Basic1", QStringLiteral("&Basic"));
  Tutorials2 = MakeAction(Reader1, "Tutorials2", QStringLiteral("&Tutorials"));
  for (QAction* a : {Basic1, Tutorials2}) {
    a->setCheckable(true);
    readerGroup->addAction(a);
  }
  Basic1->setChecked(true);
  File1->addSeparator();
  Print1 = MakeAction(File1, "Print1", QStringLiteral("&Print..."));
  Print1->setEnabled(false);
  PrintSetup1 = MakeAction(File1, "PrintSetup1", QStringLiteral("P&rint Setup..."));
  File1->addSeparator();
  Exit1 =
      MakeAction(File1, "Exit1", QStringLiteral("E&xit"), QStringLiteral("Exit the ZUP Reader"));
  // Alt+X as designed; Ctrl+Q as desktops quit.
  Exit1->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
  File1->addSeparator();
  OpenFolder1 = MakeAction(File1, "OpenFolder1", QStringLiteral("Open F&older..."),
                           QStringLiteral("Choose the folder to list"));
  OpenFolder1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  RecentFolders1 = MakeSubmenu(File1, "RecentFolders1", QStringLiteral("Recent Fol&ders"),
                               QStringLiteral("The folders listed last"));
  ViewBasic1 = MakeAction(File1, "ViewBasic1", QStringLiteral("&View BASIC File..."),
                          QStringLiteral("Show a BASIC source or QuickBASIC binary save file"));

  Edit1 = top("Edit1", QStringLiteral("&Edit"));
  Find1 = MakeAction(Edit1, "Find1", QStringLiteral("&Find..."));
  Find1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  Edit1->addSeparator();
  Copy1 = MakeAction(Edit1, "Copy1", QStringLiteral("&Copy"));
  SelectAll1 = MakeAction(Edit1, "SelectAll1", QStringLiteral("Select &All"));
  Copy1->setEnabled(false);
  SelectAll1->setEnabled(false);

  Options1 = top("Options1", QStringLiteral("&Options"));
  Fonts1 = MakeAction(Options1, "Fonts1", QStringLiteral("&Fonts..."),
                      QStringLiteral("Change font selection for current window"));
  Options1->addSeparator();
  SelectZUP1 = MakeSubmenu(Options1, "SelectZUP1", QStringLiteral("Select &ZUP"));
  GetTotals1 = MakeAction(SelectZUP1, "GetTotals1", QStringLiteral("&Get Totals"));
  SelectSnippet1 = MakeSubmenu(Options1, "SelectSnippet1", QStringLiteral("Select &Snippet"),
                               QStringLiteral("Options for the Select Snippet Window"));
  New1 = MakeAction(SelectSnippet1, "New1", QStringLiteral("&New"),
                    QStringLiteral("Toggle New Snippets"));
  Extras1 = MakeAction(SelectSnippet1, "Extras1", QStringLiteral("&Extras"),
                       QStringLiteral("View extra information on each snippet"));
  Subjectrecase1 = MakeAction(SelectSnippet1, "Subjectrecase1", QStringLiteral("&Subject case"),
                              QStringLiteral("Toggle between upper and lower case"));
  ViewCode1 = MakeSubmenu(Options1, "ViewCode1", QStringLiteral("&View Code"),
                          QStringLiteral("Options for the View Code Window"));
  DetectPostit1 = MakeAction(ViewCode1, "DetectPostit1", QStringLiteral("Detect &Postit!"),
                             QStringLiteral("Detect Postit! codes not already flagged"));
  Options1->addSeparator();
  AutoSelect1 = MakeAction(Options1, "AutoSelect1", QStringLiteral("A&uto Select"),
                           QStringLiteral("You don't need to double click an item"));
  for (QAction* a : {New1, Extras1, Subjectrecase1, DetectPostit1, AutoSelect1})
    a->setCheckable(true);
  for (QAction* a : {Extras1, Subjectrecase1, DetectPostit1, AutoSelect1}) a->setChecked(true);

  Authoring1 = top("Authoring1", QStringLiteral("&Authoring"));
  CreateDistribution1 =
      MakeSubmenu(Authoring1, "CreateDistribution1", QStringLiteral("&Create Distribution"));
  ZUPPacket1 = MakeAction(CreateDistribution1, "ZUPPacket1", QStringLiteral("&ZUP Packets"));
  Tutorials1 = MakeAction(CreateDistribution1, "Tutorials1", QStringLiteral("&Tutorials"));
  Authoring1->addSeparator();
  AddtoPacket1 = MakeAction(Authoring1, "AddtoPacket1", QStringLiteral("&Add to Packet"));
  RemovePacket1 = MakeAction(Authoring1, "RemovePacket1", QStringLiteral("&Remove Packet"));
  Authoring1->addSeparator();
  DeleteSnippet1 = MakeAction(Authoring1, "DeleteSnippet1", QStringLiteral("&Delete Snippet"));
  MoveSnippet1 = MakeAction(Authoring1, "MoveSnippet1", QStringLiteral("&Move Snippet"));
  Authoring1->addSeparator();
  EditHeader1 = MakeAction(Authoring1, "EditHeader1", QStringLiteral("&Edit Header"));
  for (QAction* a : {DeleteSnippet1, MoveSnippet1, EditHeader1}) a->setEnabled(false);

  Help1 = top("Help1", QStringLiteral("&Help"));
  Contents1 =
      MakeAction(Help1, "Contents1", QStringLiteral("&Contents"), QStringLiteral("Help Topics"));
  Help1->addSeparator();
  About1 = MakeAction(Help1, "About1", QStringLiteral("&About"),
                      QStringLiteral("About the ZUP Reader 95"));
}

}  // namespace zup
