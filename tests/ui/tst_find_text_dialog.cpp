// The code view's find dialog: its defaults, Find Next, its place on screen.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/find_child.h"
#include "ui/dialogs/find_text_dialog.h"

// Checks a find dialog that works beside the code view instead of closing with an answer: Execute
// opens it, each press of Find Next emits findNext, and the caller reads the text and choices from
// the accessors. The tests therefore look at what survives a press, a second Execute and a Cancel.
class FindTextDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void startsAsDesigned();
  void findNextSignalsAndStaysOpen();
  void opensAtColumn100Row20();
  void cancelHidesItAndKeepsTheChoices();
};

using zup::test::Child;

void FindTextDialogTest::startsAsDesigned() {
  zup::FindTextDialog dlg;
  QCOMPARE(dlg.objectName(), QStringLiteral("FindDialog1"));
  QVERIFY(!dlg.isModal());
  QVERIFY(dlg.FindText().isEmpty());
  QVERIFY(dlg.SearchDown());
  QVERIFY(!dlg.WholeWord());
  QVERIFY(!dlg.MatchCase());
  QCOMPARE(Child<QCheckBox>(dlg, "WholeWord")->text(), QStringLiteral("Match &whole word only"));
  QCOMPARE(Child<QCheckBox>(dlg, "MatchCase")->text(), QStringLiteral("Match &case"));
  QVERIFY(!Child<QPushButton>(dlg, "FindNext")->isEnabled());
}

void FindTextDialogTest::findNextSignalsAndStaysOpen() {
  zup::FindTextDialog dlg;
  // The spy counts only signals emitted after it is connected, so it has to exist before the first
  // press.
  QSignalSpy spy(&dlg, &zup::FindTextDialog::findNext);
  dlg.Execute();
  // The text must come before the click: with an empty box FindNext is disabled and a click on it
  // would emit nothing. Its trailing blank is kept, as the comparison below shows.
  QTest::keyClicks(Child<QLineEdit>(dlg, "FindWhat"), QStringLiteral("print "));
  Child<QCheckBox>(dlg, "WholeWord")->setChecked(true);
  Child<QRadioButton>(dlg, "Up")->setChecked(true);
  QTest::mouseClick(Child<QPushButton>(dlg, "FindNext"), Qt::LeftButton);
  QCOMPARE(spy.count(), 1);
  QVERIFY(dlg.isVisible());
  QCOMPARE(dlg.FindText(), QStringLiteral("print "));
  QVERIFY(dlg.WholeWord());
  QVERIFY(!dlg.SearchDown());
  // Enter in the text presses Find Next.
  QTest::keyClick(Child<QLineEdit>(dlg, "FindWhat"), Qt::Key_Return);
  QCOMPARE(spy.count(), 2);
  QVERIFY(dlg.isVisible());
}

void FindTextDialogTest::opensAtColumn100Row20() {
  zup::FindTextDialog dlg;
  dlg.Execute();
  // frameGeometry includes the title bar and borders, so the point is the outer corner of the
  // window, not that of its contents.
  QCOMPARE(dlg.frameGeometry().topLeft(), QPoint(100, 20));
  // An open dialog moved elsewhere comes back to its place.
  dlg.move(300, 200);
  dlg.Execute();
  QCOMPARE(dlg.frameGeometry().topLeft(), QPoint(100, 20));
  QVERIFY(dlg.isVisible());
}

void FindTextDialogTest::cancelHidesItAndKeepsTheChoices() {
  zup::FindTextDialog dlg;
  dlg.Execute();
  dlg.SetFindText(QStringLiteral("GOSUB"));
  Child<QCheckBox>(dlg, "MatchCase")->setChecked(true);
  QTest::mouseClick(Child<QPushButton>(dlg, "Cancel"), Qt::LeftButton);
  QVERIFY(!dlg.isVisible());
  // Opening again must not reset the dialog to its defaults, which are an empty text and MatchCase
  // off.
  dlg.Execute();
  QCOMPARE(dlg.FindText(), QStringLiteral("GOSUB"));
  QVERIFY(dlg.MatchCase());
}

QTEST_MAIN(FindTextDialogTest)
#include "tst_find_text_dialog.moc"
