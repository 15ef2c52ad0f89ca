// The snippet list operations of the window: the sorts and dialect filters
// from the column buttons and the sort menu, new snippets only and back to
// all, the choice re-applied on a load, the navigation buttons of the code
// tab, and Find Snippet.
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include "core/files.h"
#include "core/records.h"
#include "tests/ui/form_harness.h"
#include "ui/dialogs/find_snippet_dialog.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/item_list_model.h"

using namespace zup;
using namespace zup::test;

namespace {

// The bodies are numbered from 1, so a count of 3 gives "REM 1", "REM 2", "REM 3"; a count of 0
// gives no lines.
std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("REM " + std::to_string(i));
  return lines;
}

// Builds one snippet for a packet. The body is made from the count alone, so the count is what the
// Lines sort is tested on; the default blank mark leaves the snippet neither new nor special.
fixture::Snip Snip(const char* subject, const char* author, int lines, const char* code,
                   char mark = ' ') {
  fixture::Snip s;
  s.subject = subject;
  s.author = author;
  s.code = code;
  s.mark = mark;
  s.lines = NumberedLines(lines);
  return s;
}

// Records 1 to 5 of SORT.ZUP: subjects, authors, line counts and dialects
// chosen so that every sort and filter gives its own order.
std::vector<fixture::Snip> FiveSnippets() {
  // The flag digits stand for QB, QBasic and PB in that order. "QBasic" sets the QB flag as well,
  // so record 3 passes both filters, while record 4 passes PB alone. The order here is the index
  // order: changing it changes the expected record numbers in nearly all the tests below.
  return {
      Snip("beta", "Zed", 12, "QB PB"),                       // flags 101
      Snip("Alpha", "Amy", 7, "QB", static_cast<char>(251)),  // 100, new
      Snip("alpha2", "Zed", 100, "QBasic"),                   // 110
      Snip("Gamma", "amy", 7, "PB", static_cast<char>(175)),  // 001, special
      Snip("Delta", "Bob", 3, "QBasic PB"),                   // 111
  };
}

// Opens SORT.ZUP from the command line: all five in index order.
TForm1& OpenSorts(FormHarness& h) {
  // The packet has to be on disk before the window opens, since its path is handed over as a start
  // argument. The returned form belongs to the harness and must not be used after it.
  fixture::WritePacket(h.dir, "SORT.ZUP", FiveSnippets());
  return h.OpenShown({h.Path(h.dir.At("SORT.ZUP"))});
}

// The record numbers (columns 86-89) of the list, in list order.
QStringList Records(const FormHarness& h) {
  // A record number stays with its entry through sorts and filters, which makes it the means of
  // telling the entries apart. The padding is trimmed, so expected lists can say "2".
  QStringList out;
  for (const QString& c : h.Columns("ListBox2", 86, 89)) out << c.trimmed();
  return out;
}

// The display numbers a list of this length must show, four digits with leading zeros: a count of
// 2 gives "0001" and "0002".
QStringList Numbers(int count) {
  QStringList out;
  for (int i = 1; i <= count; ++i) out << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
  return out;
}

QString CodeText(const FormHarness& h) {
  return h.Find<QPlainTextEdit>("RichEdit1")->toPlainText();
}

// The menu actions of which one is the current choice. Besides the lookup below, the test without
// an open packet triggers them all.
const char* const kChoices[] = {"Index1",          "Subject2",    "Contributor1",   "Lines2",
                                "QuickBASICCode1", "QBasicCode1", "PowerBASICCode1"};

// Goes through kChoices in order and returns the first checked action, or an empty string if none
// is checked, which matches no expected name.
QString CheckedChoice(const FormHarness& h) {
  for (const char* c : kChoices)
    if (h.Action(c)->isChecked()) return QLatin1String(c);
  return {};
}

}  // namespace

