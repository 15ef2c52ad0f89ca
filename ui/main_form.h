// TForm1, the main window: the three tabs "Select Packet", "Select Snippet"
// and "View Code", the reading state they share, the menus, tool buttons and
// status bars, the settings kept between runs, and the start-up and closing
// of the program. The window only gathers input and shows results; the
// packet library does the reading.
#pragma once

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/list_ops.h"
#include "ui/list_pictures.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFontDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QSettings;
class QToolButton;
class TAboutBox;
class TFindSnipDlg;
class TRunAppDlg;

namespace zup {

class FindTextDialog;
class FlatButton;
class HelpWindow;
class ItemListModel;
class ItemListView;
class PacketItemDelegate;
class Prompter;
class SnippetItemDelegate;
class StatusBar;
class TabControl;

// The shared reading state.
struct TReaderState {
  // 0-based position in ListBox2 of the snippet last shown.
  std::int32_t SnippetIndex = 0;
  // 0: packet list; 1: a snippet list is loaded or its tab was shown;
  // 2: a snippet is shown or the code tab was shown.
  std::int32_t LoadedStage = 0;
  // Mirrors "A&uto Select"; forced for the length of a double click, Enter
  // or the command-line opening.
  bool AutoSelect = true;
};

// The snippet shown last, for extraction, printing, running, header editing.
struct TShownSnippet {
  std::string ShownPacket;          // CurrentPacket while it was read
  std::int32_t ShownHeaderPos = 0;  // 0-based
  std::string ShownIndexNo;         // columns 86-89 of its list entry, trimmed
  std::string ShownExtractName;     // 12 characters as stored
};

enum TabIndex { kSelectPacket = 0, kSelectSnippet = 1, kViewCode = 2 };

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments after the program's name; the
  // first, if any, is read when the window is first shown. Every message and
  // dialog goes through `prompter`.
  TForm1(Prompter& prompter, QStringList arguments, QWidget* parent = nullptr);
  ~TForm1() override;

  const TReaderState& state() const { return state_; }
  const std::string& homeDir() const { return homeDir_; }
  // A packet's full path, "searched" for group-search results, or empty.
  const std::string& currentPacket() const { return currentPacket_; }
  const TShownSnippet& shownSnippet() const { return shown_; }
  int packetItemHeight() const;
  int snippetItemHeight() const;

  // Lays out the selected tab and, as LoadedStage and AutoSelect allow, opens
  // what was chosen on the previous one.
  void TabChange();
  // Fills ListBox1 from the current folder.
  void Init_SelectZUP();
  // Appends the snippets of `source` (a packet path or "searched") to
  // ListBox2; the caller clears the list first.
  void LoadSnippetList(const std::string& source, bool showAll);
  // "N Snippets" in StatusBar2 panel 1; the panel is left empty when the
  // index cannot be opened, which the loader then reports.
  void ShowSnippetCount(const std::string& packet);
  // Shows the snippet whose header starts at the 0-based position of
  // CurrentPacket.
  void ViewSnippet(std::int64_t headerPos);
  void ListBox1DblClick();
  void ListBox2DblClick();
  void GetTotalsClick();
  // Reads the command line; runs once, when the window is first shown.
  void ShowForm();
  // "E&xit": saves, deletes the temporary files and closes the window.
  void FormClose();
  void SaveToReg();
  void ChangeFonts();
  // Applies `font` to the visible view (the font dialog's OK and Apply).
  void FontApply(const QFont& font);
  void Tutorials2Click();

  // The snippet list (main_form_list_ops.cpp). Apart from navigation they do
  // nothing while CurrentPacket is empty.
  // "Sort Snippets": PopupMenu2 at the window's left + 50, top + 95.
  void SortSnippets_Choice();
  // Reloads CurrentPacket in index order ("&New" still applies).
  void SortSnippets_Index();
  void SortSnippets_Subj();
  void SortSnippets_Auth();
  void SortSnippets_Lines();
  // Keep only the entries of one dialect, in their order.
  void SortQBClick();
  void SortQBasicClick();
  void SortPBClick();
  // New (and special) snippets only; with "&New" checked, ShowAllClick.
  void ShowNewClick();
  // Reloads every snippet and re-applies the checked sort or filter.
  void ShowAllClick();
  // Show the first, previous, next or last entry from SnippetIndex; Previous
  // and Next wrap around.
  void FirstSnipClick();
  void PrevSnipClick();
  void NextSnipClick();
  void LastSnipClick();
  // The find-snippet dialog over whatever the list holds, shown again after
  // each search until it is cancelled.
  void FindSnipClick();

