// What a feature's command needs of the main window, and nothing more: the
// reading state and prompter, the three panes, the menus, and the window's
// own steps (select a tab, refill the lists). TForm1 implements it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zup {

class CodeViewPane;
class PacketListPane;
class SnippetListPane;
struct MainMenus;
struct WindowCommands;
struct WindowContext;

class ReaderWindow {
 public:
  virtual ~ReaderWindow() = default;

  // TReaderState, HomeDir, CurrentPacket, ShownSnippet and the contact
  // address; the prompter for every message and dialog; the window that
  // parents them.
  virtual WindowContext& context() = 0;
  virtual PacketListPane& packetPane() = 0;
  virtual SnippetListPane& snippetPane() = 0;
  virtual CodeViewPane& codePane() = 0;
  virtual MainMenus& menus() = 0;
  virtual WindowCommands& commands() = 0;

  // Selects a tab from code, without running TabChange.
  virtual void SelectTab(int index) = 0;
  // Lays out the selected tab and, as LoadedStage and AutoSelect allow,
  // opens what was chosen on the previous one.
  virtual void TabChange() = 0;
  // Fills ListBox1 anew from the current folder.
  virtual void Init_SelectZUP() = 0;
  // Clears ListBox2 and loads CurrentPacket again, "&New" and the checked
  // sort or filter applied as the user had them.
  virtual void ReloadSnippetList() = 0;
  // Shows the snippet whose header starts at the 0-based position of
  // CurrentPacket, as the navigation does.
  virtual void ViewSnippet(std::int64_t headerPos) = 0;
  // Opens the packet `packet` (a path) as one named on the command line
  // does: the "Select Snippet" tab with every snippet of it.
  virtual void OpenPacketFile(const std::string& packet) = 0;
  // Makes `folder` the current folder and fills the packet list from it; on
  // a failure (after its message) false, and nothing changes.
  virtual bool OpenFolder(const std::string& folder) = 0;
  // Shows the snippet-list item at `row` in the view, as the navigation does.
  virtual void ViewListItem(int row) = 0;
  // Runs `step` once the window has first been painted, or at once if it
  // has been: start-up work that the first screen does not show waits for it.
  virtual void AfterFirstPaint(std::function<void()> step) = 0;
};

// Called once from TForm1's construction, after the panes and dialogs of
// the window exist: each feature sets its command slots and creates its
// dialogs here (ui/features.cpp).
void InstallFeatures(ReaderWindow& window);

}  // namespace zup
