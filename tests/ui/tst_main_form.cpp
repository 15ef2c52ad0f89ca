// The main window at start-up: its menus, buttons and their states, the
// layout rules, the hints in the status bars, the drive menus, Get Totals and
// the clean-up at closing.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QtTest>

#include "tests/ui/form_harness.h"
#include "ui/dialogs/about_box.h"
#include "ui/widgets/flat_button.h"

using namespace zup;
using namespace zup::test;

namespace {

// The captions of a menu's items, "-" for a separator.
QStringList Captions(const QMenu* menu) {
  QStringList out;
  // The text keeps its "&" mnemonic mark, so the expected lists have to contain it as well.
  for (const QAction* a : menu->actions())
    out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

}  // namespace

class TestMainForm : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row. Closing the form saves
  // settings, so without the reset a choice made in one test could change the defaults that
  // menuItemStates expects.
  void init() { ClearSettings(); }

  void windowAndTabs() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    TForm1& f = h.Open();
    QCOMPARE(f.objectName(), QStringLiteral("TForm1"));
    QCOMPARE(f.windowTitle(), QStringLiteral("The ZUP Reader 95 CA"));
    QCOMPARE(h.Tabs()->count(), 3);
    QCOMPARE(h.Tabs()->tabText(0), QStringLiteral("Select Packet"));
    QCOMPARE(h.Tabs()->tabText(1), QStringLiteral("Select Snippet"));
    QCOMPARE(h.Tabs()->tabText(2), QStringLiteral("View Code"));
    QCOMPARE(h.Tabs()->currentIndex(), 0);
    QCOMPARE(f.state().LoadedStage, 0);
    QVERIFY(f.state().AutoSelect);
    // homeDir() ends in a slash, which dir.path() lacks.
    QCOMPARE(f.homeDir(), h.dir.path() + "/");
    QVERIFY(f.currentPacket().empty());
    // The "Select Packet" state, without TabChange having run.
    QVERIFY(!h.List("ListBox1")->isHidden());
    // isHidden() reads the widget's own flag, so it can tell the stages apart even while the
    // window is not on screen; isVisible() would be false for every control then.
    QVERIFY(h.List("ListBox2")->isHidden());
    QVERIFY(h.Find<QPlainTextEdit>("RichEdit1")->isHidden());
    QVERIFY(!h.Bar("StatusBar1")->isHidden());
    QVERIFY(h.Bar("StatusBar2")->isHidden());
    QVERIFY(h.Bar("StatusBar3")->isHidden());
    QVERIFY(h.Find<QComboBox>("DriveComboBox1")->isHidden());
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), h.Path(h.dir.path()));
    QCOMPARE(h.Items("ListBox1").size(), 2);  // ".." and MOUSE.ZUP
    QVERIFY(h.prompter.messages().isEmpty());
  }

  // The keyboard reaches the packet list at once: Down and Enter open a
  // packet without a click.
  void startsWithThePacketListInFocus() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    TForm1& f = h.OpenShown();
    f.activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus checks have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(QApplication::focusWidget(), h.List("ListBox1"));
    // The keys go to the window, not to the list, so Qt passes them to whatever has the focus.
    // Sent straight to ListBox1 they would work even if the focus were elsewhere.
    QTest::keyClick(f.windowHandle(), Qt::Key_Down);
    QTest::keyClick(f.windowHandle(), Qt::Key_Down);
    // Row 0 is ".." and row 1 is MOUSE.ZUP, the packet that Return then opens.
    QCOMPARE(h.List("ListBox1")->itemIndex(), 1);
    QTest::keyClick(f.windowHandle(), Qt::Key_Return);
    QCOMPARE(h.Tabs()->currentIndex(), 1);
    QCOMPARE(h.Items("ListBox2").size(), 3);
    QCOMPARE(QApplication::focusWidget(), h.List("ListBox2"));
  }

  // What the window makes after its first paint, or at its first use, is
  // there when it is first used.
  void whatTheFirstPaintSkipsIsThereAtFirstUse() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    TForm1& f = h.OpenShown({h.Path(h.dir.At("MOUSE.ZUP"))});
    // The quick filter's clear button, beside the first text.
    auto* box = h.Find<QLineEdit>("QuickFilter1");
    box->setText("dale");
    QVERIFY(box->isClearButtonEnabled());
    auto* clear = box->findChild<QToolButton*>();
    QVERIFY(clear && clear->isVisibleTo(box));
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(box->text().isEmpty());
    QCOMPARE(h.List("ListBox2")->isRowHidden(0), false);
    // The glyphs of a tab not shown at start, when it is.
    h.ClickTab(2);
    for (const char* name : {"FirstButton3", "FindButton1", "RunButton1"}) {
      auto* b = h.Find<QToolButton>(name);
      QVERIFY2(!b->icon().isNull(), name);
      QCOMPARE(b->iconSize(), QSize(16, 16));
    }
    // The splash came with the window and leaves by its timer; the window
    // kept the keyboard.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTRY_VERIFY_WITH_TIMEOUT(f.findChildren<TAboutBox*>().isEmpty(), 3000);
    QVERIFY(f.isActiveWindow());
  }

  // The splash follows the window's first paint and takes no focus.
  void theSplashShowsAfterTheWindowsFirstPaint() {
    FormHarness h;
    TForm1& f = h.Open();
    QVERIFY(f.findChildren<TAboutBox*>().isEmpty());
    f.show();
    QVERIFY(f.findChildren<TAboutBox*>().isEmpty());
    QTRY_COMPARE(f.findChildren<TAboutBox*>().size(), 1);
    TAboutBox* splash = f.findChildren<TAboutBox*>().first();
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->windowType(), Qt::SplashScreen);
    QVERIFY(splash->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(splash->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QVERIFY(!splash->isActiveWindow());
  }

  // The start folder joins the recent folders after the first paint; a
  // look at the list, or a close, before that finds it there.
  void theStartFolderIsARecentFolderBeforeThePaint() {
    FormHarness h;
    TForm1& f = h.Open();
    emit f.menus().File1->aboutToShow();
    QMenu* recent = h.form->findChild<QMenu*>("RecentFolders1");
    QCOMPARE(recent->actions().size(), 1);
    QCOMPARE(recent->actions()[0]->data().toString(), h.Path(h.dir.path()));
    QVERIFY(recent->isEnabled());
  }

  // The menu items' keys work before any menu has been opened.
  void keysWorkBeforeAnyMenuIsOpened() {
    FormHarness h;
    QVERIFY(QDir().mkpath(h.Path(h.dir.At("ONE"))));
    TForm1& f = h.OpenShown();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    h.prompter.AddFileName(h.Path(h.dir.At("ONE")));
    QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), h.Path(h.dir.At("ONE")));
    h.prompter.AddDialog([](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(h.prompter.dialogsRun(), QStringList({"TGroupSearchDlg"}));
  }

  // Each command a feature carries out reaches its slot, from every item or
  // button that starts it; an empty slot does nothing.
  void featureCommandsReachTheirSlots() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    h.dir.Write("NEWS1.CDE", "x");
    TForm1& f = h.OpenShown();
    QStringList calls;
    WindowCommands& c = f.commands();
    // Makes a handler that appends its own name to calls. One list for all the handlers records
    // their order and any double call, so a single comparison at the end covers everything. The
    // inner lambda keeps just the pointer to the name, which is fine for string literals.
    const auto note = [&calls](const char* name) { return [&calls, name] { calls << name; }; };
    c.GroupSearchClick = note("GroupSearchClick");
    c.InstallButtClk = note("InstallButtClk");
    c.CreateDistroClick = note("CreateDistroClick");
    c.AddCodeClick = note("AddCodeClick");
    c.RemovePacketClick = note("RemovePacketClick");
    c.DeleteSnipClick = note("DeleteSnipClick");
    c.MoveSnipClick = note("MoveSnipClick");
    c.EditHeader1Click = note("EditHeader1Click");
    c.ExtractClick = note("ExtractClick");
    c.PostitClick = note("PostitClick");
    std::string installed;
    // This slot takes an argument, so it gets its own variable: the test has to see which bundle
    // was passed, not merely that a call came.
    c.InstallCDE = [&installed](const std::string& bundle) { installed = bundle; };

    h.Find<QToolButton>("SearchButton1")->click();
    // Find1 depends on the tab: here it starts the group search, just as SearchButton1 does, which
    // is why GroupSearchClick stands twice in the expected list.
    h.Action("Find1")->trigger();  // on "Select Packet"
    h.Find<QToolButton>("InstallButton1")->click();
    for (const char* item : {"ZUPPacket1", "AddtoPacket1", "RemovePacket1"})
      h.Action(item)->trigger();
    // The snippet and header items start disabled, and trigger() on a disabled action emits
    // nothing. Changing to the matching tab has to enable them before they are triggered.
    h.ClickTab(1);
    for (const char* item : {"DeleteSnippet1", "MoveSnippet1"}) h.Action(item)->trigger();
    h.ClickTab(2);
    h.Action("EditHeader1")->trigger();
    for (const char* button : {"ExtractButton1", "PostitButton1"}) {
      auto* b = h.Find<QToolButton>(button);
      // No snippet was chosen, and click() does nothing on a disabled button. Enabling it by hand
      // tests the link from button to slot apart from the rules that enable it.
      b->setEnabled(true);
      b->click();
    }
    QCOMPARE(calls, QStringList({"GroupSearchClick", "GroupSearchClick", "InstallButtClk",
                                 "CreateDistroClick", "AddCodeClick", "RemovePacketClick",
                                 "DeleteSnipClick", "MoveSnipClick", "EditHeader1Click",
                                 "ExtractClick", "PostitClick"}));

    // A bundle item's double click installs that bundle.
    h.ClickTab(0);
    const QStringList items = h.Items("ListBox1");
    int bundle = -1;
    // A list row can be longer than the file name, as the padded "LESSON1.TUT  " in tutorialsMode
    // shows, so the name is matched as a prefix. If no row matches, bundle stays -1 and the next
    // check stops the test before the double click.
    for (int i = 0; i < items.size(); ++i)
      if (items[i].startsWith(QStringLiteral("NEWS1.CDE"))) bundle = i;
    QVERIFY(bundle >= 0);
    h.DoubleClick("ListBox1", bundle);
    QCOMPARE(installed, std::string("NEWS1.CDE"));
  }

  void aBundleOnTheCommandLineIsInstalled() {
    FormHarness h;
    h.Open({QStringLiteral("/x/NEW.CDE")});
    std::string installed;
    // The handler is set after Open() and before show(), so the test passes only if the
    // installation starts once the window is shown. The path arrives whole, while a double click
    // in the list hands over the bare file name.
    h.form->commands().InstallCDE = [&installed](const std::string& b) { installed = b; };
    h.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
    QCOMPARE(installed, std::string("/x/NEW.CDE"));
  }

  void menuStructure() {
    FormHarness h;
    TForm1& f = h.Open();
    QCOMPARE(f.menuBar()->objectName(), QStringLiteral("MainMenu1"));
    QStringList top;
    for (const QAction* a : f.menuBar()->actions()) top << a->text();
    QCOMPARE(top, QStringList({"&File", "&Edit", "&Options", "&Authoring", "&Help"}));

    const auto menu = [&](const char* name) { return h.Find<QMenu>(name); };
    // The designed items first; what is added comes after them.
    QCOMPARE(Captions(menu("File1")).mid(0, 7),
             QStringList({"Drives", "&Reader", "-", "&Print...", "P&rint Setup...", "-", "E&xit"}));
    QCOMPARE(Captions(menu("Reader1")), QStringList({"&Basic", "&Tutorials"}));
    QCOMPARE(Captions(menu("Edit1")), QStringList({"&Find...", "-", "&Copy", "Select &All"}));
    // The designed items first; the reading options follow behind a
    // separator.
    QCOMPARE(Captions(menu("Options1")),
             QStringList({"&Fonts...", "-", "Select &ZUP", "Select &Snippet", "&View Code", "-",
                          "A&uto Select", "-", "&DOS Characters", "&Highlight Code", "Zoom &In",
                          "Zoom &Out", "&Normal Size"}));
    QCOMPARE(Captions(menu("SelectZUP1")), QStringList({"&Get Totals"}));
    QCOMPARE(Captions(menu("SelectSnippet1")), QStringList({"&New", "&Extras", "&Subject case"}));
    QCOMPARE(Captions(menu("ViewCode1")), QStringList({"Detect &Postit!"}));
    QCOMPARE(Captions(menu("Authoring1")),
             QStringList({"&Create Distribution", "-", "&Add to Packet", "Add &Folder...",
                          "&Remove Packet", "-", "&Delete Snippet", "&Move Snippet", "-",
                          "&Edit Header"}));
    QCOMPARE(Captions(menu("CreateDistribution1")), QStringList({"&ZUP Packets", "&Tutorials"}));
    QCOMPARE(Captions(menu("Help1")), QStringList({"&Contents", "-", "&About"}));
    QCOMPARE(Captions(menu("PopupMenu2")),
             QStringList({"&Index", "&Subject", "&Contributor", "&Lines", "QB Code", "QBasic Code",
                          "PB Code"}));
    QCOMPARE(Captions(menu("PopupMenu3")),
             QStringList({"&Find...", "Find &Next", "&Copy to Clipboard", "&Select All"}));
    QCOMPARE(h.Action("Exit1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
  }

  void menuItemStates_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    // The object name doubles as the row's name, so a failure report tells which item is wrong.
    // The arguments have to follow the order of the columns above, since three of them are plain
    // bools that could be swapped without an error.
    const auto row = [](const char* name, const char* hint, bool enabled, bool checkable,
                        bool checked) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(hint) << enabled
                          << checkable << checked;
    };
    row("Drives1", "Select a drive to change", true, false, false);
    // Basic1 and Tutorials2 are alternatives, as are Index1 and Subject2 below: one of each pair
    // starts checked. radioGroups tests the switch between them.
    row("Basic1", "", true, true, true);
    row("Tutorials2", "", true, true, false);
    // The folder is empty in this test, so no snippet is open, and printing, copying and selecting
    // have nothing to act on.
    row("Print1", "", false, false, false);
    row("PrintSetup1", "", true, false, false);
    row("Exit1", "Exit the ZUP Reader", true, false, false);
    row("Find1", "", true, false, false);
    row("Copy1", "", false, false, false);
    row("SelectAll1", "", false, false, false);
    row("Fonts1", "Change font selection for current window", true, false, false);
    row("GetTotals1", "", true, false, false);
    row("SelectSnippet1", "Options for the Select Snippet Window", true, false, false);
    row("New1", "Toggle New Snippets", true, true, false);
    row("Extras1", "View extra information on each snippet", true, true, true);
    row("Subjectrecase1", "Toggle between upper and lower case", true, true, true);
    row("ViewCode1", "Options for the View Code Window", true, false, false);
    row("DetectPostit1", "Detect Postit! codes not already flagged", true, true, true);
    row("AutoSelect1", "You don't need to double click an item", true, true, true);
    row("ZUPPacket1", "", true, false, false);
    row("AddtoPacket1", "", true, false, false);
    row("RemovePacket1", "", true, false, false);
    row("DeleteSnippet1", "", false, false, false);
    row("MoveSnippet1", "", false, false, false);
    row("EditHeader1", "", false, true, false);  // a check item
    row("Contents1", "Help Topics", true, false, false);
    row("About1", "About the ZUP Reader 95", true, false, false);
    row("Index1", "", true, true, true);
    row("Subject2", "", true, true, false);
    row("QuickBASICCode1", "Only show snippets for QuickBASIC", true, true, false);
    row("QBasicCode1", "Only show snippets for QBasic", true, true, false);
    row("PowerBASICCode1", "Only show snippets for PowerBASIC", true, true, false);
  }
  void menuItemStates() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    FormHarness h;
    h.Open();
    // Some rows, such as Drives1 and SelectSnippet1, name submenus that other tests look up as
    // QMenu. Action() therefore has to give a submenu's own action too, as that is what carries
    // the hint and the enabled state.
    QAction* a = h.Action(name.toLatin1().constData());
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->statusTip(), hint);
    QCOMPARE(a->isEnabled(), enabled);
    QCOMPARE(a->isCheckable(), checkable);
    QCOMPARE(a->isChecked(), checked);
  }

  void radioGroups() {
    FormHarness h;
    // The sort choices act (and so keep their check) only on an open packet.
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    // The packet's path goes in as a command-line argument, which opens the packet without a click
    // in the list.
    h.OpenShown({h.Path(h.dir.At("MOUSE.ZUP"))});
    // Index1 and Basic1 are checked at start-up, so each trigger below has to do two things: check
    // the chosen item and clear its partner.
    h.Action("Subject2")->trigger();
    QVERIFY(h.Action("Subject2")->isChecked());
    QVERIFY(!h.Action("Index1")->isChecked());
    h.Action("Tutorials2")->trigger();
    QVERIFY(!h.Action("Basic1")->isChecked());
  }

  void toolButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hidden");
    // Tells whether the tooltip repeats the hint. When false, the tooltip must be empty although
    // the status bar hint is still set.
    QTest::addColumn<bool>("tooltip");
    const auto row = [](const char* name, const char* hint, bool enabled, bool hidden,
                        bool tooltip) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(hint) << enabled
                          << hidden << tooltip;
    };
    // The folder holds a packet and no bundle.
    row("DriveButton1", "Change Drives", true, false, true);
    row("SearchButton1", "Group Search", true, false, true);
    // Without a bundle the button is disabled and has no tooltip; folderButtonsFollowTheFolder
    // checks that both change when a bundle is there.
    row("InstallButton1", "Install Packets", false, false, false);
    row("SortButton1", "Sort Snippets", false, false, false);
    row("NewfilesButton1", "Toggle New Snippets", false, false, true);
    // Hidden yet enabled, the reverse of NewfilesButton1 above, which is shown but disabled. This
    // is why the table keeps the two states in separate columns.
    row("NewfilesButton2", "Toggle All Snippets", true, true, true);
    row("FindSnipButton1", "Find Snippet", false, false, true);
    row("FirstButton3", "First Snippet", true, false, true);
    row("LeftButton1", "Previous Snippet", true, false, true);
    row("RightButton1", "Next Snippet", true, false, true);
    row("LastButton2", "Last Snippet", true, false, true);
    row("FindButton1", "Find Text", false, false, true);
    row("PrintButton1", "Print Snippet", false, false, true);
    row("PostitButton1", "Extract Postit!", false, false, true);
    row("ExtractButton1", "Extract Snippet", false, false, true);
    row("RunButton1", "Run Snippet", false, false, true);
  }
  void toolButtons() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    QFETCH(bool, hidden);
    QFETCH(bool, tooltip);
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    h.Open();
    auto* b = h.Find<QToolButton>(name.toLatin1().constData());
    QVERIFY2(b, qPrintable(name));
    QCOMPARE(b->statusTip(), hint);
    QCOMPARE(b->isEnabled(), enabled);
    // This is the button's own flag: a button that is out of sight only because its parent is not
    // shown still counts as not hidden.
    QCOMPARE(b->isHidden(), hidden);
    QCOMPARE(b->toolTip(), tooltip ? hint : QString());
  }

  // The reverse of the folder in toolButtons: with a bundle and no packet, installing is possible
  // and the group search is not.
  void folderButtonsFollowTheFolder() {
    {
      FormHarness h;  // a bundle, no packet
      h.dir.Write("NEWS1.CDE", "x");
      h.Open();
      QVERIFY(h.Find<QToolButton>("InstallButton1")->isEnabled());
      QCOMPARE(h.Find<QToolButton>("InstallButton1")->toolTip(), QStringLiteral("Install Packets"));
      QVERIFY(!h.Find<QToolButton>("SearchButton1")->isEnabled());
    }
  }

  void controlsCarryTheirNames() {
    FormHarness h;
    h.Open();
    for (const char* name :
         {"LinePanel",     "Panel1",          "Panel2",         "Panel3",         "Panel4",
          "Panel5",        "IndexButton1",    "SubjectButton1", "AuthorButton1",  "LinesButton1",
          "QBCodeButton1", "QBasCodeButton1", "PBCodeButton1",  "OptionsButton1", "Author1",
          "Subject1",      "Origin1",         "Date1",          "Code1",          "Lines1",
          "PopupMenu1",    "ListBox1",        "ListBox2",       "RichEdit1"})
      QVERIFY2(h.form->findChild<QObject*>(QLatin1String(name)), name);
    // The header boxes are for reading while no header is edited: read-only
    // but enabled, so their text keeps the normal, legible colours.
    for (const char* name : {"Author1", "Subject1", "Origin1", "Date1", "Code1", "Lines1"}) {
      auto* box = h.Find<QLineEdit>(name);
      QVERIFY2(box->isReadOnly(), name);
      QVERIFY2(box->isEnabled(), name);
      QVERIFY2(!(box->focusPolicy() & Qt::TabFocus), name);
    }
    QCOMPARE(h.Find<QLineEdit>("Author1")->maxLength(), 31);
    QCOMPARE(h.Find<QLineEdit>("Date1")->maxLength(), 23);
    auto* code = h.Find<QPlainTextEdit>("RichEdit1");
    QVERIFY(code->isReadOnly());
    QCOMPARE(code->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(code->palette().color(QPalette::Inactive, QPalette::Highlight),
             code->palette().color(QPalette::Active, QPalette::Highlight));
  }

  void layoutOfA300By200ClientArea() {
    FormHarness h;
    TForm1& f = h.OpenShown();
    QWidget* client = f.centralWidget();
    const int extraHeight = f.height() - client->height();
    f.resize(300, 200 + extraHeight);
    QTRY_COMPARE(client->size(), QSize(300, 200));

    QCOMPARE(h.List("ListBox1")->geometry(), QRect(3, 95, 294, 85));
    QCOMPARE(h.List("ListBox2")->geometry(), QRect(3, 95, 294, 85));
    QCOMPARE(h.Find<QPlainTextEdit>("RichEdit1")->geometry(), QRect(3, 95, 294, 85));
    QCOMPARE(h.Tabs()->geometry(), QRect(0, 5, 301, 185));
    QCOMPARE(h.Find<QFrame>("Panel1")->geometry(), QRect(3, 30, 294, 48));
    QCOMPARE(h.Find<QFrame>("Panel2")->geometry(), QRect(3, 30, 294, 48));
    QCOMPARE(h.Find<QFrame>("Panel3")->geometry(), QRect(3, 30, 294, 58));
    QCOMPARE(h.Find<QFrame>("Panel4")->geometry(), QRect(420, 3, 140, 26));
    QCOMPARE(h.Find<QFrame>("Panel5")->geometry(), QRect(420, 30, 140, 26));
    QCOMPARE(h.Find<QFrame>("LinePanel")->geometry(), QRect(1, 0, f.width() - 2, 2));
    for (const char* bar : {"StatusBar1", "StatusBar2", "StatusBar3"})
      QCOMPARE(h.Bar(bar)->geometry(), QRect(0, 181, 300, 19));

    // The column buttons stand on the list's top edge (90 in the tab
    // control), 1 pixel apart; "Packet" runs to 3 pixels past the list.
    const struct {
      const char* name;
      int left;
      int width;
    } headers[] = {{"IndexButton1", 3, 40},     {"SubjectButton1", 44, 210},
                   {"AuthorButton1", 255, 188}, {"LinesButton1", 444, 45},
                   {"QBCodeButton1", 490, 22},  {"QBasCodeButton1", 513, 22},
                   {"PBCodeButton1", 536, 22}};
    const auto inTabs = [&](const char* name) {
      const FlatButton* b = h.Find<FlatButton>(name);
      return QRect(b->mapTo(h.Tabs(), QPoint()), b->size());
    };
    for (const auto& b : headers) QCOMPARE(inTabs(b.name), QRect(b.left, 80, b.width, 10));
    // 559 lies past 300: the button has no width left.
    QCOMPARE(inTabs("OptionsButton1"), QRect(559, 80, 0, 10));

    f.resize(700, 300 + extraHeight);
    QTRY_COMPARE(client->size(), QSize(700, 300));
    QCOMPARE(inTabs("OptionsButton1"), QRect(559, 80, 141, 10));
    QCOMPARE(h.List("ListBox1")->geometry(), QRect(3, 95, 694, 185));
  }

  void headerFieldsAndStatusPanels() {
    FormHarness h;
    h.Open();
    const struct {
      // Two columns of three boxes, with left edges at 39 and 265. The rows start at 4, 21 and 38;
      // with boxes 16 high that leaves one pixel between them.
      const char* name;
      QRect rect;
    } fields[] = {{"Author1", {39, 4, 180, 16}},  {"Subject1", {39, 21, 180, 16}},
                  {"Origin1", {39, 38, 180, 16}}, {"Date1", {265, 4, 130, 16}},
                  {"Code1", {265, 21, 130, 16}},  {"Lines1", {265, 38, 130, 16}}};
    for (const auto& fd : fields) QCOMPARE(h.Find<QLineEdit>(fd.name)->geometry(), fd.rect);

    const struct {
      const char* bar;
      QList<int> widths;  // all but the last
    } bars[] = {{"StatusBar1", {250}}, {"StatusBar2", {100, 100}}, {"StatusBar3", {75, 87, 100}}};
    for (const auto& b : bars) {
      StatusBar* bar = h.Bar(b.bar);
      // The last panel has no width in the table because it takes what is left of the bar. Only
      // its left edge is checked, as the sum of the others: in StatusBar3 the panels start at 0,
      // 75, 162 and 262.
      QCOMPARE(bar->panelCount(), b.widths.size() + 1);
      int x = 0;
      for (int i = 0; i < b.widths.size(); ++i) {
        QCOMPARE(bar->panelRect(i).left(), x);
        QCOMPARE(bar->panelRect(i).width(), b.widths[i]);
        x += b.widths[i];
      }
      QCOMPARE(bar->panelRect(bar->panelCount() - 1).left(), x);
      QCOMPARE(bar->height(), 19);
    }
  }

  void hintsGoToTheVisibleStatusBar_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("bar");
    // The hint belongs in the last panel of each bar. The bars have 2, 3 and 4 panels, as
    // headerFieldsAndStatusPanels checks, so the indexes are 1, 2 and 3.
    QTest::addColumn<int>("panel");
    QTest::newRow("Select Packet: StatusBar1 panel 1") << 0 << "StatusBar1" << 1;
    QTest::newRow("Select Snippet: StatusBar2 panel 2") << 1 << "StatusBar2" << 2;
    QTest::newRow("View Code: StatusBar3 panel 3") << 2 << "StatusBar3" << 3;
  }
  void hintsGoToTheVisibleStatusBar() {
    QFETCH(int, tab);
    QFETCH(QString, bar);
    QFETCH(int, panel);
    FormHarness h;
    h.Open();
    h.ClickTab(tab);
    // A status tip from a control travels up to the window.
    QStatusTipEvent tip(QStringLiteral("Find Text"));
    // The sender is the same button in all three rows, so the current tab alone decides which bar
    // gets the text. sendEvent() returns after delivery, which lets the event live on the stack.
    QApplication::sendEvent(h.Find<QToolButton>("FindButton1"), &tip);
    QCOMPARE(h.Bar(bar.toLatin1().constData())->panelText(panel), QStringLiteral("Find Text"));
  }

  void popupMenuHintsReachTheStatusBar() {
    FormHarness h;
    h.Open();
    h.ClickTab(1);
    QMenu* sortMenu = h.Find<QMenu>("PopupMenu2");
    QAction* qb = h.Find<QAction>("QuickBASICCode1");
    // Emitting the signal by hand does the same as moving the mouse over the item, without opening
    // the menu on the screen.
    emit sortMenu->hovered(qb);
    QCOMPARE(h.Bar("StatusBar2")->panelText(2),
             QStringLiteral("Only show snippets for QuickBASIC"));
  }

  void driveMenus() {
    FormHarness h;
    TForm1& f = h.Open();
    QMenu* drives = h.Find<QMenu>("Drives1");
    QMenu* popup = h.Find<QMenu>("PopupMenu1");
    QCOMPARE(h.Find<QMenu>("File1")->actions().first(), drives->menuAction());
    QVERIFY(!drives->actions().isEmpty());
    // Both menus must list the same drives in the same order; the look-up by index at the end of
    // this test relies on it.
    QCOMPARE(Captions(drives), Captions(popup));
    // Checking the prefix is not enough by itself. If HomeDir were /home/u/, the volumes "/" and
    // "/home" would both match its start, yet just one item may carry the check mark.
    int checked = 0;
    for (const QAction* a : popup->actions()) {
      QVERIFY(a->isCheckable());
      if (!a->isChecked()) continue;
      ++checked;
      // The checked drive holds HomeDir.
      QVERIFY(FormHarness::Path(f.homeDir()).startsWith(a->data().toString()));
    }
    QCOMPARE(checked, 1);

    // Choosing the root volume makes its root current and lists it.
    QAction* root = nullptr;
    // Drives are told apart by the root path kept in the action's data, since the caption may be
    // worded differently. Every system has a root volume, so the test does not depend on other
    // drives being mounted.
    for (QAction* a : popup->actions())
      if (a->data().toString() == QDir::rootPath()) root = a;
    QVERIFY(root);
    root->trigger();
    // Choosing a drive changes the current folder of the whole process, not just the list, so the
    // test looks at both.
    QCOMPARE(QDir::currentPath(), QDir::rootPath());
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), QDir::rootPath());
    QVERIFY(root->isChecked());
    // Opening the File menu's "Drives" copies the popup's check mark.
    emit drives->aboutToShow();
    // The same position in both menus means the same drive, so the popup's index for root finds
    // its twin here.
    QVERIFY(drives->actions().at(popup->actions().indexOf(root))->isChecked());
  }

  void getTotals() {
    FormHarness h;
    // The packets are empty and the index files hold only spaces, so the total can come only from
    // the index sizes. 780 and 1560 bytes make 2340, and 30 snippets from that means 78 bytes
    // each: 10 in A and 20 in B.
    h.dir.Write("A.ZUP", "");
    h.dir.Write("A.IDX", std::string(780, ' '));
    h.dir.Write("B.ZUP", "");
    h.dir.Write("B.IDX", std::string(1560, ' '));
    h.Open();
    h.Action("GetTotals1")->trigger();
    QCOMPARE(h.prompter.messages().size(), 1);
    QCOMPARE(h.prompter.messages().first().icon, Prompter::Icon::Plain);
    QCOMPARE(h.prompter.messages().first().text,
             QStringLiteral("30 total snippets, in 2 packets."));
  }

  void tutorialsMode() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    // The index name is passed explicitly for the tutorial, next to an ordinary packet that has to
    // vanish from the list in this mode.
    fixture::WritePacket(h.dir, "LESSON1.TUT", ThreeSnippets(), "LESSON1.IDX");
    h.Open();
    h.Action("Tutorials2")->trigger();
    QVERIFY(h.Action("Tutorials2")->isChecked());
    QCOMPARE(h.Tabs()->tabText(0), QStringLiteral("Select Packet"));
    QCOMPARE(h.Tabs()->tabText(1), QStringLiteral("Select Tutorial"));
    QCOMPARE(h.Tabs()->tabText(2), QStringLiteral("View Tutorial"));
    // Compares just the first 13 characters of each row, where the name stands: "LESSON1.TUT" has
    // 11 and is padded with two spaces. MOUSE.ZUP is gone, while ".." remains in either mode.
    QCOMPARE(h.Columns("ListBox1", 1, 13), QStringList({"..", "LESSON1.TUT  "}));
  }

  void closingRemovesTheTemporaryFiles_data() {
    QTest::addColumn<bool>("byExit");
    QTest::newRow("closing the window") << false;
    QTest::newRow("E&xit") << true;
  }
  void closingRemovesTheTemporaryFiles() {
    QFETCH(bool, byExit);
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    h.dir.Mkdir("SUB");
    h.dir.Write("searched", "");
    h.dir.Write("SUB/searched", "");
    h.dir.Write("SUB/zuptemp.$$$", "");
    TForm1& f = h.OpenShown();
    h.List("ListBox1")->setItemIndex(2);  // "..", SUB, MOUSE.ZUP
    h.ClickTab(1);
    h.ClickTab(2);
    QVERIFY(h.dir.Exists("zuptemp.$$$"));
    QDir::setCurrent(FormHarness::Path(h.dir.At("SUB")));  // another folder is current
    if (byExit) {
      h.Action("Exit1")->trigger();
    } else {
      f.close();
    }
    QVERIFY(!f.isVisible());
    QVERIFY(!h.dir.Exists("zuptemp.$$$"));
    QVERIFY(!h.dir.Exists("searched"));
    QVERIFY(h.dir.Exists("SUB/searched"));
    QVERIFY(h.dir.Exists("SUB/zuptemp.$$$"));
    // The settings were saved on the way.
    // The designed twenty values and the recent folders.
    QCOMPARE(OpenSettings()->allKeys().size(), 21);
    QVERIFY(h.prompter.messages().isEmpty());
  }
};

QTEST_MAIN(TestMainForm)
#include "tst_main_form.moc"
