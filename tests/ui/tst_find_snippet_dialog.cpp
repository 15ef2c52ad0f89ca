// The find-snippet dialog: its defaults, Find Next only with a text, results.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/find_child.h"
#include "ui/dialogs/find_snippet_dialog.h"

// Drives the find-snippet dialog through its child widgets, looked up by object name, and checks
// that its accessors agree with what those widgets show. Each test builds its own dialog on the
// stack, so no text or choice carries over from one test to the next. Whether OKBtn is enabled is
// checked from three sides: with the box empty at the start, after keystrokes taken from a data
// table, and after SetText.
class FindSnipDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void startsAsDesigned();
  void findNextNeedsText_data();
  void findNextNeedsText();
  void accessorsFollowTheControls();
  void buttonsCloseWithTheirResults();
};

using zup::TFindSnipDlg;
using zup::test::Child;

void FindSnipDlgTest::startsAsDesigned() {
  TFindSnipDlg dlg;
  QCOMPARE(dlg.objectName(), QStringLiteral("TFindSnipDlg"));
  QCOMPARE(dlg.windowTitle(), QStringLiteral("Find Snippet"));
  QCOMPARE(Child<QLabel>(dlg, "Label1")->text(), QStringLiteral("Find:"));
  QVERIFY(Child<QLineEdit>(dlg, "Edit1")->text().isEmpty());
  auto* ok = Child<QPushButton>(dlg, "OKBtn");
  QCOMPARE(ok->text(), QStringLiteral("Find &Next"));
  QVERIFY(!ok->isEnabled());
  QVERIFY(ok->isDefault());
  QCOMPARE(Child<QPushButton>(dlg, "CancelBtn")->text(), QStringLiteral("&Cancel"));
  QCOMPARE(Child<QGroupBox>(dlg, "RadioGroup1")->title(), QStringLiteral("Direction"));
  // Direction 1 means down and 0 means up; SearchDown() is the same choice read as a bool.
  QCOMPARE(dlg.Direction(), 1);
  QVERIFY(dlg.SearchDown());
  QCOMPARE(Child<QCheckBox>(dlg, "CheckBox2")->text(), QStringLiteral("In Subject Field"));
  QCOMPARE(Child<QCheckBox>(dlg, "CheckBox3")->text(), QStringLiteral("In Author Field"));
  QVERIFY(dlg.InSubject());
  QVERIFY(dlg.InAuthor());
}

void FindSnipDlgTest::findNextNeedsText_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("backspaces");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("one letter typed") << "b" << 0 << true;
  QTest::newRow("a blank counts as text") << " " << 0 << true;
  // "bubble" has six letters: three backspaces leave "bub" and the button enabled, six leave an
  // empty box and the button disabled.
  QTest::newRow("a word typed and partly erased") << "bubble" << 3 << true;
  QTest::newRow("a word typed and erased") << "bubble" << 6 << false;
}

void FindSnipDlgTest::findNextNeedsText() {
  QFETCH(QString, typed);
  QFETCH(int, backspaces);
  QFETCH(bool, enabled);
  TFindSnipDlg dlg;
  auto* edit = Child<QLineEdit>(dlg, "Edit1");
  QTest::keyClicks(edit, typed);
  for (int i = 0; i < backspaces; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
  QCOMPARE(Child<QPushButton>(dlg, "OKBtn")->isEnabled(), enabled);
}

void FindSnipDlgTest::accessorsFollowTheControls() {
  TFindSnipDlg dlg;
  // The trailing blank has to come back from Text(), so the dialog may not trim what it is given.
  dlg.SetText(QStringLiteral("Mouse "));
  QCOMPARE(dlg.Text(), QStringLiteral("Mouse "));
  QVERIFY(Child<QPushButton>(dlg, "OKBtn")->isEnabled());
  Child<QRadioButton>(dlg, "RadioGroup1Up")->setChecked(true);
  QCOMPARE(dlg.Direction(), 0);
  QVERIFY(!dlg.SearchDown());
  dlg.SetDirection(1);
  QVERIFY(Child<QRadioButton>(dlg, "RadioGroup1Down")->isChecked());
  Child<QCheckBox>(dlg, "CheckBox2")->setChecked(false);
  QVERIFY(!dlg.InSubject());
  QVERIFY(dlg.InAuthor());
  // A null string empties the box, and the button must go back to disabled although no key was
  // pressed.
  dlg.SetText(QString());
  QVERIFY(!Child<QPushButton>(dlg, "OKBtn")->isEnabled());
}

void FindSnipDlgTest::buttonsCloseWithTheirResults() {
  TFindSnipDlg dlg;
  dlg.SetText(QStringLiteral("bubble"));
  dlg.show();
  QTest::mouseClick(Child<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
  QVERIFY(!dlg.isVisible());
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
  // The same dialog is opened a second time, so the text compared at the end has lived through
  // both an accept and a reject.
  dlg.show();
  QTest::mouseClick(Child<QPushButton>(dlg, "CancelBtn"), Qt::LeftButton);
  QVERIFY(!dlg.isVisible());
  QCOMPARE(dlg.result(), int(QDialog::Rejected));
  // Text and choices stay for the next use.
  QCOMPARE(dlg.Text(), QStringLiteral("bubble"));
}

QTEST_MAIN(FindSnipDlgTest)
#include "tst_find_snippet_dialog.moc"
