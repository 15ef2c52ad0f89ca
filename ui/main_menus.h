// MainMenu1: the menu bar of TForm1 with its design captions, hints and
// initial states. The items are named as designed; who acts on each is set
// by TForm1::ConnectCommands (ui/main_form_commands.cpp).
#pragma once

class QAction;
class QMainWindow;
class QMenu;

namespace zup {

struct MainMenus {
  // Builds the menus into `window`'s menu bar.
  void Build(QMainWindow& window);

  QMenu* File1 = nullptr;
  QMenu* Edit1 = nullptr;
  QMenu* Options1 = nullptr;
  QMenu* Authoring1 = nullptr;
  QMenu* Help1 = nullptr;
  QMenu* Reader1 = nullptr;
  QAction* Basic1 = nullptr;
  QAction* Tutorials2 = nullptr;
  QAction* ViewBasic1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Exit1 = nullptr;
  // Added after the designed items of "&File", behind a separator.
  QAction* OpenFolder1 = nullptr;
  QMenu* RecentFolders1 = nullptr;
  QAction* Find1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* SelectAll1 = nullptr;
  QAction* Fonts1 = nullptr;
  QMenu* SelectZUP1 = nullptr;
  QAction* GetTotals1 = nullptr;
  QMenu* SelectSnippet1 = nullptr;
  QAction* New1 = nullptr;
  QAction* Extras1 = nullptr;
  QAction* Subjectrecase1 = nullptr;
  QMenu* ViewCode1 = nullptr;
  QAction* DetectPostit1 = nullptr;
  QAction* AutoSelect1 = nullptr;
  QMenu* CreateDistribution1 = nullptr;
  QAction* ZUPPacket1 = nullptr;
  QAction* Tutorials1 = nullptr;
  QAction* AddtoPacket1 = nullptr;
  QAction* RemovePacket1 = nullptr;
  QAction* DeleteSnippet1 = nullptr;
  QAction* MoveSnippet1 = nullptr;
  QAction* EditHeader1 = nullptr;
  QAction* Contents1 = nullptr;
  QAction* About1 = nullptr;
};

}  // namespace zup
