// What the window adds beside its designed behaviour for today's desktops
// (the command line, Open Folder and Recent Folders, the standard
// shortcuts, a window that fits its screen, the quick filter), and three
// designed steps it had missed: an emptied view is not extracted, a
// deletion updates the snippet count, and the bundle progress names the
// packet being added.
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "tests/ui/find_child.h"
#include "tests/ui/form_harness.h"
#include "ui/command_line.h"
#include "ui/features/folder_history.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/status_bar.h"

using namespace zup;
using namespace zup::test;
using Action = WindowCommandLine::Action;

namespace {

QStringList Captions(const QMenu* menu) {
  QStringList out;
  for (const QAction* a : menu->actions())
    out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

void Choose(FormHarness& h, int row) {
  ItemListView* v = h.List("ListBox2");
  v->setCurrentIndex(v->model()->index(row, 0));
}

QList<int> VisibleRows(FormHarness& h) {
  QList<int> rows;
  ItemListView* v = h.List("ListBox2");
  for (int i = 0; i < v->model()->rowCount(); ++i)
    if (!v->isRowHidden(i)) rows << i;
  return rows;
}

}  // namespace

class TestDesktopConventions : public QObject {
  Q_OBJECT

 private slots:
  void init() { ClearSettings(); }

  void commandLine_data() {
    QTest::addColumn<QStringList>("argv");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("textStart");
    QTest::newRow("--help") << QStringList{"zupreader", "--help"} << false << int(Action::Help)
                            << "Usage: ";
    QTest::newRow("-h among toolkit options")
        << QStringList{"zupreader", "-platform", "offscreen", "-h"} << false << int(Action::Help)
        << "Usage: ";
    QTest::newRow("--version") << QStringList{"zupreader", "--version"} << false
                               << int(Action::Version) << QCoreApplication::applicationName();
    QTest::newRow("a toolkit option before the application")
        << QStringList{"zupreader", "-reverse"} << false << int(Action::Open) << "";
    QTest::newRow("an unknown option") << QStringList{"zupreader", "--bogus"} << true
                                       << int(Action::Error) << "Unknown option 'bogus'.";
    QTest::newRow("a path") << QStringList{"zupreader", "/no/such/MISC.ZUP"} << true
                            << int(Action::Open) << "";
  }
  void commandLine() {
    QFETCH(QStringList, argv);
    QFETCH(bool, strict);
    QFETCH(int, action);
    QFETCH(QString, textStart);
    const WindowCommandLine line = ParseWindowCommandLine(argv, strict);
    QCOMPARE(int(line.action), action);
    QVERIFY2(textStart.isEmpty() || line.text.startsWith(textStart), qPrintable(line.text));
    if (line.action == Action::Open && argv.size() == 2 && !argv[1].startsWith('-'))
      QCOMPARE(line.arguments, QStringList{argv[1]});  // a path that names nothing stays as given
  }

  void aRelativePathIsTakenFromTheFolderOfTheLaunch() {
    fixture::TempDir dir;
    dir.Write("MISC.ZUP", "");
    const QString before = QDir::currentPath();
    QDir::setCurrent(FormHarness::Path(dir.path()));
    const WindowCommandLine line = ParseWindowCommandLine({"zupreader", "MISC.ZUP"}, true);
    QDir::setCurrent(before);
    QCOMPARE(line.arguments, QStringList{FormHarness::Path(dir.At("MISC.ZUP"))});
  }

