// Group search and extraction driven through the main window: the dialog
// from its button and from Edit > "&Find...", the hits as the snippet list,
// their packet names shown whole under headers that follow the rows
// sideways, "No Matches found.", a file error, and the view saved from its
// button.
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "tests/ui/find_child.h"
#include "tests/ui/form_harness.h"
#include "ui/common/list_columns.h"
#include "ui/widgets/flat_button.h"

class GroupSearchTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { zup::test::ClearSettings(); }
  void hitsFillTheSnippetListOfSearched();
  void packetNamesOfHitsShowWhole_data();
  void packetNamesOfHitsShowWhole();
  void headersFollowTheRowsSideways();
  void aPacketsOwnListKeepsTheDesign();
  void noHitAndBlankQueriesLeaveTheTabs();
  void aFileErrorEndsTheRunWithAMessage();
  void theCodeViewIsExtractedFromItsButton();
};

using zup::test::Child;
using zup::test::FormHarness;

namespace {

// Types the texts into the dialog and presses "Search".
zup::test::ScriptedPrompter::DialogScript Search(QString subject, QString code = {},
                                                 QString scope = {}) {
  // The texts are captured by value, since the script runs only when the button is clicked, after
  // this function has returned.
  return [=](QDialog& d) {
    Child<QLineEdit>(d, "Edit1")->setText(subject);
    Child<QLineEdit>(d, "Edit4")->setText(code);
    // Without a scope the combo box keeps the entry the dialog itself selected.
    if (!scope.isEmpty()) {
      auto* combo = Child<QComboBox>(d, "ComboBox1");
      combo->setCurrentIndex(combo->findText(scope));
    }
    return int(QDialog::Accepted);
  };
}

// The packets differ only in the subject of their first snippet, so a search for "ball" has one
// hit in each: "Bouncing ball" in MOUSE.ZUP and "Ball of string" in MORE.ZUP.
void WriteTwoPackets(const fixture::TempDir& dir) {
  fixture::WritePacket(dir, "MOUSE.ZUP", zup::test::ThreeSnippets());
  std::vector<fixture::Snip> more = zup::test::ThreeSnippets();
  more[0].subject = "Ball of string";
  fixture::WritePacket(dir, "MORE.ZUP", more);
}

// Three packets with 8.3 names of wide and narrow letters, one hit each.
const char* const kWidePackets[] = {"WWWWWWWW.ZUP", "GIFS.ZUP", "MMMMMMMM.ZUP"};

void WriteWidePackets(const fixture::TempDir& dir) {
  for (const char* name : kWidePackets) {
    fixture::Snip s;
    s.subject = "Bouncing ball";
    fixture::WritePacket(dir, name, {s});
  }
}

// The window at its designed size, the hits of "ball" in its snippet list.
void SearchWidePackets(FormHarness& h, int windowWidth) {
  WriteWidePackets(h.dir);
  zup::TForm1& form = h.OpenShown();
  form.resize(windowWidth, 450);
  if (!QTest::qWaitFor([&] { return form.width() == windowWidth; })) qFatal("not resized");
  h.prompter.AddDialog(Search(QStringLiteral("ball")));
  QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);
  if (h.Tabs()->currentIndex() != 1) qFatal("the search listed nothing");
  QCoreApplication::processEvents();
}

// The left edge of a header button and of the rows' drawing, in the list's
// coordinates.
int LeftInList(const QWidget* w, const zup::ItemListView* list) {
  return w->mapTo(list->window(), QPoint()).x() - list->mapTo(list->window(), QPoint()).x();
}
int RowsLeftInList(const zup::ItemListView* list) {
  return LeftInList(list->viewport(), list) + list->visualRect(list->model()->index(0, 0)).left();
}

}  // namespace

