// The run dialog: its defaults, and Browse... through the prompter.
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/find_child.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/dialogs/run_app_dialog.h"

// Drives the dialog without showing it: a slot builds a scripted prompter, hands it to a dialog on
// the stack, acts on child widgets found by object name, and reads the outcome back through
// accessors such as Interpreter() and Params(). The prompter is declared first, so it outlives the
// dialog that was given it. Browse runs take their answer from the script, and the list of
// recorded file questions shows what was asked.
class RunAppDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithTheDefaults();
  void browsePutsTheChosenPathIntoUsing();
  void browseCancelledKeepsUsing();
};

using zup::TRunAppDlg;
using zup::test::Child;

void RunAppDlgTest::startsWithTheDefaults() {
  zup::test::ScriptedPrompter prompter;
  TRunAppDlg dlg(prompter);
  QCOMPARE(dlg.objectName(), QStringLiteral("TRunAppDlg"));
  QCOMPARE(dlg.windowTitle(), QStringLiteral("Run Snippet"));
  QVERIFY(dlg.isModal());
#ifdef Q_OS_WIN
  QCOMPARE(dlg.Interpreter(), QStringLiteral("c:\\qb\\qb.exe"));
#else
  QCOMPARE(dlg.Interpreter(), QStringLiteral("/usr/bin/qb"));
#endif
  QCOMPARE(Child<QLabel>(dlg, "Label1")->text(), QStringLiteral("Using:"));
  QCOMPARE(Child<QLabel>(dlg, "Label2")->text(), QStringLiteral("Params:"));
  QCOMPARE(Child<QPushButton>(dlg, "Button1")->text(), QStringLiteral("Browse..."));
  QVERIFY(dlg.Params().isEmpty());

  auto* loadOnly = Child<QCheckBox>(dlg, "CheckBox1");
  auto* maximize = Child<QCheckBox>(dlg, "CheckBox2");
  QCOMPARE(loadOnly->text(), QStringLiteral("Load Only"));
  QCOMPARE(maximize->text(), QStringLiteral("Run Maximize"));
  QVERIFY(!dlg.LoadOnly());
  QVERIFY(dlg.RunMaximize());
  // Both in the bevelled panel.
  QCOMPARE(loadOnly->parentWidget(), maximize->parentWidget());
  // The cast gives null for a parent that is no QFrame, and QVERIFY then leaves the slot before
  // the next line dereferences it.
  QVERIFY(qobject_cast<QFrame*>(loadOnly->parentWidget()));
  QCOMPARE(qobject_cast<QFrame*>(loadOnly->parentWidget())->frameShadow(), QFrame::Sunken);

  auto* run = Child<QPushButton>(dlg, "OKBtn");
  QCOMPARE(run->text(), QStringLiteral("Run"));
  QVERIFY(run->isDefault());
  QCOMPARE(Child<QPushButton>(dlg, "CancelBtn")->text(), QStringLiteral("Cancel"));

  // Both boxes are moved off their defaults, so accessors that returned constants would fail here.
  loadOnly->setChecked(true);
  maximize->setChecked(false);
  Child<QLineEdit>(dlg, "Edit2")->setText(QStringLiteral("/L qb.qlb"));
  QVERIFY(dlg.LoadOnly());
  QVERIFY(!dlg.RunMaximize());
  QCOMPARE(dlg.Params(), QStringLiteral("/L qb.qlb"));
}

void RunAppDlgTest::browsePutsTheChosenPathIntoUsing() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString before = QDir::currentPath();
  zup::test::ScriptedPrompter prompter;
  // Neither the interp folder nor the file is created: the chosen path must be taken over without
  // existing on disk.
  const QString chosen = dir.filePath(QStringLiteral("interp/qb"));
  prompter.AddFileName(chosen);
  TRunAppDlg dlg(prompter);
  QTest::mouseClick(Child<QPushButton>(dlg, "Button1"), Qt::LeftButton);

  // filePath() joins with forward slashes, while the dialog holds the native form.
  QCOMPARE(dlg.Interpreter(), QDir::toNativeSeparators(chosen));
  QCOMPARE(prompter.fileQuestions().size(), 1);
  QCOMPARE(prompter.fileQuestions()[0].filter, TRunAppDlg::ExecutableFilter());
#ifdef Q_OS_WIN
  QCOMPARE(TRunAppDlg::ExecutableFilter(), QStringLiteral("Executable files (*.exe)"));
#endif
  QCOMPARE(QDir::currentPath(), before);
}

void RunAppDlgTest::browseCancelledKeepsUsing() {
  zup::test::ScriptedPrompter prompter;  // no file scripted: the dialog is cancelled
  TRunAppDlg dlg(prompter);
  // Differs from the default path, so a cancel that reset the field would show.
  Child<QLineEdit>(dlg, "Edit1")->setText(QStringLiteral("/opt/basic/qb"));
  dlg.BrowseClick();
  QCOMPARE(dlg.Interpreter(), QStringLiteral("/opt/basic/qb"));
  // One recorded question proves that the prompter was really asked.
  QCOMPARE(prompter.fileQuestions().size(), 1);
}

QTEST_MAIN(RunAppDlgTest)
#include "tst_run_app_dialog.moc"
