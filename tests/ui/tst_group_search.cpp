// Group search and extraction driven through the main window: the dialog
// from its button and from Edit > "&Find...", the hits as the snippet list,
// "No Matches found.", a file error, and the view saved from its button.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "tests/ui/find_child.h"
#include "tests/ui/form_harness.h"
#include "ui/widgets/flat_button.h"

class GroupSearchTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { zup::test::ClearSettings(); }
  void hitsFillTheSnippetListOfSearched();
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
  return [=](QDialog& d) {
    Child<QLineEdit>(d, "Edit1")->setText(subject);
    Child<QLineEdit>(d, "Edit4")->setText(code);
    if (!scope.isEmpty()) {
      auto* combo = Child<QComboBox>(d, "ComboBox1");
      combo->setCurrentIndex(combo->findText(scope));
    }
    return int(QDialog::Accepted);
  };
}

void WriteTwoPackets(const fixture::TempDir& dir) {
  fixture::WritePacket(dir, "MOUSE.ZUP", zup::test::ThreeSnippets());
  std::vector<fixture::Snip> more = zup::test::ThreeSnippets();
  more[0].subject = "Ball of string";
  fixture::WritePacket(dir, "MORE.ZUP", more);
}

}  // namespace

void GroupSearchTest::hitsFillTheSnippetListOfSearched() {
  FormHarness h;
  WriteTwoPackets(h.dir);
  zup::TForm1& form = h.OpenShown();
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
  QCOMPARE(h.Columns("ListBox2", 74, 85), (QStringList{"MORE.ZUP    ", "MOUSE.ZUP   "}));
  QCOMPARE(h.dir.Read(form.homeDir() + "searched").size(), 2u * 89);

  // The dialog kept its texts, trimmed; Edit > Find... on the packet list
  // opens it again, scoped to one packet this time.
  h.ClickTab(0);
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
  QCOMPARE(h.Columns("ListBox2", 74, 85), QStringList{"MOUSE.ZUP   "});
  QCOMPARE(h.Bar("StatusBar2")->panelText(1), QStringLiteral("1 Snippets"));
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
  QCOMPARE(h.dir.Read(form.homeDir() + "searched"), std::string());

  // Blank boxes: nothing searched, nothing said.
  h.prompter.AddDialog(Search(QStringLiteral("   ")));
  QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);
  QCOMPARE(h.prompter.messages().size(), 1);
  QCOMPARE(h.Tabs()->currentIndex(), 0);
}

void GroupSearchTest::aFileErrorEndsTheRunWithAMessage() {
  FormHarness h;
  WriteTwoPackets(h.dir);
  zup::TForm1& form = h.OpenShown();
  h.dir.Write("MORE.IDX", std::string(78, ' '));  // a header position of nothing
  h.prompter.AddDialog([](QDialog& d) {
    Child<QLineEdit>(d, "Edit1")->clear();
    Child<QLineEdit>(d, "Edit3")->setText(QStringLiteral("x"));
    return int(QDialog::Accepted);
  });
  QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);
  QCOMPARE(h.prompter.messages().size(), 1);
  QVERIFY2(h.prompter.messages()[0].text.contains(QStringLiteral("\"MORE.ZUP\"")),
           qPrintable(h.prompter.messages()[0].text));
  QCOMPARE(h.Tabs()->currentIndex(), 0);
  QVERIFY(form.currentPacket().empty());
  QVERIFY(h.Find<QToolButton>("SearchButton1")->isEnabled());
}

void GroupSearchTest::theCodeViewIsExtractedFromItsButton() {
  FormHarness h;
  WriteTwoPackets(h.dir);
  h.OpenShown();
  h.DoubleClick(
      "ListBox1",
      h.Items("ListBox1").indexOf(h.Items("ListBox1").filter(QStringLiteral("MOUSE")).value(0)));
  h.DoubleClick("ListBox2", 2);
  QCOMPARE(h.Tabs()->currentIndex(), 2);
  QString proposed;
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
  QVERIFY(saved.find("PALETTE 1, 0\r\nEND\r\nREM done\r\n") != std::string::npos);
  QCOMPARE(saved.substr(0, 2), std::string("'="));
}

QTEST_MAIN(GroupSearchTest)
#include "tst_group_search.moc"
