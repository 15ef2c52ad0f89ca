// TabChange and the ways into it: clicks on the tabs with Auto Select on and
// off, double click and Enter in both lists, the command line, and search
// hits that name their own packets.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include "core/files.h"
#include "core/records.h"
#include "tests/ui/form_harness.h"
#include "ui/widgets/flat_button.h"

using namespace zup;
using namespace zup::test;

namespace {

// A folder of one sub-folder, one bundle and two packets; the packet list
// reads "..", "SUB", "NEW.CDE", "GRAPHICS.ZUP", "MOUSE.ZUP".
void WriteFolder(const FormHarness& h) {
  // The callers run this before opening the form, so that the packet list already finds these
  // entries at start-up.
  h.dir.Mkdir("SUB");
  h.dir.Write("NEW.CDE", "x");
  fixture::WritePacket(h.dir, "GRAPHICS.ZUP", ThreeSnippets());
  fixture::Snip one;
  one.subject = "Mouse position";
  fixture::WritePacket(h.dir, "MOUSE.ZUP", {one});
}
// Rows count from 0, and ".." takes row 0. The numbers follow the order of the list, so another
// file in WriteFolder can shift them.
constexpr int kSubRow = 1;
constexpr int kBundleRow = 2;
constexpr int kGraphicsRow = 3;
constexpr int kMouseRow = 4;

QString CodeText(const FormHarness& h) {
  return h.Find<QPlainTextEdit>("RichEdit1")->toPlainText();
}

}  // namespace

class TestTabChange : public QObject {
  Q_OBJECT

 private slots:
  // A cleared store also means that Auto Select starts switched on, which most tests here count
  // on.
  void init() { ClearSettings(); }

