// TForm1, the main window: the three tabs "Select Packet", "Select Snippet"
// and "View Code" and the reading state they share, composed of parts that
// own their controls:
//
//   ui/panes/packet_list_pane.h   ListBox1, Panel1, StatusBar1: the folder's packets
//   ui/panes/snippet_list_pane.h  ListBox2, Panel2, the column buttons, StatusBar2,
//                           PopupMenu2: sorts, filters, new/all, find snippet
//   ui/panes/code_view_pane.h     RichEdit1, Panel3 with the header boxes, Panel4,
//                           Panel5, StatusBar3, PopupMenu3: the shown snippet
//   ui/settings_binder.h    the stored settings, fonts and two options
//   ui/drive_menus.h        "Drives" and PopupMenu1
//   ui/main_menus.h         MainMenu1
//
// TForm1 itself holds the hub between them: the tab change, opening the
// chosen packet or snippet, navigation, the command line, hints, help, the
// splash and about windows, the layout and closing.
//
// Adding a command of a new feature (group search, authoring, bundles,
// extraction, ...): put its dialogs in ui/dialogs/, its handler in a file of
// its own under ui/features/ (for example ui/features/group_search.cpp) with an
// Install function that takes the ReaderWindow (ui/reader_window.h: the
// state, the prompter, the panes, the menus) and sets its slots of
// WindowCommands (ui/window_commands.h); add one call of it to
// InstallFeatures in ui/features.cpp. The menu items and buttons are already
// connected to those slots (ui/main_form_commands.cpp); a new menu item is
// added to MainMenus and connected there. The window stays thin: gather
// input, call ops/, show the result, every message through the prompter.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/list_ops.h"
#include "ui/common/list_pictures.h"
#include "ui/common/list_prefetch.h"
#include "ui/main_menus.h"
#include "ui/reader_window.h"
#include "ui/window_commands.h"
#include "ui/window_context.h"

class QFrame;

namespace zup {

class CodeViewPane;
class DriveMenus;
class HelpWindow;
class PacketListPane;
class Prompter;
class SettingsBinder;
class SnippetListPane;
class TAboutBox;
class TabControl;

class TForm1 : public QMainWindow, public ReaderWindow {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments after the program's name; the
  // first, if any, is read when the window is first shown. Every message and
  // dialog goes through `prompter`.
  TForm1(Prompter& prompter, QStringList arguments, QWidget* parent = nullptr);
  ~TForm1() override;

  const TReaderState& state() const { return reading_.state; }
  const std::string& homeDir() const { return reading_.homeDir; }
  // A packet's full path, "searched" for group-search results, or empty.
  const std::string& currentPacket() const { return reading_.currentPacket; }
  const TShownSnippet& shownSnippet() const { return reading_.shown; }
  int packetItemHeight() const;
  int snippetItemHeight() const;

  // ReaderWindow.
  WindowContext& context() override { return context_; }
  PacketListPane& packetPane() override { return *packets_; }
  SnippetListPane& snippetPane() override { return *snippets_; }
  CodeViewPane& codePane() override { return *code_; }
  MainMenus& menus() override { return menus_; }
  WindowCommands& commands() override { return commands_; }
  void SelectTab(int index) override;
  void TabChange() override;
  void Init_SelectZUP() override;
  void ReloadSnippetList() override;
  void ViewSnippet(std::int64_t headerPos) override;
  void OpenPacketFile(const std::string& packet) override;
  bool OpenFolder(const std::string& folder) override;
  void ViewListItem(int row) override;
  void AfterFirstPaint(std::function<void()> step) override;

  // Appends the snippets of `source` (a packet path or "searched") to
  // ListBox2; the caller clears the list first.
  void LoadSnippetList(const std::string& source, bool showAll);
  void ListBox1DblClick();
  void ListBox2DblClick();
  // Reads the command line; runs once, when the window is first shown.
  void ShowForm();
  // "E&xit": saves, deletes the temporary files and closes the window.
  void FormClose();
  void Tutorials2Click();
  // Show the first, previous, next or last entry from SnippetIndex; Previous
  // and Next wrap around.
  void FirstSnipClick();
  void PrevSnipClick();
  void NextSnipClick();
  void LastSnipClick();
  // Edit > "&Find...": group search, find snippet or find text, by tab.
  void MenuFindClick();

 signals:
  // The tab change has laid out the tab `index` and done its loading.
  void tabShown(int index);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // Starts reading the packet named on the command line, for ShowForm.
  void PrefetchNamedPacket();
  // Connects the menu items and buttons that TForm1 or a feature acts on
  // (main_form_commands.cpp).
  void ConnectCommands();
  void ResizeForm();
  // Shows the panes of one tab and sets the menu items as that tab wants.
  void ShowPacketTabControls();
  void ShowSnippetTabControls();
  void ShowCodeTabControls();
  void SnippetTabChange();
  void CodeTabChange();
  // Views the snippet-list entry at `row` through ViewSnippet, with
  // CurrentPacket set to a search hit's packet for the call (from the tab
  // change, a hit also turns "Edit Header" off); false when its header
  // position does not convert (after the warning).
  bool ViewEntry(int row, bool fromTabChange);
  void Navigate(Navigation command);
  void ShowHintText(const QString& text);
  void ShowAbout();
  // The start-up splash, shown after the window's first paint.
  void ShowSplash();
  void RunAfterFirstPaint();
  void ContentsClick();
  void DeleteTempFiles();
  void CloseForm();

  Prompter& prompter_;
  QStringList arguments_;
  ReadingState reading_;
  WindowContext context_;
  WindowCommands commands_;
  MainMenus menus_;
  Pictures pictures_;
  ListPrefetch listPrefetch_;
  bool shownOnce_ = false;
  bool painted_ = false;
  std::vector<std::function<void()>> afterPaint_;

  QWidget* client_ = nullptr;
  QFrame* LinePanel = nullptr;
  TabControl* TabControl1 = nullptr;
  PacketListPane* packets_ = nullptr;
  SnippetListPane* snippets_ = nullptr;
  CodeViewPane* code_ = nullptr;
  SettingsBinder* settings_ = nullptr;
  DriveMenus* drives_ = nullptr;

  // Windows kept for the run.
  QPointer<TAboutBox> splash_;  // deletes itself at its timer's first tick
  TAboutBox* AboutBox = nullptr;
  HelpWindow* help_ = nullptr;
};

}  // namespace zup