  // The code view (main_form_code_ops.cpp).
  // Places and shows the find-text dialog.
  void FindExecute();
  // One search from the caret with the find dialog's text and choices; the
  // match is selected, or '"TEXT" not found.' shown.
  void FindTextClick();
  void FindNextClick();
  // Edit > "&Find...": group search, find snippet or find text, by tab.
  void MenuFindClick();
  void CopySelection();
  void SelectAllCLick();
  void PrintSetupClick();
  // "Nothing to print." for an empty view; else the print dialog, then the
  // view's text titled "From the ZUP Archives: " + ShownExtractName.
  void PrintClick();
  // The run dialog, then the interpreter started on HomeDir + "zuptemp.$$$".
  void RunSnipClick();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Construction (main_form_build.cpp).
  void BuildControls();
  void BuildMenus();
  void BuildPopupMenus();
  QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& hint,
                              const QRect& geometry, const QString& caption);
  QAction* MakeAction(QMenu* menu, const char* name, const QString& caption,
                      const QString& hint = QString());
  QMenu* MakeSubmenu(QMenu* menu, const char* name, const QString& caption,
                     const QString& hint = QString());
  void ConnectActions();

  // Layout (main_form_layout.cpp).
  void ResizeForm();

  // Tabs (main_form_tabs.cpp).
  void ShowPacketTabControls();
  void ShowSnippetTabControls();
  void ShowCodeTabControls();
  void SnippetTabChange();
  void CodeTabChange();
  void SelectTab(int index);
  // Views the snippet-list entry at `row` through ViewSnippet, with
  // CurrentPacket set to a search hit's packet for the call (from the tab
  // change, a hit also turns "Edit Header" off); false when its header
  // position does not convert (after the warning).
  bool ViewEntry(int row, bool fromTabChange);
  void Report(const Failure& failure);
  void LoadViewText();

  // List operations (main_form_list_ops.cpp).
  // Checks `item` in PopupMenu2 and remembers it as the choice in force.
  void CheckSortChoice(QAction* item);
  void SortBy(SortKind kind, QAction* item);
  void FilterBy(DialectFilter filter, QAction* item);
  void Navigate(Navigation command);

  // Code view (main_form_code_ops.cpp).
  // "LINE: COLUMN" of the caret in StatusBar3 panel 0.
  void ShowCaretPosition();
  void RichMouseMove();
  void RichKeyDown();
  void RichKeyUp();
  QPrinter& Printer();

  // Settings (main_form_settings.cpp).
  void RestoreSettings();
  // Applies the stored values in order; false at the first that fails.
  bool RestoreValues();
  void SetPacketItemHeight(int height);
  void SetSnippetItemHeight(int height);
  void ApplyPacketListFont(const QFont& font);
  void ApplySnippetListFont(const QFont& font);
  void ApplyColors();
  void AddFontApplyButton();
  void AutoClick();
  void DetectPostitClick();
  void SubjCaseClick();
  void ExtrasClick1();

  // Drives and hints (main_form_drives.cpp).
  void BuildDriveMenus();
  void SelectDrive(int index);
  void SelectDrives();
  void ListDrives();
  void ShowHintText(const QString& text);
  StatusBar* VisibleStatusBar() const;
  void SetButtonHint(QToolButton* button, bool on);

  // Hooks of later work; each says what it stands for.
  void MakeSplash();
  void StartSplashTimer();
  void CreateDialogs();
  void ApplySortChoice();
  void GroupSearchClick();
  void InstallCDE(const std::string& bundle);
  void CloseFindDialog();
  void ShowAbout();
  void ContentsClick();

  void DeleteTempFiles();
  void CloseForm();

  Prompter& prompter_;
  QStringList arguments_;
  std::unique_ptr<QSettings> settings_;
  std::string contact_;

  TReaderState state_;
  std::string homeDir_;
  std::string currentPacket_;
  TShownSnippet shown_;

  // ListofDir, CDEFileListBox and ZUPFileListBox as last read.
  std::vector<std::string> folders_;
  std::vector<std::string> bundleFiles_;
  std::vector<std::string> packetFiles_;
  std::string packetExtension_;

  Pictures pictures_;
  std::uint32_t lb1Color_;
  std::uint32_t lb2Color_;
  std::uint32_t re1Color_;
  QFont fontDialogFont_;
  int driveIndex_ = -1;  // the drive checked in PopupMenu1
  // The choice of PopupMenu2 in force; a menu click that does nothing puts
  // the check mark back on it.
  QAction* sortChoice_ = nullptr;
  // The printer of Print and Print Setup, made when first needed.
  std::unique_ptr<QPrinter> printer_;
  bool shownOnce_ = false;

  // Menus.
  QMenu* File1 = nullptr;
  QMenu* Edit1 = nullptr;
  QMenu* Options1 = nullptr;
  QMenu* Authoring1 = nullptr;
  QMenu* Help1 = nullptr;
  QMenu* Drives1 = nullptr;
  QMenu* Reader1 = nullptr;
  QAction* Basic1 = nullptr;
  QAction* Tutorials2 = nullptr;
  QAction* Print1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Exit1 = nullptr;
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

  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QMenu* PopupMenu3 = nullptr;
  QAction* Index1 = nullptr;
  QAction* Subject2 = nullptr;
  QAction* Contributor1 = nullptr;
  QAction* Lines2 = nullptr;
  QAction* QuickBASICCode1 = nullptr;
  QAction* QBasicCode1 = nullptr;
  QAction* PowerBASICCode1 = nullptr;
  QAction* Find2 = nullptr;
  QAction* FindNext1 = nullptr;
  QAction* CopytoClipboard1 = nullptr;
  QAction* SelectAll2 = nullptr;
  QActionGroup* driveGroup_ = nullptr;
  QActionGroup* popupDriveGroup_ = nullptr;
  QList<QAction*> driveItems_;
  QList<QAction*> popupDriveItems_;

  // Controls.
  QWidget* client_ = nullptr;
  QFrame* LinePanel = nullptr;
  TabControl* TabControl1 = nullptr;
  ItemListView* ListBox1 = nullptr;
  ItemListView* ListBox2 = nullptr;
  QPlainTextEdit* RichEdit1 = nullptr;
  ItemListModel* packets_ = nullptr;
  ItemListModel* snippets_ = nullptr;
  PacketItemDelegate* packetDelegate_ = nullptr;
  SnippetItemDelegate* snippetDelegate_ = nullptr;
  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QFrame* Panel3 = nullptr;
  QFrame* Panel4 = nullptr;
  QFrame* Panel5 = nullptr;
  QToolButton* DriveButton1 = nullptr;
  QToolButton* SearchButton1 = nullptr;
  QToolButton* InstallButton1 = nullptr;
  QToolButton* SortButton1 = nullptr;
  QToolButton* NewfilesButton1 = nullptr;
  QToolButton* NewfilesButton2 = nullptr;
  QToolButton* FindSnipButton1 = nullptr;
  QToolButton* FirstButton3 = nullptr;
  QToolButton* LeftButton1 = nullptr;
  QToolButton* RightButton1 = nullptr;
  QToolButton* LastButton2 = nullptr;
  QToolButton* FindButton1 = nullptr;
  QToolButton* PrintButton1 = nullptr;
  QToolButton* PostitButton1 = nullptr;
  QToolButton* ExtractButton1 = nullptr;
  QToolButton* RunButton1 = nullptr;
  QList<FlatButton*> headerButtons_;
  QLineEdit* Author1 = nullptr;
  QLineEdit* Subject1 = nullptr;
  QLineEdit* Origin1 = nullptr;
  QLineEdit* Date1 = nullptr;
  QLineEdit* Code1 = nullptr;
  QLineEdit* Lines1 = nullptr;
  StatusBar* StatusBar1 = nullptr;
  StatusBar* StatusBar2 = nullptr;
  StatusBar* StatusBar3 = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  QFontDialog* FontDialog1 = nullptr;
  FindTextDialog* FindDialog1 = nullptr;

  // Windows and dialogs kept for the run.
  QPointer<TAboutBox> splash_;  // deletes itself at its timer's first tick
  TAboutBox* AboutBox = nullptr;
  TFindSnipDlg* FindSnipDlg = nullptr;
  TRunAppDlg* RunAppDlg = nullptr;
  HelpWindow* help_ = nullptr;
};

}  // namespace zup