  // Each row clicks tabs in turn after choosing an item of the packet list
  // (-1: none) and, on the way, the second snippet.
  void clicksOnTheTabs_data() {
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<int>("packetRow");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<int>("snippets");     // in ListBox2 at the end
    QTest::addColumn<QString>("shown");    // a subject the code view shows, or ""
    QTest::addColumn<int>("loadedStage");  // at the end
    QTest::newRow("auto select on: a packet is loaded")
        << true << kGraphicsRow << QList<int>{1} << 3 << "" << 1;
    QTest::newRow("auto select on: then its chosen snippet is shown")
        << true << kGraphicsRow << QList<int>{1, 2} << 3 << "Starfield" << 2;
    QTest::newRow("auto select on: back and forward opens the snippet again")
        << true << kGraphicsRow << QList<int>{1, 2, 1, 2} << 3 << "Starfield" << 2;
    // The stage becomes 1 although nothing was loaded: it records the tab change, not a successful
    // load.
    QTest::newRow("auto select on: a folder entry loads nothing")
        << true << kSubRow << QList<int>{1} << 0 << "" << 1;
    QTest::newRow("auto select on: a bundle entry loads nothing")
        << true << kBundleRow << QList<int>{1} << 0 << "" << 1;
    QTest::newRow("auto select on: no entry chosen loads nothing")
        << true << -1 << QList<int>{1} << 0 << "" << 1;
    // Skipping tab 1 means no snippet list was filled, so there is no snippet to open.
    QTest::newRow("auto select on: straight to View Code shows nothing")
        << true << kGraphicsRow << QList<int>{2} << 0 << "" << 2;
    // Going back clears nothing: the three snippets and the shown code stay in their hidden views.
    QTest::newRow("auto select on: back to Select Packet")
        << true << kGraphicsRow << QList<int>{1, 2, 0} << 3 << "Starfield" << 0;
    QTest::newRow("auto select off: Select Snippet loads nothing")
        << false << kGraphicsRow << QList<int>{1} << 0 << "" << 1;
    // The loop visits tab 1 first, but with the option off that loads no snippets, so View Code
    // has nothing to show.
    QTest::newRow("auto select off: View Code shows nothing")
        << false << kGraphicsRow << QList<int>{1, 2} << 0 << "" << 2;
  }
  void clicksOnTheTabs() {
    QFETCH(bool, autoSelect);
    QFETCH(int, packetRow);
    QFETCH(QList<int>, tabs);
    QFETCH(int, snippets);
    QFETCH(QString, shown);
    QFETCH(int, loadedStage);
    FormHarness h;
    WriteFolder(h);
    TForm1& f = h.OpenShown();
    // The option starts on, so a single trigger switches it off.
    if (!autoSelect) h.Action("AutoSelect1")->trigger();
    QCOMPARE(f.state().AutoSelect, autoSelect);
    h.List("ListBox1")->setItemIndex(packetRow);
    for (int tab : tabs) {
      h.ClickTab(tab);
      // The second snippet, Starfield, is chosen whenever tab 1 holds more than one row. For the
      // tabs 1, 2, 1, 2 this happens twice, and the second visit to View Code opens it again.
      if (tab == 1 && h.List("ListBox2")->model()->rowCount() > 1)
        h.List("ListBox2")->setItemIndex(1);
    }
    QCOMPARE(h.List("ListBox2")->model()->rowCount(), snippets);
    if (shown.isEmpty()) {
      QVERIFY(CodeText(h).isEmpty());
    } else {
      QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: ") + shown));
    }
    QCOMPARE(f.state().LoadedStage, loadedStage);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void loadingAPacketFillsTheSnippetTab() {
    FormHarness h;
    WriteFolder(h);
    TForm1& f = h.OpenShown();
    h.List("ListBox1")->setItemIndex(kGraphicsRow);
    h.ClickTab(1);
    // The form keeps the packet's full path, while the status bar shows just the file name.
    QCOMPARE(FormHarness::Path(f.currentPacket()), h.Path(h.dir.At("GRAPHICS.ZUP")));
    QCOMPARE(h.Bar("StatusBar2")->panelText(0), QStringLiteral("GRAPHICS.ZUP"));
    QCOMPARE(h.Bar("StatusBar2")->panelText(1), QStringLiteral("3 Snippets"));
    // Numbers, re-cased subjects, the dialect flags of "QBasic PDS", "QB", "PB".
    QCOMPARE(h.Columns("ListBox2", 1, 4), QStringList({"0001", "0002", "0003"}));
    // Sixteen columns of the subject, so shorter subjects appear padded: "Starfield" is followed
    // by seven blanks.
    QCOMPARE(h.Columns("ListBox2", 5, 20),
             QStringList({"Bouncing ball   ", "Starfield       ", "Palette fade    "}));
    QCOMPARE(h.Columns("ListBox2", 71, 73), QStringList({"110", "100", "001"}));
    const QAbstractItemModel* m = h.List("ListBox2")->model();
    // A row's text is one fixed-width line of 99 characters, which is what lets the tests address
    // fields by column.
    QCOMPARE(m->index(0, 0).data(Qt::DisplayRole).toString().size(), 99);
    QVERIFY(h.Find<QToolButton>("SortButton1")->isEnabled());
    QCOMPARE(h.Find<QToolButton>("SortButton1")->toolTip(), QStringLiteral("Sort Snippets"));
    QVERIFY(h.Find<QToolButton>("FindSnipButton1")->isEnabled());
    QVERIFY(h.Find<QToolButton>("NewfilesButton1")->isEnabled());
    QVERIFY(h.Find<QToolButton>("NewfilesButton2")->isHidden());
    QVERIFY(!h.Action("New1")->isChecked());
  }

  void eachTabShowsItsControls_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QString>("focus");
    const QStringList all{"ListBox1",   "ListBox2",     "RichEdit1",     "Panel1",
                          "Panel2",     "Panel3",       "StatusBar1",    "StatusBar2",
                          "StatusBar3", "IndexButton1", "OptionsButton1"};
    // Whatever a tab does not list as shown must be hidden on it. A control added to the full list
    // is thereby checked on all three tabs.
    const auto rest = [&](const QStringList& shown) {
      QStringList out;
      for (const QString& n : all)
        if (!shown.contains(n)) out << n;
      return out;
    };
    const QStringList packet{"ListBox1", "Panel1", "StatusBar1"};
    const QStringList snippet{"ListBox2", "Panel2", "StatusBar2", "IndexButton1", "OptionsButton1"};
    const QStringList code{"RichEdit1", "Panel3", "StatusBar3"};
    QTest::newRow("Select Packet")
        << 0 << packet << rest(packet) << QStringList{"AddtoPacket1", "RemovePacket1"}
        << QStringList{"Copy1", "SelectAll1", "EditHeader1", "DeleteSnippet1", "MoveSnippet1"}
        << "ListBox1";
    QTest::newRow("Select Snippet")
        << 1 << snippet << rest(snippet) << QStringList{"DeleteSnippet1", "MoveSnippet1"}
        << QStringList{"Copy1", "SelectAll1", "AddtoPacket1", "RemovePacket1", "EditHeader1"}
        << "ListBox2";
    QTest::newRow("View Code") << 2 << code << rest(code)
                               << QStringList{"Copy1", "SelectAll1", "EditHeader1"}
                               << QStringList{"AddtoPacket1", "RemovePacket1", "DeleteSnippet1",
                                              "MoveSnippet1"}
                               << "RichEdit1";
  }
  void eachTabShowsItsControls() {
    QFETCH(int, tab);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    QFETCH(QString, focus);
    FormHarness h;
    h.OpenShown();
    // A widget can hold keyboard focus only in the active window, and the focus check at the end
    // needs that.
    h.form->activateWindow();
    // Leave the start state first, so that every tab is reached by a change.
    h.ClickTab(tab == 1 ? 2 : 1);
    // Tab 0 is reached from 1, tab 1 from 2, and tab 2 from 1.
    h.ClickTab(tab);
    for (const QString& n : shown)
      QVERIFY2(!h.form->findChild<QWidget*>(n)->isHidden(), qPrintable(n));
    for (const QString& n : hidden)
      QVERIFY2(h.form->findChild<QWidget*>(n)->isHidden(), qPrintable(n));
    // The byte array behind the char pointer lives until the end of the statement, long enough for
    // the lookup.
    for (const QString& n : enabled)
      QVERIFY2(h.Action(n.toLatin1().constData())->isEnabled(), qPrintable(n));
    for (const QString& n : disabled)
      QVERIFY2(!h.Action(n.toLatin1().constData())->isEnabled(), qPrintable(n));
    QWidget* w = h.form->findChild<QWidget*>(focus);
    // Focus may rest on a child of the view, hence the ancestor test. Window activation can arrive
    // late, so the condition is polled and not checked once.
    QTRY_VERIFY(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
  }

  void viewingASnippet() {
    FormHarness h;
    WriteFolder(h);
    TForm1& f = h.OpenShown();
    h.List("ListBox1")->setItemIndex(kGraphicsRow);
    h.ClickTab(1);
    h.List("ListBox2")->setItemIndex(2);
    h.ClickTab(2);
    QCOMPARE(f.state().SnippetIndex, 2);
    QCOMPARE(h.Find<QLineEdit>("Subject1")->text(), QString("Palette fade").leftJustified(31));
    QCOMPARE(h.Find<QLineEdit>("Author1")->text(), QString("Ingrid").leftJustified(31));
    QCOMPARE(h.Find<QLineEdit>("Code1")->text(), QString("PB").leftJustified(23));
    QCOMPARE(h.Find<QLineEdit>("Lines1")->text(), QStringLiteral("8  (10 bytes)"));
    // The boxes show their fields from the first character, not scrolled to
    // the trailing blanks.
    for (const char* box : {"Author1", "Subject1", "Origin1", "Date1", "Code1", "Lines1"})
      QCOMPARE(h.Find<QLineEdit>(box)->cursorPosition(), 0);
    QCOMPARE(h.Bar("StatusBar3")->panelText(1), QStringLiteral("3 of 3"));
    QCOMPARE(h.Bar("StatusBar3")->panelText(2), QStringLiteral("GRAPHICS.ZUP"));
    const QStringList lines = CodeText(h).split(QLatin1Char('\n'));
    // The comment block and the body; the line end after the last line adds
    // no empty line to the view.
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.mid(5), QStringList({"PALETTE 1, 0", "END", "REM done"}));
    QVERIFY(h.dir.Read("zuptemp.$$$").ends_with("REM done\r\n"));
    for (const char* b : {"RunButton1", "ExtractButton1", "FindButton1", "PrintButton1"})
      QVERIFY2(h.Find<QToolButton>(b)->isEnabled(), b);
    QVERIFY(!h.Find<QToolButton>("PostitButton1")->isEnabled());
    QVERIFY(h.Action("Print1")->isEnabled());
    QCOMPARE(f.shownSnippet().ShownRecord, std::uint64_t(3));
    QCOMPARE(f.shownSnippet().ShownExtractName, fixture::Pad("FADE.BAS", 12));
    QCOMPARE(f.shownSnippet().ShownPacket, f.currentPacket());
    QVERIFY(h.dir.Exists("zuptemp.$$$"));
  }