void GroupSearchTest::hitsFillTheSnippetListOfSearched() {
  FormHarness h;
  WriteTwoPackets(h.dir);
  zup::TForm1& form = h.OpenShown();
  // The blanks at the ends are deliberate: both texts must be trimmed before they are matched, and
  // the second dialog below checks that "ball" was stored without them.
  h.prompter.AddDialog(Search(QStringLiteral("ball  "), QStringLiteral("QB ")));
  QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);

  QCOMPARE(h.prompter.dialogsRun(), QStringList{"TGroupSearchDlg"});
  QVERIFY(h.prompter.messages().isEmpty());
  QCOMPARE(form.currentPacket(), std::string("searched"));
  QCOMPARE(h.Tabs()->currentIndex(), 1);
  QCOMPARE(form.state().LoadedStage, 1);
  QVERIFY(h.List("ListBox2")->isVisible());
  QVERIFY(!h.List("ListBox1")->isVisible());
  QVERIFY(h.Find<QWidget>("Panel2")->isVisible());
  QVERIFY(!h.Find<QWidget>("Panel1")->isVisible());
  for (const char* b : {"IndexButton1", "SubjectButton1", "AuthorButton1", "LinesButton1",
                        "OptionsButton1", "QBCodeButton1", "QBasCodeButton1", "PBCodeButton1"})
    QVERIFY2(h.Find<QWidget>(b)->isVisible(), b);
  QCOMPARE(h.Bar("StatusBar2")->panelText(0), QStringLiteral("SEARCHED"));
  QCOMPARE(h.Bar("StatusBar2")->panelText(1), QStringLiteral("2 Snippets"));
  // Packets in the folder's order, each hit naming its own.
  QCOMPARE(h.Columns("ListBox2", 5, 35),
           (QStringList{zup::test::FormHarness::Path(fixture::Pad("Ball of string", 31)),
                        zup::test::FormHarness::Path(fixture::Pad("Bouncing ball", 31))}));
  // Column ranges include both ends: 74 to 85 is 12 characters, so "MORE.ZUP" is followed by four
  // blanks. In the same way 5 to 35 above holds a subject padded to 31.
  QCOMPARE(h.Columns("ListBox2", 74, 85), (QStringList{"MORE.ZUP    ", "MOUSE.ZUP   "}));
  // Each hit takes 89 bytes in the file, so two hits make 178.
  QCOMPARE(h.dir.Read(form.homeDir() + "searched").size(), 2u * 89);

  // The dialog kept its texts, trimmed; Edit > Find... on the packet list
  // opens it again, scoped to one packet this time.
  h.ClickTab(0);
  // If the box does not hold "ball" the script rejects the dialog. No second search runs then, and
  // the check for a single hit below fails.
  h.prompter.AddDialog([&](QDialog& d) {
    if (Child<QLineEdit>(d, "Edit1")->text() != QStringLiteral("ball"))
      return int(QDialog::Rejected);
    Child<QLineEdit>(d, "Edit4")->clear();
    auto* combo = Child<QComboBox>(d, "ComboBox1");
    combo->setCurrentIndex(combo->findText(QStringLiteral("MOUSE.ZUP")));
    return int(QDialog::Accepted);
  });
  h.Action("Find1")->trigger();
  QCOMPARE(h.prompter.dialogsRun().size(), 2);
  // The second run replaces the first list; its one hit is not added to the two from before.
  QCOMPARE(h.Columns("ListBox2", 74, 85), QStringList{"MOUSE.ZUP   "});
  QCOMPARE(h.Bar("StatusBar2")->panelText(1), QStringLiteral("1 Snippets"));
}

void GroupSearchTest::packetNamesOfHitsShowWhole_data() {
  QTest::addColumn<int>("windowWidth");
  QTest::addColumn<int>("pointSize");  // 0: the design's font
  QTest::addColumn<bool>("scrolls");
  QTest::newRow("the designed 580") << 580 << 0 << true;
  QTest::newRow("a wide 900") << 900 << 0 << false;
  QTest::newRow("700 and a font of 20 pt chosen after the search") << 700 << 20 << true;
}

void GroupSearchTest::packetNamesOfHitsShowWhole() {
  QFETCH(int, windowWidth);
  QFETCH(int, pointSize);
  QFETCH(bool, scrolls);
  FormHarness h;
  SearchWidePackets(h, windowWidth);
  if (pointSize > 0) h.form->snippetPane().SetListFont(QFont(QStringLiteral("Arial"), pointSize));
  QCoreApplication::processEvents();
  zup::ItemListView* list = h.List("ListBox2");
  QCOMPARE(list->model()->rowCount(), 3);
  QScrollBar* sideways = list->horizontalScrollBar();
  QCOMPARE(sideways->maximum() > 0, scrolls);
  QCOMPARE(sideways->isVisible(), scrolls);
  sideways->setValue(sideways->maximum());
  QCoreApplication::processEvents();

  // The last letter of each name is drawn inside the list, where the row
  // is scrolled to: no name is cut at the list's edge or at its row's.
  const QImage image = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QFontMetrics fm(list->font());
  const int textX = zup::kSnippetColumns[zup::kSnippetColumnCount - 1].textX;
  for (int row = 0; row < 3; ++row) {
    const QString name = h.Columns("ListBox2", 74, 85).at(row).trimmed();
    const QRect item = list->visualRect(list->model()->index(row, 0));
    const int end = item.left() + textX + fm.horizontalAdvance(name);
    const int lastLetter = end - fm.horizontalAdvance(name.back());
    QVERIFY2(end <= item.right() + 1 && end <= image.width(), qPrintable(name));
    const QRgb background = image.pixel(item.right() - 1, item.center().y());
    bool drawn = false;
    for (int x = lastLetter; x < end; ++x)
      for (int y = item.top() + 1; y < item.bottom(); ++y) drawn |= image.pixel(x, y) != background;
    QVERIFY2(drawn, qPrintable(name));
  }
}