  void aFolderOnTheCommandLineIsListed() {
    FormHarness h;
    QVERIFY(QDir().mkpath(h.Path(h.dir.At("MORE"))));
    fixture::WritePacket(h.dir, "MORE/SOUND.ZUP", ThreeSnippets());
    h.OpenShown({h.Path(h.dir.At("MORE"))});
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), h.Path(h.dir.At("MORE")));
    QVERIFY(h.Columns("ListBox1", 1, 9).contains(QStringLiteral("SOUND.ZUP")));
  }

  void fileMenuAndShortcuts() {
    FormHarness h;
    h.Open();
    const QStringList file = Captions(h.form->findChild<QMenu*>("File1"));
    // After the designed items, behind a separator.
    const int exit = file.indexOf("E&xit");
    QCOMPARE(file.value(exit + 1), QStringLiteral("-"));
    QVERIFY(file.indexOf("Open F&older...") > exit);
    QVERIFY(file.indexOf("Recent Fol&ders") > exit);
    QCOMPARE(h.Action("Exit1")->shortcuts(),
             QList<QKeySequence>({QKeySequence("Alt+X"), QKeySequence("Ctrl+Q")}));
    QCOMPARE(h.Action("OpenFolder1")->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(h.Action("Find1")->shortcut(), QKeySequence("Ctrl+F"));
  }

  void openFolderAndRecentFolders() {
    FormHarness h;
    for (const char* sub : {"ONE", "TWO"}) QVERIFY(QDir().mkpath(h.Path(h.dir.At(sub))));
    fixture::WritePacket(h.dir, "ONE/A.ZUP", ThreeSnippets());
    fixture::WritePacket(h.dir, "TWO/B.ZUP", ThreeSnippets());
    h.OpenShown();
    h.prompter.AddFileName(h.Path(h.dir.At("ONE")));
    h.Action("OpenFolder1")->trigger();
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), h.Path(h.dir.At("ONE")));
    h.prompter.AddFileName(h.Path(h.dir.At("TWO")));
    h.Action("OpenFolder1")->trigger();
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), h.Path(h.dir.At("TWO")));
    // Cancelling the chooser changes nothing.
    h.Action("OpenFolder1")->trigger();
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), h.Path(h.dir.At("TWO")));

    QMenu* recent = h.form->findChild<QMenu*>("RecentFolders1");
    QCOMPARE(recent->actions().size(), 3);  // TWO, ONE, and the folder of the start
    QCOMPARE(recent->actions()[0]->data().toString(), h.Path(h.dir.At("TWO")));
    QCOMPARE(recent->actions()[1]->data().toString(), h.Path(h.dir.At("ONE")));
    recent->actions()[1]->trigger();
    QCOMPARE(h.Bar("StatusBar1")->panelText(0), h.Path(h.dir.At("ONE")));
    QCOMPARE(recent->actions()[0]->data().toString(), h.Path(h.dir.At("ONE")));
  }

  void theRecentListKeepsEightFoldersEachOnce() {
    QStringList list;
    for (int i = 1; i <= 10; ++i) list = WithRecentFolder(list, QString::number(i));
    QCOMPARE(list, QStringList({"10", "9", "8", "7", "6", "5", "4", "3"}));
    list = WithRecentFolder(list, "5");
    QCOMPARE(list, QStringList({"5", "10", "9", "8", "7", "6", "4", "3"}));
  }

  void aSavedSizeLargerThanTheScreenIsFittedToIt() {
    {
      auto s = OpenSettings();
      s->setValue("Height", 5000);
      s->setValue("Width", 9000);
      s->setValue("State", 0);
      s->sync();
    }
    FormHarness h;
    TForm1& f = h.OpenShown();
    const QRect room = f.screen()->availableGeometry();
    QVERIFY2(room.contains(f.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(f.frameGeometry().x())
                                                              .arg(f.frameGeometry().y())
                                                              .arg(f.frameGeometry().width())
                                                              .arg(f.frameGeometry().height())));
  }

  // Whatever font the desktop gives for the designed one, a column caption
  // is drawn whole in its button and a status line inside its panel's frame.
  void captionsFitTheirBoxes() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    h.OpenShown({h.Path(h.dir.At("MOUSE.ZUP"))});
    const auto buttons = h.form->findChildren<FlatButton*>();
    QVERIFY(buttons.size() >= 8);
    for (const FlatButton* b : buttons) {
      const QFontMetrics m(b->captionFont());
      QVERIFY2(m.horizontalAdvance(b->text()) <= b->width(), qPrintable(b->text()));
      QVERIFY2(m.height() <= b->height(), qPrintable(b->text()));
    }
    StatusBar* bar = h.Bar("StatusBar2");
    QFont large = bar->font();
    large.setPixelSize(30);
    bar->setFont(large);
    for (const QLabel* panel : bar->findChildren<QLabel*>())
      QVERIFY(panel->fontMetrics().height() <= panel->contentsRect().height());
  }

  void theQuickFilterShowsOnlyWhatHoldsTheText() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    h.OpenShown({h.Path(h.dir.At("MOUSE.ZUP"))});
    auto* box = h.Find<QLineEdit>("QuickFilter1");
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->focusPolicy(), Qt::ClickFocus);  // outside the designed Tab order
    box->setText("FADE");                          // a subject, without regard to case
    QCOMPARE(VisibleRows(h), QList<int>({2}));
    box->setText("dale");  // an author
    QCOMPARE(VisibleRows(h), QList<int>({1}));
    // Sorting rebuilds the list; the filter still holds, the items are all there.
    h.Action("Subject2")->trigger();
    QCOMPARE(h.Items("ListBox2").size(), 3);
    QCOMPARE(VisibleRows(h).size(), 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(box->text().isEmpty());
    QCOMPARE(VisibleRows(h), QList<int>({0, 1, 2}));
  }

  void aDeletionEmptiesWhatExtractReadsAndUpdatesTheCount() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    h.OpenShown({h.Path(h.dir.At("MOUSE.ZUP"))});
    QCOMPARE(h.Bar("StatusBar2")->panelText(1), QStringLiteral("3 Snippets"));
    Choose(h, 0);
    h.ClickTab(2);  // the snippet is shown
    h.ClickTab(1);
    Choose(h, 0);
    h.prompter.AddYesNo(Prompter::Answer::Yes);
    h.Action("DeleteSnippet1")->trigger();
    QCOMPARE(h.Items("ListBox2").size(), 2);
    QCOMPARE(h.Bar("StatusBar2")->panelText(1), QStringLiteral("2 Snippets"));

    // The view the deletion cleared holds nothing to save: the message
    // chain, no save dialog.
    h.prompter.AddChoice(Prompter::Button::Ok);
    h.Find<QToolButton>("ExtractButton1")->click();
    QVERIFY(h.prompter.dialogsRun().isEmpty());
    QVERIFY(h.prompter.fileQuestions().isEmpty());
    QCOMPARE(h.prompter.choices().size(), 1);
    QCOMPARE(h.prompter.choices()[0].text,
             QStringLiteral("Are you nuts?  There's nothing to save."));
  }

  void theBundleProgressNamesThePacketBeingAdded() {
    FormHarness h;
    fixture::WritePacket(h.dir, "GRAPHICS.ZUP", ThreeSnippets());
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    h.OpenShown();
    h.prompter.AddDialog([](QDialog&) { return int(QDialog::Accepted); });
    h.Action("ZUPPacket1")->trigger();
    QVERIFY(h.dir.Exists("ZUPPACK.CDE"));
    auto* progress = h.form->findChild<QDialog*>("TCreateCDEDlg");
    QVERIFY(progress);
    QCOMPARE(Child<QLabel>(*progress, "Label1")->text(), QStringLiteral("Adding MOUSE.ZUP"));
  }
};

QTEST_MAIN(TestDesktopConventions)
#include "tst_desktop_conventions.moc"