  void aCorruptHeaderPositionIsReported() {
    FormHarness h;
    fixture::Snip bad;
    // Not a number, so the header cannot be located when the snippet is opened.
    bad.indexPos = "12X";
    fixture::WritePacket(h.dir, "BAD.ZUP", {bad});
    TForm1& f = h.OpenShown();
    // This has to precede the load. With Extras on, filling the list would read headers and meet
    // the bad position before the snippet is opened.
    h.Action("Extras1")->trigger();  // the load reads no header then
    h.List("ListBox1")->setItemIndex(1);
    h.ClickTab(1);
    // The list itself loads normally; the bad position matters only once the snippet is viewed.
    QCOMPARE(h.Items("ListBox2").size(), 1);
    h.ClickTab(2);
    QCOMPARE(h.prompter.messages().size(), 1);
    QCOMPARE(h.prompter.messages().first().icon, Prompter::Icon::Warning);
    QVERIFY(h.prompter.messages().first().text.startsWith(QStringLiteral(
        "The index file may be corrupt or invalid.\nPlease report all errors to: ")));
    QVERIFY(h.prompter.messages().first().text.endsWith(QStringLiteral("\nError in 3")));
    // The failed opening leaves the stage at 1 although tab 2 was clicked.
    QCOMPARE(f.state().LoadedStage, 1);
    QVERIFY(CodeText(h).isEmpty());
  }

