// Printing the code view and running the shown snippet in an interpreter,
// through the window: the print dialog and the printer setup answered by the
// scripted prompter and printing to PDF files; the run dialog naming a small
// shell script that writes down the arguments it was started with.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "tests/ui/form_harness.h"
#include "ui/dialogs/run_app_dialog.h"

using namespace zup;
using namespace zup::test;

namespace {

// Opens FADE.ZUP and shows its one snippet.
TForm1& OpenAndView(FormHarness& h, const char* extract = "FADE.BAS") {
  // The extract name is a parameter because the print tests check how it appears in the job title.
  fixture::Snip s;
  s.subject = "Palette fade";
  s.extract = extract;
  s.lines = {"PALETTE 1, 0", "END"};
  fixture::WritePacket(h.dir, "FADE.ZUP", {s});
  // The packet must be on disk by now, as its path is handed over when the window opens.
  TForm1& f = h.OpenShown({h.Path(h.dir.At("FADE.ZUP"))});
  h.ClickTab(2);
  return f;
}

// Plays the user in the print dialog: sends the output to a PDF file and accepts. The path is
// copied into the script, but `used` is a bare pointer, so the caller's variable must still exist
// when the script runs. The printer it receives is borrowed, not owned.
ScriptedPrompter::PrinterScript PrintTo(const QString& path, QPrinter** used = nullptr) {
  return [path, used](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (used) *used = &printer;
    return true;
  };
}

// A file that is missing or shorter than five bytes also gives false.
bool IsPdf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// A program that writes its arguments, one a line, into args.txt beside it.
QString WriteArgsScript(const QTemporaryDir& dir) {
  // The blanks in the folder and file names are deliberate test data: a start that split the
  // program's path at blanks would not find the script.
  const QString folder = dir.filePath(QStringLiteral("my tools"));
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/fake qb");
  QFile file(path);
  // QVERIFY returns without a value and so cannot be used in a function that returns a string;
  // qFatal ends the run instead.
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  // The arguments go to args.tmp, which is renamed to args.txt only when complete, so a test
  // waiting for args.txt cannot read half a list. The file is emptied first, so it exists even
  // when there are no arguments.
  file.write(
      "#!/bin/sh\n"
      "out=\"$(dirname \"$0\")/args\"\n"
      ": > \"$out.tmp\"\n"
      "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
      "mv \"$out.tmp\" \"$out.txt\"\n");
  // Closing writes out the buffered text, and some systems refuse to execute a file that is still
  // open for writing.
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// Fills in the run dialog by the object names of its fields, then ends it with `result`.
// Everything is captured by copy because the script runs later, when the button is clicked.
ScriptedPrompter::DialogScript RunWith(const QString& interpreter, const QString& params,
                                       bool loadOnly, int result = QDialog::Accepted) {
  return [=](QDialog& d) {
    d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(interpreter);
    d.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(params);
    d.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(loadOnly);
    return result;
  };
}

}  // namespace

// Drives printing and running through a window that each test builds for itself. A scripted answer
// has to be queued in the prompter before the click or menu action that opens the dialog;
// afterwards the test checks which dialogs ran, which messages appeared and what was written.
class TestPrintAndRun : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each table row, so settings saved by one do not reach the next.
  void init() { ClearSettings(); }