void GroupSearchTest::headersFollowTheRowsSideways() {
  FormHarness h;
  SearchWidePackets(h, 580);
  zup::ItemListView* list = h.List("ListBox2");
  QScrollBar* sideways = list->horizontalScrollBar();
  QVERIFY(sideways->maximum() > zup::kSnippetColumns[1].left);
  const int rowsAtRest = RowsLeftInList(list);
  for (int scrolled : {0, sideways->maximum() / 2, sideways->maximum()}) {
    sideways->setValue(scrolled);
    QCoreApplication::processEvents();
    QCOMPARE(RowsLeftInList(list), rowsAtRest - scrolled);
    for (const zup::SnippetColumn& c : zup::kSnippetColumns) {
      auto* button = h.Find<zup::FlatButton>(c.button);
      // Over its column whatever the scroll, and cut off at the list's
      // left edge rather than standing beside it.
      QCOMPARE(LeftInList(button, list) - RowsLeftInList(list), c.left - rowsAtRest);
      const QRegion shown = button->visibleRegion().translated(LeftInList(button, list), 0);
      QVERIFY2(shown.isEmpty() || shown.boundingRect().left() >= 0, c.button);
    }
  }
  // Scrolled to the end, "Packet" ends where it does in the design: 3
  // pixels past the list's right edge, over the whole of its column.
  auto* packet = h.Find<zup::FlatButton>("OptionsButton1");
  QCOMPARE(LeftInList(packet, list) + packet->width(), list->width() + 3);
  QVERIFY(h.Find<zup::FlatButton>("IndexButton1")->visibleRegion().isEmpty());
  // Choosing rows by the keys or by a click leaves the rows scrolled as
  // they are.
  list->setFocus();
  for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
    QTest::keyClick(list, Qt::Key(key));
  QCOMPARE(sideways->value(), sideways->maximum());
  const QRect second = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, second.center().y()));
  QCOMPARE(list->currentIndex().row(), 1);
  QCOMPARE(sideways->value(), sideways->maximum());
}

void GroupSearchTest::aPacketsOwnListKeepsTheDesign() {
  FormHarness h;
  WriteWidePackets(h.dir);
  zup::TForm1& form = h.OpenShown();
  QCOMPARE(form.width(), 580);
  zup::ItemListView* list = h.List("ListBox2");
  QWidget* tabs = h.Tabs();
  const auto openPacket = [&] {
    h.ClickTab(0);
    h.DoubleClick(
        "ListBox1",
        h.Items("ListBox1").indexOf(h.Items("ListBox1").filter(QStringLiteral("GIFS")).value(0)));
    QCOMPARE(h.Tabs()->currentIndex(), 1);
    QCoreApplication::processEvents();
  };
  const auto checkDesigned = [&] {
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).width(), list->viewport()->width());
    const QRect inTabs(tabs->mapFrom(&form, list->mapTo(&form, QPoint())), list->size());
    for (const zup::SnippetColumn& c : zup::kSnippetColumns) {
      auto* button = h.Find<zup::FlatButton>(c.button);
      const int width = c.width > 0 ? c.width : inTabs.right() + 1 + 3 - (inTabs.left() + c.left);
      QCOMPARE(QRect(button->mapTo(tabs, QPoint()), button->size()),
               QRect(inTabs.left() + c.left, inTabs.top() - 10, width, 10));
    }
  };
  // The headers and the list as drawn.
  const auto picture = [&] {
    return form.centralWidget()->grab(list->geometry().adjusted(0, -10, 3, 0)).toImage();
  };
  openPacket();
  checkDesigned();
  const QImage before = picture();
  // After the hits, whose rows scrolled, the packet's own list is as it was.
  h.prompter.AddDialog(Search(QStringLiteral("ball")));
  h.ClickTab(0);
  QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);
  QVERIFY(list->horizontalScrollBar()->maximum() > 0);
  list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
  openPacket();
  checkDesigned();
  QCOMPARE(picture(), before);
}

