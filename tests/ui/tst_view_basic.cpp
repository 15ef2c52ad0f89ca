// QuickBASIC binary saves in the window: File > "View BASIC File..." shows
// one decoded in the code view, and the verification of "Add to Packet..."
// offers to add one as its text ("Add Decoded").
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/bytes.h"
#include "core/failure.h"
#include "support/fixtures.h"
#include "support/qb_listing.h"
#include "tests/ui/find_child.h"
#include "tests/ui/form_harness.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/dialogs/add_code_dlg.h"
#include "ui/dialogs/add_message_dlg.h"
#include "ui/widgets/code_view.h"

using zup::test::Child;
using zup::test::FormHarness;
using zup::test::ScriptedPrompter;

class ViewBasicTest : public QObject {
  Q_OBJECT
 private slots:
  void aBinarySaveIsShownDecodedInTheCodeView();
  void aTextFileIsShownAsItIsAndCancelShowsNothing();
  void theVerificationAddsABinarySaveDecoded();
};

namespace {

std::string Program() {
  return qbfixture::Assemble(
      {zup::qb::Version::QB45,
       "L 0044 w=0 n=Hi w=0100 w=FFFF L c=0\" greets\" L 0038 w=0 n=Hi",
       {{"Hi", false, "L 0076 w=0 n=Hi w=0100 w=0 L2 016D \"Hi\" 0096 L 0051"}}});
}

const char* const kProgramText = "DECLARE SUB Hi\n' greets\nHi\n\nSUB Hi\n  PRINT \"Hi\"\nEND SUB";

}  // namespace

void ViewBasicTest::aBinarySaveIsShownDecodedInTheCodeView() {
  FormHarness h;
  h.dir.Write("PROG.BAS", Program());
  h.dir.Write("BAD.BAS", qbfixture::Assemble({zup::qb::Version::QB45, "L 009A L w=017F L 009A"}));
  h.OpenShown();
  QAction* item = h.Action("ViewBasic1");
  QVERIFY(item);
  QCOMPARE(item->text(), QStringLiteral("&View BASIC File..."));

  h.prompter.AddFileName(FormHarness::Path(h.dir.path() + "/PROG.BAS"));
  item->trigger();
  QCOMPARE(h.Tabs()->currentIndex(), 2);
  QCOMPARE(h.Find<QPlainTextEdit>("RichEdit1")->toPlainText(), QString::fromLatin1(kProgramText));
  QCOMPARE(h.Find<QLineEdit>("Subject1")->text(), QStringLiteral("PROG.BAS"));
  QVERIFY(h.prompter.messages().isEmpty());
  // No comment block above the file's lines: the gutter numbers from its first.
  QCOMPARE(h.Find<zup::CodeView>("RichEdit1")->commentLines(), 0);

  // Unreadable parts are shown marked, and said.
  h.prompter.AddFileName(FormHarness::Path(h.dir.path() + "/BAD.BAS"));
  item->trigger();
  QCOMPARE(h.Find<QPlainTextEdit>("RichEdit1")->toPlainText(),
           QStringLiteral("BEEP\n' [unreadable: opcode 0x017F at byte 36]\nBEEP"));
  QCOMPARE(h.prompter.messages().size(), 1);
  QVERIFY(h.prompter.messages()[0].text.startsWith(QStringLiteral("BAD.BAS: 1 part")));
}

void ViewBasicTest::aTextFileIsShownAsItIsAndCancelShowsNothing() {
  FormHarness h;
  h.dir.Write("TEXT.BAS", "PRINT 1\r\nEND\r\n");
  h.OpenShown();
  h.Action("ViewBasic1")->trigger();  // no name given: cancelled
  QCOMPARE(h.Tabs()->currentIndex(), 0);
  h.prompter.AddFileName(FormHarness::Path(h.dir.path() + "/TEXT.BAS"));
  h.Action("ViewBasic1")->trigger();
  QCOMPARE(h.Tabs()->currentIndex(), 2);
  QCOMPARE(h.Find<QPlainTextEdit>("RichEdit1")->toPlainText(), QStringLiteral("PRINT 1\nEND"));
}

void ViewBasicTest::theVerificationAddsABinarySaveDecoded() {
  fixture::TempDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(dir.path()));
  dir.Write("prog.bas", Program());
  ScriptedPrompter prompter;
  QList<zup::Failure> reported;
  zup::TAddCodeDlg dlg{prompter, [&](const zup::Failure& f) { reported.push_back(f); }, [] {},
                       [] { return zup::PathBytes(QDir::currentPath()); }};
  Child<QLineEdit>(dlg, "Edit1")->setText(QStringLiteral("misc"));
  Child<QLineEdit>(dlg, "Edit2")->setText(QStringLiteral("prog.bas"));
  Child<QLineEdit>(dlg, "Edit3")->setText(QStringLiteral("Subject"));
  Child<QLineEdit>(dlg, "Edit4")->setText(QStringLiteral("Author"));

  QString firstMode, secondMode, secondSize;
  bool offered = false, offeredAgain = true, canContinue = false;
  prompter.AddDialog([&](QDialog& d) {
    firstMode = Child<QLabel>(d, "Label10")->text();
    offered = Child<QPushButton>(d, "DecodeBtn")->isVisibleTo(&d);
    return zup::TAddMessageDlg::kAddDecoded;
  });
  prompter.AddDialog([&](QDialog& d) {
    secondMode = Child<QLabel>(d, "Label10")->text();
    secondSize = Child<QLabel>(d, "Label9")->text();
    offeredAgain = Child<QPushButton>(d, "DecodeBtn")->isVisibleTo(&d);
    canContinue = Child<QPushButton>(d, "OKBtn")->isEnabled();
    return int(QDialog::Accepted);
  });
  dlg.AddClick();
  QCOMPARE(firstMode, QStringLiteral("Binary (Quick Save)"));
  QVERIFY(offered);
  QCOMPARE(secondMode, QStringLiteral("Quick Save, decoded to 7 lines"));
  // The text with CR LF after each of its 7 lines.
  QCOMPARE(secondSize, QString::number(std::string(kProgramText).size() + 8));
  QVERIFY(!offeredAgain);
  QVERIFY(canContinue);
  QVERIFY(reported.isEmpty());
  const std::string zup = dir.Read("MISC.ZUP");
  QVERIFY(zup.find("PRINT \"Hi\"") != std::string::npos);
  QDir::setCurrent(previous);
}

QTEST_MAIN(ViewBasicTest)
#include "tst_view_basic.moc"