  void printingTheView_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("extract");
    QTest::addColumn<QString>("title");
    // The name is padded with blanks to twelve characters: FADE.BAS has eight and gets four, while
    // LONGNAME.BAS fills all twelve.
    QTest::newRow("Print Snippet button") << "PrintButton1"
                                          << "FADE.BAS"
                                          << "From the ZUP Archives: FADE.BAS    ";
    QTest::newRow("File > Print..., a full-length extract name")
        << "Print1"
        << "LONGNAME.BAS"
        << "From the ZUP Archives: LONGNAME.BAS";
  }
  void printingTheView() {
    QFETCH(QString, way);
    QFETCH(QString, extract);
    QFETCH(QString, title);
    FormHarness h;
    OpenAndView(h, extract.toLatin1().constData());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("view.pdf"));
    QPrinter* printer = nullptr;
    h.prompter.AddPrintDialog(PrintTo(pdf, &printer));
    if (way == QLatin1String("PrintButton1")) {
      h.Find<QToolButton>("PrintButton1")->click();
    } else {
      h.Action("Print1")->trigger();
    }
    QCOMPARE(h.prompter.printDialogsRun(), 1);
    QVERIFY(IsPdf(pdf));
    // The pointer stays null if the dialog script never ran, so it is checked before the title is
    // read through it.
    QVERIFY(printer);
    QCOMPARE(printer->docName(), title);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void aCancelledPrintDialogPrintsNothing() {
    FormHarness h;
    OpenAndView(h);
    // Returning false stands for Cancel. The count below shows that the dialog was really offered
    // and not skipped.
    h.prompter.AddPrintDialog([](QPrinter&) { return false; });
    h.Find<QToolButton>("PrintButton1")->click();
    QCOMPARE(h.prompter.printDialogsRun(), 1);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void anEmptyViewHasNothingToPrint() {
    FormHarness h;
    TForm1& f = h.OpenShown();
    // No packet is open and no dialog answer is queued: the refusal must come before any dialog.
    f.codePane().PrintClick();
    QCOMPARE(h.prompter.printDialogsRun(), 0);
    QCOMPARE(h.prompter.messages().size(), 1);
    QCOMPARE(h.prompter.messages().first().icon, Prompter::Icon::Plain);
    QCOMPARE(h.prompter.messages().first().text, QStringLiteral("Nothing to print."));
  }

  // Print Setup offers the choice of a printer and its properties, and
  // prints nothing itself.
  void printerSetupOffersThePrinters() {
    QPrinter printer;
    const std::unique_ptr<QPrintDialog> dialog = MakePrinterSetupDialog(printer, nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Print Setup"));
    QCOMPARE(dialog->printer(), &printer);
    QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintToFile));
    QVERIFY(dialog->findChild<QComboBox*>());  // the printers
  }

  void thePrinterSetupIsUsedByTheNextPrint() {
    FormHarness h;
    OpenAndView(h);
    h.prompter.AddPrinterSetup([](QPrinter& p) {
      p.setPageOrientation(QPageLayout::Landscape);
      return true;
    });
    h.Action("PrintSetup1")->trigger();
    QCOMPARE(h.prompter.printerSetupsRun(), 1);
    QTemporaryDir out;
    QPrinter* printer = nullptr;
    h.prompter.AddPrintDialog(PrintTo(out.filePath(QStringLiteral("view.pdf")), &printer));
    h.Action("Print1")->trigger();
    QVERIFY(printer);
    // PrintTo sets only format and file name, so the landscape orientation must have come from the
    // setup step.
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
  }

  // The interpreter is started directly with the words of the command line;
  // "%T" stands for HomeDir + "zuptemp.$$$".
  void runningTheSnippet_data() {
    QTest::addColumn<bool>("loadOnly");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("by default: /run and the view file") << false << "" << QStringList{"/run", "%T"};
    QTest::newRow("Load Only: the view file alone") << true << "" << QStringList{"%T"};
    // The parameters are joined directly to the file name, so the leading blank matters: "%T" and
    // " /L qb.qlb" give three words, while "%T" and "/L qb.qlb" give "%T/L" and "qb.qlb".
    QTest::newRow("parameters after a blank are words of their own")
        << true << " /L qb.qlb" << QStringList{"%T", "/L", "qb.qlb"};
    QTest::newRow("parameters without a blank continue the file's word")
        << true << "/L qb.qlb" << QStringList{"%T/L", "qb.qlb"};
    QTest::newRow("shell syntax in the parameters is only text")
        << false << " $(touch hacked); touch hacked2 `touch hacked3`"
        << QStringList{"/run",  "%T",      "$(touch", "hacked);",
                       "touch", "hacked2", "`touch",  "hacked3`"};
  }
  void runningTheSnippet() {
    QFETCH(bool, loadOnly);
    QFETCH(QString, params);
    QFETCH(QStringList, arguments);
    FormHarness h;
    TForm1& f = OpenAndView(h);
    QTemporaryDir tools;
    const QString program = WriteArgsScript(tools);
    h.prompter.AddDialog(RunWith(program, params, loadOnly));
    h.Find<QToolButton>("RunButton1")->click();
    QCOMPARE(h.prompter.dialogsRun(), QStringList{"TRunAppDlg"});
    QVERIFY(h.prompter.messages().isEmpty());

    const QString argsFile = tools.filePath(QStringLiteral("my tools/args.txt"));
    // The script runs as a separate process, so its result is polled for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argsFile), 10000);
    QFile file(argsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList got = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    got.removeLast();  // after the last line break
    // The name is appended without a separator, so homeDir must already end in one. The
    // placeholder is replaced only here because the folder is not known when the table is built.
    const QString temp = FormHarness::Path(f.homeDir()) + QStringLiteral("zuptemp.$$$");
    for (QString& a : arguments) a.replace(QLatin1String("%T"), temp);
    QCOMPARE(got, arguments);
    // A shell would have created files with these names. They are looked for once the script has
    // finished its list, in both the packet's folder and the tools folder.
    for (const char* name : {"hacked", "hacked2", "hacked3"}) {
      QVERIFY(!h.dir.Exists(name));
      QVERIFY(!QFile::exists(tools.filePath(QLatin1String(name))));
    }
  }

  void runRefusals_data() {
    QTest::addColumn<QString>("interpreter");  // "S": the script
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");  // its start; "" for none
    // "S" is replaced by the script's path at run time, since each row makes a new temporary
    // folder.
    QTest::newRow("the dialog cancelled") << "S"
                                          << "" << false << "";
    QTest::newRow("a path of blanks: silently nothing") << "   "
                                                        << "" << true << "";
    QTest::newRow("no such file") << "/none/qb.exe"
                                  << "" << true << "/none/qb.exe not found.";
    // The 300 characters exceed the limit by themselves, however short the paths are.
    QTest::newRow("a command line over 255 characters")
        << "S" << QString(300, QLatin1Char('x')) << true << "The command line is too long: ";
  }
  void runRefusals() {
    QFETCH(QString, interpreter);
    QFETCH(QString, params);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    FormHarness h;
    OpenAndView(h);
    QTemporaryDir tools;
    const QString script = WriteArgsScript(tools);
    h.prompter.AddDialog(RunWith(interpreter == QLatin1String("S") ? script : interpreter, params,
                                 false, accepted ? QDialog::Accepted : QDialog::Rejected));
    h.Find<QToolButton>("RunButton1")->click();
    // The dialog appears in every row, so the refusals come after it has been answered.
    QCOMPARE(h.prompter.dialogsRun(), QStringList{"TRunAppDlg"});
    if (message.isEmpty()) {
      QVERIFY(h.prompter.messages().isEmpty());
    } else {
      QCOMPARE(h.prompter.messages().size(), 1);
      QCOMPARE(h.prompter.messages().first().icon, Prompter::Icon::Error);
      QVERIFY2(h.prompter.messages().first().text.startsWith(message),
               qPrintable(h.prompter.messages().first().text));
    }
    // That nothing was started cannot be polled for, so a script started by mistake gets 300 ms to
    // leave its file. This matters in the rows that name the script.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(tools.filePath(QStringLiteral("my tools/args.txt"))));
  }
};

QTEST_MAIN(TestPrintAndRun)
#include "tst_print_and_run.moc"