void GroupSearchTest::noHitAndBlankQueriesLeaveTheTabs() {
  FormHarness h;
  WriteTwoPackets(h.dir);
  zup::TForm1& form = h.OpenShown();
  h.prompter.AddDialog(Search(QStringLiteral("zebra")));
  QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);
  QCOMPARE(h.prompter.messages().size(), 1);
  QCOMPARE(h.prompter.messages()[0].text, QStringLiteral("No Matches found."));
  QCOMPARE(h.Tabs()->currentIndex(), 0);
  QVERIFY(form.currentPacket().empty());
  // A search without hits leaves no records behind that could later be opened as a snippet list.
  QCOMPARE(h.dir.Read(form.homeDir() + "searched"), std::string());

  // Blank boxes: nothing searched, nothing said.
  h.prompter.AddDialog(Search(QStringLiteral("   ")));
  QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);
  // The count is still the one message from the "zebra" search, so the blank query added none.
  QCOMPARE(h.prompter.messages().size(), 1);
  QCOMPARE(h.Tabs()->currentIndex(), 0);
}

void GroupSearchTest::aFileErrorEndsTheRunWithAMessage() {
  FormHarness h;
  WriteTwoPackets(h.dir);
  zup::TForm1& form = h.OpenShown();
  // The index is overwritten only after the form has opened, so it is the search that runs into
  // the bad file, not the start of the program.
  h.dir.Write("MORE.IDX", std::string(78, ' '));  // a header position of nothing
  h.prompter.AddDialog([](QDialog& d) {
    Child<QLineEdit>(d, "Edit1")->clear();
    Child<QLineEdit>(d, "Edit3")->setText(QStringLiteral("x"));
    return int(QDialog::Accepted);
  });
  QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);
  QCOMPARE(h.prompter.messages().size(), 1);
  // The message must name the packet that failed, in quotes, since the search covers more than
  // one.
  QVERIFY2(h.prompter.messages()[0].text.contains(QStringLiteral("\"MORE.ZUP\"")),
           qPrintable(h.prompter.messages()[0].text));
  QCOMPARE(h.Tabs()->currentIndex(), 0);
  QVERIFY(form.currentPacket().empty());
  // The button has to be usable again after a failed run, or no further search could be started
  // from it.
  QVERIFY(h.Find<QToolButton>("SearchButton1")->isEnabled());
}

void GroupSearchTest::theCodeViewIsExtractedFromItsButton() {
  FormHarness h;
  WriteTwoPackets(h.dir);
  h.OpenShown();
  // The row is found by its text, so the test does not depend on where the list places MOUSE.ZUP.
  h.DoubleClick(
      "ListBox1",
      h.Items("ListBox1").indexOf(h.Items("ListBox1").filter(QStringLiteral("MOUSE")).value(0)));
  h.DoubleClick("ListBox2", 2);
  QCOMPARE(h.Tabs()->currentIndex(), 2);
  QString proposed;
  // The cast is unchecked and relies on the queued dialog being the file dialog; the name
  // "SaveCode1" is compared after the click. The proposed name has to be read before selectFile
  // replaces it.
  h.prompter.AddDialog([&](QDialog& d) {
    auto& f = static_cast<QFileDialog&>(d);
    proposed = f.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    f.selectFile(FormHarness::Path(h.dir.At("FADE.BAS")));
    return int(QDialog::Accepted);
  });
  QTest::mouseClick(h.Find<QToolButton>("ExtractButton1"), Qt::LeftButton);
  QCOMPARE(h.prompter.dialogsRun().last(), QStringLiteral("SaveCode1"));
  QCOMPARE(proposed, QStringLiteral("FADE.BAS"));
  const std::string saved = h.dir.Read("FADE.BAS");
  // The saved code must have CR LF line ends. It is searched for, not compared from the start,
  // because the file begins with a comment line of its own.
  QVERIFY(saved.find("PALETTE 1, 0\r\nEND\r\nREM done\r\n") != std::string::npos);
  QCOMPARE(saved.substr(0, 2), std::string("'="));
}

QTEST_MAIN(GroupSearchTest)
#include "tst_group_search.moc"