class TestListOps : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function and every data row, so settings saved by one row
  // cannot reach the next.
  void init() { ClearSettings(); }

  // Each row starts from the whole packet in index order and runs the
  // operations in turn, by column button or by menu item.
  void sortsAndFilters_data() {
    // An operation whose name ends in "Button1" is a column button; the others are menu actions.
    // "checked" is the menu action that must be checked at the end, whichever way the operation
    // was started.
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("checked");
    // Ignoring case gives Alpha, alpha2, beta, Delta, Gamma. A comparison by character code would
    // put the capitals first: 2, 5, 4, 3, 1.
    QTest::newRow("Subject button: case is ignored")
        << QStringList{"SubjectButton1"} << QStringList{"2", "3", "1", "5", "4"} << "Subject2";
    QTest::newRow("Subject menu item")
        << QStringList{"Subject2"} << QStringList{"2", "3", "1", "5", "4"} << "Subject2";
    // "Amy" and "amy" count as one author, so Alpha and Gamma come first, then Bob's Delta, then
    // Zed's alpha2 before beta.
    QTest::newRow("Contributor: authors together, by subject within")
        << QStringList{"AuthorButton1"} << QStringList{"2", "4", "5", "3", "1"} << "Contributor1";
    QTest::newRow("Contributor menu item")
        << QStringList{"Contributor1"} << QStringList{"2", "4", "5", "3", "1"} << "Contributor1";
    // The counts in order are 3, 7, 7, 12, 100. Compared as left-aligned text, "100" and "12"
    // would come before "3". The two sevens fall to the subject: Alpha, then Gamma.
    QTest::newRow("Lines: counts right-aligned, equal counts by subject")
        << QStringList{"LinesButton1"} << QStringList{"5", "2", "4", "1", "3"} << "Lines2";
    QTest::newRow("Lines menu item")
        << QStringList{"Lines2"} << QStringList{"5", "2", "4", "1", "3"} << "Lines2";
    QTest::newRow("QB filter keeps the order")
        << QStringList{"QBCodeButton1"} << QStringList{"1", "2", "3", "5"} << "QuickBASICCode1";
    QTest::newRow("QBasic filter")
        << QStringList{"QBasicCode1"} << QStringList{"3", "5"} << "QBasicCode1";
    QTest::newRow("PB filter") << QStringList{"PBCodeButton1"} << QStringList{"1", "4", "5"}
                               << "PowerBASICCode1";
    // The second filter works on what the first one left: QB keeps 1, 2, 3 and 5, and PB then
    // keeps 1 and 5. Record 4 has the PB flag but is already gone. Only the last choice stays
    // checked.
    QTest::newRow("QB then PB leaves both flags")
        << QStringList{"QuickBASICCode1", "PowerBASICCode1"} << QStringList{"1", "5"}
        << "PowerBASICCode1";
    QTest::newRow("a filter narrows a sorted list in its order")
        << QStringList{"Subject2", "QBasCodeButton1"} << QStringList{"3", "5"} << "QBasicCode1";
    // PB leaves records 1, 4 and 5 with 12, 7 and 3 lines, so sorting by lines turns them round.
    QTest::newRow("a sort orders a filtered list")
        << QStringList{"PBCodeButton1", "LinesButton1"} << QStringList{"5", "4", "1"} << "Lines2";
    // The filters have dropped records 2, 3 and 4 from the list, so getting them back takes a
    // reload and not just another sort.
    QTest::newRow("Index reloads the whole packet after filters")
        << QStringList{"QuickBASICCode1", "PowerBASICCode1", "IndexButton1"}
        << QStringList{"1", "2", "3", "4", "5"} << "Index1";
    QTest::newRow("Index menu item after a sort")
        << QStringList{"Lines2", "Index1"} << QStringList{"1", "2", "3", "4", "5"} << "Index1";
  }
  void sortsAndFilters() {
    QFETCH(QStringList, operations);
    QFETCH(QStringList, records);
    QFETCH(QString, checked);
    FormHarness h;
    OpenSorts(h);
    // Taken while the list is in index order, so record n is at position n - 1; the comparison at
    // the end relies on that.
    const QStringList before = h.Items("ListBox2");
    for (const QString& op : operations) {
      // An item is chosen before every operation, as otherwise the check for -1 below would prove
      // nothing. Row 1 exists each time because no step in the table leaves fewer than two
      // entries.
      h.List("ListBox2")->setItemIndex(1);
      if (op.endsWith(QLatin1String("Button1"))) {
        h.Find<FlatButton>(op.toLatin1().constData())->click();
      } else {
        h.Action(op.toLatin1().constData())->trigger();
      }
      // The two Index operations reload the packet, and this test makes no demand on the chosen
      // item after them.
      if (op != QLatin1String("IndexButton1") && op != QLatin1String("Index1"))
        QCOMPARE(h.List("ListBox2")->itemIndex(), -1);  // no item chosen afterwards
    }
    QCOMPARE(Records(h), records);
    // Display numbers are given afresh from 1 after sorting or filtering, unlike the record
    // numbers, which move with their entries.
    QCOMPARE(h.Columns("ListBox2", 1, 4), Numbers(int(records.size())));
    // Everything after the display number is the entry as loaded.
    for (const QString& item : h.Items("ListBox2")) {
      // mid() counts from 0, so position 85 is column 86, where the record number starts.
      const int record = item.mid(85, 4).trimmed().toInt();
      // Dropping the first four characters leaves out the display number, the only part allowed to
      // change. After the subject sort, for example, the first item is record 2 and is compared
      // with before.at(1).
      QCOMPARE(item.mid(4), before.at(record - 1).mid(4));
    }
    QCOMPARE(CheckedChoice(h), checked);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  // The picture is held beside the entry's text in the model, so a sort that moved only the texts
  // would leave the pictures on the wrong rows.
  void sortingKeepsThePictures() {
    FormHarness h;
    OpenSorts(h);
    h.Action("Subject2")->trigger();
    const QAbstractItemModel* m = h.List("ListBox2")->model();
    QList<int> pictures;
    for (int i = 0; i < m->rowCount(); ++i)
      pictures << m->index(i, 0).data(ItemListModel::PictureRole).toInt();
    // Alpha (new), alpha2, beta, Delta, Gamma (special).
    QCOMPARE(pictures, QList<int>({int(Picture::New), int(Picture::None), int(Picture::None),
                                   int(Picture::None), int(Picture::Special)}));
  }

  void theSortButtonOpensTheSortMenu() {
    FormHarness h;
    TForm1& f = OpenSorts(h);
    auto* menu = h.Find<QMenu>("PopupMenu2");
    h.Find<QToolButton>("SortButton1")->click();
    // The macro keeps processing events while it waits, which gives the menu time to appear.
    QTRY_VERIFY(menu->isVisible());
    // A popup menu is a window of its own, so its position is in screen coordinates, as is the
    // frame's corner. The offset is counted from the outer frame and so includes the title bar.
    QCOMPARE(menu->pos(), f.frameGeometry().topLeft() + QPoint(50, 95));
    menu->close();
  }

  void newOnlyAndBackToAll() {
    FormHarness h;
    OpenSorts(h);
    auto* newButton = h.Find<QToolButton>("NewfilesButton1");
    auto* allButton = h.Find<QToolButton>("NewfilesButton2");
    QAction* new1 = h.Action("New1");
    // Sorting first makes the later steps tell more: a return to plain index order would show that
    // the choice had been lost in the reload.
    h.Action("Subject2")->trigger();

    newButton->click();
    QCOMPARE(Records(h), QStringList({"2", "4"}));  // the new and the special one
    QCOMPARE(h.Columns("ListBox2", 1, 4), Numbers(2));
    QVERIFY(new1->isChecked());
    // isHidden() asks for the button's own state. isVisible() would also be false whenever the tab
    // holding the button is not in front.
    QVERIFY(newButton->isHidden());
    QVERIFY(!allButton->isHidden());

    // All again: reloaded, and the checked sort re-applied.
    allButton->click();
    QCOMPARE(Records(h), QStringList({"2", "3", "1", "5", "4"}));
    QCOMPARE(h.Columns("ListBox2", 1, 4), Numbers(5));
    QVERIFY(!new1->isChecked());
    QVERIFY(!newButton->isHidden());
    QVERIFY(newButton->isEnabled());
    QVERIFY(allButton->isHidden());

    // "&New" toggles between the two.
    new1->trigger();
    // The menu item takes the same two ways as the buttons: the first trigger narrows the list,
    // the second reloads it and sorts it by subject again.
    QCOMPARE(Records(h), QStringList({"2", "4"}));
    QVERIFY(new1->isChecked());
    new1->trigger();
    QCOMPARE(Records(h), QStringList({"2", "3", "1", "5", "4"}));
    QVERIFY(!new1->isChecked());
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void newOnlyOfAPacketWithoutMarksEmptiesTheList() {
    FormHarness h;
    // Neither snippet is given a mark, so showing only new ones leaves nothing. Subject "a" is
    // record 2, hence the order 2, 1 once everything is back.
    fixture::WritePacket(h.dir, "PLAIN.ZUP", {Snip("b", "x", 2, "QB"), Snip("a", "y", 1, "QB")});
    h.OpenShown({h.Path(h.dir.At("PLAIN.ZUP"))});
    h.Action("Subject2")->trigger();
    h.Find<QToolButton>("NewfilesButton1")->click();
    QVERIFY(h.Items("ListBox2").isEmpty());
    h.Find<QToolButton>("NewfilesButton2")->click();
    QCOMPARE(Records(h), QStringList({"2", "1"}));
  }

  void newOnlyOfSearchHitsEmptiesTheList() {
    FormHarness h;
    const fixture::Packet p = fixture::WritePacket(h.dir, "SORT.ZUP", FiveSnippets());
    const std::size_t entry = static_cast<std::size_t>(index_entry::kSize);
    // Hits carry no mark, even of a snippet marked new in its packet.
    h.dir.Write("searched", fixture::Hit("SORT.ZUP", p.idx.substr(entry, entry)));
    TForm1& f = h.OpenShown();
    h.ShowSearchHits();
    f.ListBox2DblClick();
    h.ClickTab(1);
    QCOMPARE(h.Items("ListBox2").size(), 1);
    h.Find<QToolButton>("NewfilesButton1")->click();
    QVERIFY(h.Items("ListBox2").isEmpty());
    // Back to all reloads the hits.
    h.Find<QToolButton>("NewfilesButton2")->click();
    QCOMPARE(h.Columns("ListBox2", 74, 85), QStringList({"SORT.ZUP    "}));
    QCOMPARE(f.currentPacket(), std::string(kSearchSource));
  }

  // The choice checked in the sort menu is applied again to every packet
  // loaded from the packet list.
  void theChoiceIsReappliedOnALoad_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("newOnly");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("Index: index order")
        << "Index1" << false << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("Subject") << "Subject2" << false << QStringList{"2", "3", "1", "5", "4"};
    QTest::newRow("Contributor") << "Contributor1" << false << QStringList{"2", "4", "5", "3", "1"};
    QTest::newRow("Lines") << "Lines2" << false << QStringList{"5", "2", "4", "1", "3"};
    QTest::newRow("QB Code") << "QuickBASICCode1" << false << QStringList{"1", "2", "3", "5"};
    QTest::newRow("QBasic Code") << "QBasicCode1" << false << QStringList{"3", "5"};
    QTest::newRow("PB Code") << "PowerBASICCode1" << false << QStringList{"1", "4", "5"};
    QTest::newRow("New checked too: the marked ones, sorted")
        << "Contributor1" << true << QStringList{"2", "4"};
  }
  // The choice is made on the packet opened at the start; then the same packet is loaded again
  // from the packet list. Order and numbering after that load must come from the checked actions.
  void theChoiceIsReappliedOnALoad() {
    QFETCH(QString, choice);
    QFETCH(bool, newOnly);
    QFETCH(QStringList, records);
    FormHarness h;
    OpenSorts(h);
    h.Action(choice.toLatin1().constData())->trigger();
    if (newOnly) h.Action("New1")->trigger();
    h.ClickTab(0);
    h.List("ListBox1")->setItemIndex(1);  // SORT.ZUP, after ".."
    h.ClickTab(1);
    QCOMPARE(Records(h), records);
    QCOMPARE(h.Columns("ListBox2", 1, 4), Numbers(int(records.size())));
    QCOMPARE(CheckedChoice(h), choice);
  }

  void listOperationsDoNothingBeforeAPacketIsOpened() {
    FormHarness h;
    // The packet lies in the folder but is not opened, so the operations meet a window with no
    // current packet.
    fixture::WritePacket(h.dir, "SORT.ZUP", FiveSnippets());
    TForm1& f = h.OpenShown();
    for (const char* a : kChoices) h.Action(a)->trigger();
    for (const char* b : {"IndexButton1", "SubjectButton1", "AuthorButton1", "LinesButton1",
                          "QBCodeButton1", "QBasCodeButton1", "PBCodeButton1"})
      h.Find<FlatButton>(b)->click();
    h.Action("New1")->trigger();
    // Both handlers are called directly, so the case is covered whatever state the two buttons are
    // in.
    f.snippetPane().ShowNewClick();
    f.snippetPane().ShowAllClick();
    // Triggering an action must not leave it checked when there is nothing to sort, so the choice
    // is still Index after all seven.
    QCOMPARE(CheckedChoice(h), QStringLiteral("Index1"));
    QVERIFY(!h.Action("New1")->isChecked());
    QVERIFY(h.Items("ListBox2").isEmpty());
    QVERIFY(f.currentPacket().empty());
    QCOMPARE(f.state().LoadedStage, 0);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  // Each row shows an entry from the list, then presses the buttons.
  void navigation_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("target");
    QTest::newRow("First") << 3 << QStringList{"FirstButton3"} << 0;
    QTest::newRow("Last") << 1 << QStringList{"LastButton2"} << 4;
    QTest::newRow("Next") << 1 << QStringList{"RightButton1"} << 2;
    QTest::newRow("Previous") << 3 << QStringList{"LeftButton1"} << 2;
    QTest::newRow("Next on the last wraps to the first") << 4 << QStringList{"RightButton1"} << 0;
    QTest::newRow("Previous on the first wraps to the last")
        << 0 << QStringList{"LeftButton1"} << 4;
    QTest::newRow("steps add up") << 0
                                  << QStringList{"RightButton1", "RightButton1", "LeftButton1",
                                                 "RightButton1"}
                                  << 2;
  }
  void navigation() {
    QFETCH(int, shown);
    QFETCH(QStringList, buttons);
    QFETCH(int, target);
    FormHarness h;
    TForm1& f = OpenSorts(h);
    h.DoubleClick("ListBox2", shown);
    QCOMPARE(f.state().SnippetIndex, shown);
    for (const QString& b : buttons) h.Find<QToolButton>(b.toLatin1().constData())->click();
    QCOMPARE(f.state().SnippetIndex, target);
    QCOMPARE(h.List("ListBox2")->itemIndex(), target);
    QCOMPARE(h.Bar("StatusBar3")->panelText(1), QStringLiteral("%1 of 5").arg(target + 1));
    const QString subject = QString::fromStdString(FiveSnippets()[std::size_t(target)].subject);
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: ") + subject + QLatin1Char(' ')));
    QCOMPARE(f.shownSnippet().ShownRecord, std::uint64_t(target + 1));
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void navigationOnOneEntryAndOnNone() {
    FormHarness h;
    fixture::WritePacket(h.dir, "ONE.ZUP", {Snip("Lonely", "Ann", 2, "QB")});
    TForm1& f = h.OpenShown({h.Path(h.dir.At("ONE.ZUP"))});
    h.ClickTab(2);
    for (const char* b : {"RightButton1", "LeftButton1", "LastButton2", "FirstButton3"}) {
      // With one entry every button leads back to position 0. Clearing the view first shows that
      // the snippet is really written again and is not simply still there.
      h.Find<QPlainTextEdit>("RichEdit1")->clear();
      h.Find<QToolButton>(b)->click();
      QVERIFY2(CodeText(h).contains(QStringLiteral("' Subject: Lonely")), b);
      QCOMPARE(h.Bar("StatusBar3")->panelText(1), QStringLiteral("1 of 1"));
      QCOMPARE(f.state().SnippetIndex, 0);
    }
    // An empty list: nothing happens.
    h.ClickTab(1);
    // The only snippet is marked QB alone, so the QBasic filter empties the list while the code
    // tab still shows the snippet.
    h.Action("QBasicCode1")->trigger();
    QVERIFY(h.Items("ListBox2").isEmpty());
    h.ClickTab(2);
    const QString before = CodeText(h);
    h.Find<QToolButton>("RightButton1")->click();
    QCOMPARE(CodeText(h), before);
    QCOMPARE(f.state().SnippetIndex, 0);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void navigationAfterTheListShrank() {
    FormHarness h;
    TForm1& f = OpenSorts(h);
    // The last of five entries is shown, then the filter leaves two, so SnippetIndex still says 4
    // when the code tab comes back. Only the bounds are checked, not which entry the step lands
    // on.
    h.DoubleClick("ListBox2", 4);
    h.ClickTab(1);
    h.Action("QBasicCode1")->trigger();  // records 3 and 5 left
    h.ClickTab(2);
    // The old position lies past the end; Next and Previous stay in the list.
    h.Find<QToolButton>("RightButton1")->click();
    QVERIFY(f.state().SnippetIndex >= 0 && f.state().SnippetIndex < 2);
    h.Find<QToolButton>("LeftButton1")->click();
    QVERIFY(f.state().SnippetIndex >= 0 && f.state().SnippetIndex < 2);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  // The step has moved the choice and SnippetIndex when the warning comes;
  // the view keeps the snippet shown before.
  void aCorruptPositionStopsTheStep() {
    FormHarness h;
    std::vector<fixture::Snip> snips = FiveSnippets();
    // Record 2 gets a position that is not a number. The other four entries stay sound, so the
    // steps before and after it can be checked.
    snips[1].indexPos = "9Z";
    fixture::WritePacket(h.dir, "SORT.ZUP", snips);
    TForm1& f = h.OpenShown();
    // This has to come before the packet is chosen, or the bad position could already be met
    // during the load and the single warning expected below would not belong to the step.
    h.Action("Extras1")->trigger();  // no header is read while loading
    h.List("ListBox1")->setItemIndex(1);
    h.ClickTab(1);
    QCOMPARE(h.Items("ListBox2").size(), 5);
    h.DoubleClick("ListBox2", 0);
    h.Find<QToolButton>("RightButton1")->click();
    QCOMPARE(h.prompter.messages().size(), 1);
    QCOMPARE(h.prompter.messages().first().icon, Prompter::Icon::Warning);
    QVERIFY(h.prompter.messages().first().text.startsWith(QStringLiteral(
        "The index file may be corrupt or invalid.\nPlease report all errors to: ")));
    QVERIFY(h.prompter.messages().first().text.endsWith(QStringLiteral("\nError in 2")));
    // The list and SnippetIndex have moved on to record 2, while the text and the status bar stay
    // with beta. The two disagree on purpose until the next successful step.
    QCOMPARE(h.List("ListBox2")->itemIndex(), 1);
    QCOMPARE(f.state().SnippetIndex, 1);
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: beta")));
    QCOMPARE(h.Bar("StatusBar3")->panelText(1), QStringLiteral("1 of 5"));
    // The next step goes on from there.
    h.Find<QToolButton>("RightButton1")->click();
    // Had the failed step been taken back, this press would run into record 2 again; instead it
    // goes from position 1 to 2.
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: alpha2")));
    QCOMPARE(h.Bar("StatusBar3")->panelText(1), QStringLiteral("3 of 5"));
  }

  void searchHitsAreNavigatedAcrossPackets() {
    FormHarness h;
    const fixture::Packet graphics = fixture::WritePacket(h.dir, "GRAPHICS.ZUP", ThreeSnippets());
    const fixture::Packet sorts = fixture::WritePacket(h.dir, "SORT.ZUP", FiveSnippets());
    const std::size_t entry = static_cast<std::size_t>(index_entry::kSize);
    h.dir.Write("searched", fixture::Hit("GRAPHICS.ZUP", graphics.idx.substr(2 * entry, entry)) +
                                fixture::Hit("SORT.ZUP", sorts.idx.substr(4 * entry, entry)));
    TForm1& f = h.OpenShown();
    h.ShowSearchHits();
    f.ListBox2DblClick();
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: Palette fade")));

    h.Find<QToolButton>("RightButton1")->click();
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: Delta")));
    QVERIFY(CodeText(h).contains(QStringLiteral("Packet: SORT.ZUP")));
    QCOMPARE(h.Bar("StatusBar3")->panelText(1), QStringLiteral("2 of 2"));
    QCOMPARE(h.Bar("StatusBar3")->panelText(2), QStringLiteral("SORT.ZUP"));
    QCOMPARE(f.shownSnippet().ShownPacket, std::string("SORT.ZUP"));
    QCOMPARE(f.currentPacket(), std::string(kSearchSource));

    h.Find<QToolButton>("RightButton1")->click();  // wraps to the other packet
    QVERIFY(CodeText(h).contains(QStringLiteral("' Subject: Palette fade")));
    QCOMPARE(h.Bar("StatusBar3")->panelText(2), QStringLiteral("GRAPHICS.ZUP"));
    QCOMPARE(f.shownSnippet().ShownPacket, std::string("GRAPHICS.ZUP"));
    QCOMPARE(f.currentPacket(), std::string(kSearchSource));
    QVERIFY(h.prompter.messages().isEmpty());
  }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestListOps)
#include "tst_list_ops.moc"