  // The count fails quietly; the loader's warning names the missing index.
  void aMissingIndexIsReported() {
    FormHarness h;
    // Written directly and not with WritePacket, so no index file stands beside it.
    h.dir.Write("LOST.ZUP", "");
    TForm1& f = h.OpenShown();
    h.List("ListBox1")->setItemIndex(1);
    h.ClickTab(1);
    // Exactly one message: the snippet count, which also needs the index, must not add a second.
    QCOMPARE(h.prompter.messages().size(), 1);
    QCOMPARE(h.prompter.messages().first().icon, Prompter::Icon::Warning);
    const QString text = h.prompter.messages().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("An error has occurred which could be\n"
                                            "the result of an inaccessible file, or\n") +
                             h.Path(h.dir.At("LOST.idx")) +
                             QStringLiteral(" does not exist.\nPlease report errors to: ")),
             qPrintable(text));
    // The name is shown even though the load fails, and the count panel stays empty.
    QCOMPARE(h.Bar("StatusBar2")->panelText(0), QStringLiteral("LOST.ZUP"));
    QVERIFY(h.Bar("StatusBar2")->panelText(1).isEmpty());
    QCOMPARE(h.Items("ListBox2").size(), 0);
    // Unlike a snippet that fails to open, a packet that fails to load still moves the stage to 1.
    QCOMPARE(f.state().LoadedStage, 1);
  }

  // A double click or Enter opens the item even with Auto Select off, and
  // leaves Auto Select as the option says.
  void doubleClickAndEnterOpenTheItem_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
  }
  void doubleClickAndEnterOpenTheItem() {
    QFETCH(bool, enter);
    FormHarness h;
    WriteFolder(h);
    TForm1& f = h.OpenShown();
    // Switched off first, so that a plain tab change would load nothing and the opening must come
    // from the double click or Enter.
    h.Action("AutoSelect1")->trigger();
    QVERIFY(!f.state().AutoSelect);

    if (enter) {
      // The key acts on the chosen row, so one is set first; the double click names its row
      // itself.
      h.List("ListBox1")->setItemIndex(kMouseRow);
      QTest::keyClick(h.List("ListBox1"), Qt::Key_Return);
    } else {
      h.DoubleClick("ListBox1", kMouseRow);
    }
    QCOMPARE(h.Tabs()->currentIndex(), 1);
    QCOMPARE(h.Columns("ListBox2", 5, 18), QStringList({"Mouse position"}));
    // Checked after each of the two openings, so an option left switched on by the first is not
    // hidden by the second.
    QVERIFY(!f.state().AutoSelect);

    if (enter) {
      // Nothing chosen: Enter takes the first entry.
      QTest::keyClick(h.List("ListBox2"), Qt::Key_Return);
    } else {
      h.DoubleClick("ListBox2", 0);
    }
    QCOMPARE(h.Tabs()->currentIndex(), 2);
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: Mouse position")));
    QCOMPARE(f.state().LoadedStage, 2);
    QVERIFY(!f.state().AutoSelect);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void doubleClickOnFolders() {
    FormHarness h;
    WriteFolder(h);
    // Comes after WriteFolder, which creates SUB, and before the form opens.
    fixture::WritePacket(h.dir, "SUB/INNER.ZUP", ThreeSnippets());
    h.OpenShown();
    h.DoubleClick("ListBox1", kSubRow);
    QCOMPARE(QDir::currentPath(), h.Path(h.dir.At("SUB")));
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), h.Path(h.dir.At("SUB")));
    // A file name is padded to 13 columns, whereas the ".." row is just its two characters.
    QCOMPARE(h.Columns("ListBox1", 1, 13), QStringList({"..", "INNER.ZUP    "}));
    // Opening a folder changes the list's content but not the tab.
    QCOMPARE(h.Tabs()->currentIndex(), 0);
    h.DoubleClick("ListBox1", 0);  // ".."
    QCOMPARE(QDir::currentPath(), h.Path(h.dir.path()));
    // Back in the first folder: "..", SUB, the bundle and the two packets.
    QCOMPARE(h.Items("ListBox1").size(), 5);
  }

  void commandLineOpensAPacket() {
    FormHarness h;
    WriteFolder(h);
    // The lower-cased path contains ".zup"; the path is kept as given.
    const QString arg = h.Path(h.dir.At("GRAPHICS.ZUP"));
    TForm1& f = h.OpenShown({arg});
    // The form starts on Select Snippet without a click, with the list already filled.
    QCOMPARE(h.Tabs()->currentIndex(), 1);
    QCOMPARE(FormHarness::Path(f.currentPacket()), arg);
    QCOMPARE(h.Columns("ListBox2", 1, 4), QStringList({"0001", "0002", "0003"}));
    QCOMPARE(h.Bar("StatusBar2")->panelText(0), QStringLiteral("GRAPHICS.ZUP"));
    QCOMPARE(h.Bar("StatusBar2")->panelText(1), QStringLiteral("3 Snippets"));
    QVERIFY(!h.List("ListBox2")->isHidden());
    QCOMPARE(f.state().LoadedStage, 1);
    QVERIFY(f.state().AutoSelect);
    // The next change to "View Code" shows the first snippet.
    h.ClickTab(2);
    // No row was chosen, so the first snippet is taken.
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: Bouncing ball")));
    QCOMPARE(h.Bar("StatusBar3")->panelText(1), QStringLiteral("1 of 3"));
  }

  void commandLineOpensOnlyPackets_data() {
    QTest::addColumn<QString>("argument");
    QTest::newRow("a bundle, left to its installation") << "NEW.CDE";
    // This file does not exist in the folder, and still no message may appear.
    QTest::newRow("any other file") << "NOTES.TXT";
  }
  void commandLineOpensOnlyPackets() {
    QFETCH(QString, argument);
    FormHarness h;
    WriteFolder(h);
    TForm1& f = h.OpenShown({argument});
    QCOMPARE(h.Tabs()->currentIndex(), 0);
    // An argument that is no packet leaves the form in its start state: first tab, no packet,
    // stage 0.
    QVERIFY(f.currentPacket().empty());
    QCOMPARE(f.state().LoadedStage, 0);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void searchHitsOpenTheirOwnPackets() {
    FormHarness h;
    const fixture::Packet graphics = fixture::WritePacket(h.dir, "GRAPHICS.ZUP", ThreeSnippets());
    fixture::Snip one;
    one.subject = "Mouse position";
    const fixture::Packet mouse = fixture::WritePacket(h.dir, "MOUSE.ZUP", {one});
    const std::size_t entry = static_cast<std::size_t>(index_entry::kSize);
    h.dir.Write("searched", fixture::Hit("GRAPHICS.ZUP", graphics.idx.substr(entry, entry)) +
                                fixture::Hit("MOUSE.ZUP", mouse.idx.substr(0, entry)));
    TForm1& f = h.OpenShown();
    h.ShowSearchHits();
    QCOMPARE(h.Columns("ListBox2", 74, 85),
             QStringList({"GRAPHICS.ZUP", QString("MOUSE.ZUP").leftJustified(12)}));
    f.ListBox2DblClick();
    QVERIFY(CodeText(h).contains(QStringLiteral("Packet: GRAPHICS.ZUP")));
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: Starfield")));
    QCOMPARE(f.shownSnippet().ShownPacket, std::string("GRAPHICS.ZUP"));
    QCOMPARE(f.currentPacket(), std::string(kSearchSource));
    QVERIFY(!h.Action("EditHeader1")->isEnabled());

    h.ClickTab(1);
    h.List("ListBox2")->setItemIndex(1);
    f.ListBox2DblClick();
    QVERIFY(CodeText(h).contains(QStringLiteral("Packet: MOUSE.ZUP")));
    QCOMPARE(h.Bar("StatusBar3")->panelText(2), QStringLiteral("MOUSE.ZUP"));
    QCOMPARE(f.shownSnippet().ShownPacket, std::string("MOUSE.ZUP"));
    QCOMPARE(f.currentPacket(), std::string(kSearchSource));
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void settingTheTabFromCodeRunsNoTabChange() {
    FormHarness h;
    WriteFolder(h);
    TForm1& f = h.OpenShown();
    // With Auto Select on and a packet chosen, a click on tab 1 would load it, so an untouched
    // form below shows that TabChange did not run.
    h.List("ListBox1")->setItemIndex(kGraphicsRow);
    h.Tabs()->SelectTab(1);
    QCOMPARE(f.state().LoadedStage, 0);
    // The tab bar has moved, but the views were not switched with it.
    QVERIFY(h.List("ListBox2")->isHidden());
  }
};

QTEST_MAIN(TestTabChange)
#include "tst_tab_change.moc"
