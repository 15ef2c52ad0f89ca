// Extracting the code view into a file, the answers to an empty view, and
// saving the file a Postit! snippet carries.
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "ops/extract/postit.h"
#include "support/fixtures.h"
#include "tests/ui/form_harness.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/common/text_codec.h"
#include "ui/dialogs/save_code_dialog.h"
#include "ui/features/extraction.h"

// Covers the two ways of saving from the code view: ExtractCode writes the text shown,
// ExtractPostitCode decodes the file carried inside that text. Both get a prompter, the save
// dialog and the view, so a test fills a QPlainTextEdit, queues the user's answer and then makes
// the call. The answer must be queued beforehand, since the call returns only after the dialog is
// done. The last test goes the same way through the main window's buttons, starting from a packet
// on disk.
class ExtractionTest : public QObject {
  Q_OBJECT
 private slots:
  void theWholeViewIsSavedWithCrLf();
  void aNameWithoutExtensionGetsBas();
  void cancellingWritesNothingAndKeepsTheFolder();
  void aFailedWriteSaysWhy();
  void anEmptyViewIsAnsweredByAChain_data();
  void anEmptyViewIsAnsweredByAChain();
  void postitFilesAreDecodedUnderTheProposedName();
  void theWindowsButtonsSaveTheShownSnippetAndItsFile();
};

using Button = zup::Prompter::Button;
using zup::test::ScriptedPrompter;

namespace {

// The user types `name` into the save dialog and confirms.
ScriptedPrompter::DialogScript Choose(const QString& name, QString* proposed = nullptr,
                                      QStringList* filters = nullptr) {
  // The capture copies the name but only the pointers to the outputs, so the caller's variables
  // must live until the dialog has run. The proposal is read before selectFile replaces it with
  // the user's name.
  return [=](QDialog& d) {
    // The cast is unchecked: this script may only be queued for a call whose next dialog is a
    // QFileDialog.
    auto& f = static_cast<QFileDialog&>(d);
    // The name box of the dialog, as the user sees it.
    if (proposed) *proposed = f.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    if (filters) *filters = f.nameFilters();
    f.selectFile(name);
    return int(QDialog::Accepted);
  };
}

QString Folder(const fixture::TempDir& dir) {
  return QString::fromStdString(dir.path());
}

}  // namespace

void ExtractionTest::theWholeViewIsSavedWithCrLf() {
  // Sets the table by which characters become bytes, so that U+00E4 in the view is expected as the
  // single byte E4 in the file.
  zup::SetDisplayTable(zup::TextTable::Latin1);
  fixture::TempDir dir;
  QPlainTextEdit view;
  view.setPlainText(QStringLiteral("' comment\nPRINT \"\u00e4\"\n\nEND"));
  // Made without a parent, so the unique_ptr is the dialog's only owner.
  std::unique_ptr<QFileDialog> save(zup::MakeSaveCode1(nullptr));
  QCOMPARE(save->objectName(), QStringLiteral("SaveCode1"));
  QCOMPARE(save->defaultSuffix(), QStringLiteral("bas"));
  // The option is a negative one: not set means that the user is asked before a file is
  // overwritten.
  QVERIFY(!save->testOption(QFileDialog::DontConfirmOverwrite));
  ScriptedPrompter prompter;
  QString proposed;
  QStringList filters;
  prompter.AddDialog(Choose(Folder(dir) + "/OUT.BAS", &proposed, &filters));
  // The extract name is passed with its padding blanks; the proposal checked below has lost them.
  zup::ExtractCode(nullptr, prompter, *save, view, "HELLO.BAS   ");
  QCOMPARE(prompter.dialogsRun(), QStringList{"SaveCode1"});
  QCOMPARE(proposed, QStringLiteral("HELLO.BAS"));
  QCOMPARE(filters, (QStringList{"BASIC Code (*.bas)", "Text files (*.txt)"}));
  QVERIFY(prompter.messages().isEmpty());
  // Every line ends with CR LF, the last one too, although the view's text stops right after END.
  // The empty third line shows as two line ends in a row.
  QCOMPARE(dir.Read("OUT.BAS"), std::string("' comment\r\nPRINT \"\xE4\"\r\n\r\nEND\r\n"));
}

void ExtractionTest::aNameWithoutExtensionGetsBas() {
  fixture::TempDir dir;
  QPlainTextEdit view;
  view.setPlainText(QStringLiteral("a\nb"));
  std::unique_ptr<QFileDialog> save(zup::MakeSaveCode1(nullptr));
  ScriptedPrompter prompter;
  prompter.AddDialog(Choose(Folder(dir) + "/PLAIN"));
  zup::ExtractCode(nullptr, prompter, *save, view, "X.BAS");
  // The ending is the dialog's default suffix, in lower case: PLAIN becomes PLAIN.bas.
  QCOMPARE(dir.Read("PLAIN.bas"), std::string("a\r\nb\r\n"));
}

void ExtractionTest::cancellingWritesNothingAndKeepsTheFolder() {
  fixture::TempDir dir;
  const QString before = QDir::currentPath();
  QPlainTextEdit view;
  view.setPlainText(QStringLiteral("a\nb"));
  std::unique_ptr<QFileDialog> save(zup::MakeSaveCode1(nullptr));
  ScriptedPrompter prompter;
  // The script changes the folder and then rejects, so ExtractCode has to restore the folder on
  // the way out of a cancelled dialog as well, not just after a save.
  prompter.AddDialog([&](QDialog& d) {
    // The dialog moving elsewhere does not move the program.
    QDir::setCurrent(Folder(dir));
    static_cast<QFileDialog&>(d).selectFile(Folder(dir) + "/NO.BAS");
    return int(QDialog::Rejected);
  });
  zup::ExtractCode(nullptr, prompter, *save, view, "X.BAS");
  QCOMPARE(QDir::currentPath(), before);
  QVERIFY(!dir.Exists("NO.BAS"));
  QVERIFY(prompter.messages().isEmpty());
}

void ExtractionTest::aFailedWriteSaysWhy() {
  fixture::TempDir dir;
  // A plain file where the path needs a folder makes the write fail whatever rights the user
  // running the test has.
  dir.Write("FILE", "a file, not a folder");
  QPlainTextEdit view;
  view.setPlainText(QStringLiteral("a\nb"));
  std::unique_ptr<QFileDialog> save(zup::MakeSaveCode1(nullptr));
  ScriptedPrompter prompter;
  prompter.AddDialog(Choose(Folder(dir) + "/FILE/OUT.BAS"));
  zup::ExtractCode(nullptr, prompter, *save, view, "X.BAS");
  QCOMPARE(prompter.messages().size(), 1);
  QVERIFY(prompter.messages()[0].icon == zup::Prompter::Icon::Error);
  // Only the beginning is compared, because the reason that follows the path can differ between
  // systems.
  QVERIFY(prompter.messages()[0].text.startsWith("Cannot write file \"" + Folder(dir) +
                                                 "/FILE/OUT.BAS\". "));
  QCOMPARE(dir.Read("FILE"), std::string("a file, not a folder"));
}

void ExtractionTest::anEmptyViewIsAnsweredByAChain_data() {
  QTest::addColumn<QList<Button>>("answers");
  // The number of boxes shown, which can exceed the number of answers.
  QTest::addColumn<int>("boxes");
  QTest::newRow("OK ends it at once") << QList<Button>{Button::Ok} << 1;
  QTest::newRow("Retry, then OK") << QList<Button>{Button::Retry, Button::Ok} << 2;
  QTest::newRow("Retry, Ignore, Cancel")
      << QList<Button>{Button::Retry, Button::Ignore, Button::Cancel} << 3;
  // Three answers but four boxes: Retry, Ignore and Retry lead from box to box, and the fourth
  // offers nothing but OK, so no answer is queued for it.
  QTest::newRow("Retry, Ignore, Retry: the last word")
      << QList<Button>{Button::Retry, Button::Ignore, Button::Retry} << 4;
}

void ExtractionTest::anEmptyViewIsAnsweredByAChain() {
  QFETCH(QList<Button>, answers);
  QFETCH(int, boxes);
  QPlainTextEdit view;
  // A single line already counts as nothing to save, while the two lines "a\nb" of the other tests
  // are written.
  view.setPlainText(QStringLiteral("only one line"));
  std::unique_ptr<QFileDialog> save(zup::MakeSaveCode1(nullptr));
  ScriptedPrompter prompter;
  for (Button b : answers) prompter.AddChoice(b);
  zup::ExtractCode(nullptr, prompter, *save, view, "X.BAS");
  // The chain replaces the save dialog; no answer in it leads there.
  QVERIFY(prompter.dialogsRun().isEmpty());
  const auto& shown = prompter.choices();
  QCOMPARE(shown.size(), boxes);
  const QString texts[] = {"Are you nuts?  There's nothing to save.",
                           "I already told you there's nothing to save!!!",
                           "How dare you ignore me!", "You asked for it!!!"};
  // Runs parallel to the texts: box i has texts[i] and buttons[i]. In "Retry, Ignore, Cancel" the
  // answer to box 0 brings box 1, the answer to box 1 brings box 2, and Cancel ends the chain at 3
  // boxes.
  const QList<Button> buttons[] = {{Button::Ok, Button::Retry},
                                   {Button::Ok, Button::Ignore},
                                   {Button::Ok, Button::Cancel, Button::Retry},
                                   {Button::Ok}};
  for (int i = 0; i < boxes; ++i) {
    QCOMPARE(shown[i].text, texts[i]);
    QCOMPARE(shown[i].buttons, buttons[i]);
  }
  QVERIFY(shown[0].icon == zup::Prompter::Icon::Information);
  if (boxes > 1) QVERIFY(shown[1].icon == zup::Prompter::Icon::Question);
}

void ExtractionTest::postitFilesAreDecodedUnderTheProposedName() {
  fixture::TempDir dir;
  std::string bytes;
  // The cast keeps the low 8 bits: i = 37 gives 259, stored as 3. As 7 is odd, the first 256 steps
  // produce every byte value once, including zero and the line end bytes, which a text path could
  // damage.
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7);
  const auto program = zup::EncodePostit(bytes, "DEMO.ZIP");
  QVERIFY(program.ok());
  // This line is not part of the encoded program, so the decoder has to find the start of the data
  // further down.
  QString text = QStringLiteral("' a Postit! snippet");
  // Latin-1 carries the encoder's bytes into the view one to one, and the explicit size keeps the
  // whole line.
  for (const std::string& l : *program) text += '\n' + QString::fromLatin1(l.data(), l.size());
  QPlainTextEdit view;
  view.setPlainText(text);
  std::unique_ptr<QFileDialog> save(zup::MakeSaveCode1(nullptr));
  ScriptedPrompter prompter;
  QString proposed;
  QStringList filters;
  prompter.AddDialog(Choose(Folder(dir) + "/GOT.ZIP", &proposed, &filters));
  zup::ExtractPostitCode(nullptr, prompter, *save, view);
  QCOMPARE(proposed, QStringLiteral("DEMO.ZIP"));
  QCOMPARE(filters, QStringList{"ZIP Archives (*.zip)"});
  // The user's name replaces the proposed DEMO.ZIP without affecting the decoded content.
  QCOMPARE(dir.Read("GOT.ZIP"), bytes);

  // No open line: the warning is proposed, and saving still decodes.
  view.setPlainText(QStringLiteral("PRINT 1\nEND"));
  // The same dialog object is used again, so the proposal must be set anew by each call and not
  // remain DEMO.ZIP from the first.
  prompter.AddDialog(Choose(Folder(dir) + "/EMPTY.ZIP", &proposed));
  zup::ExtractPostitCode(nullptr, prompter, *save, view);
  QCOMPARE(proposed, QStringLiteral("ERROR: DO NOT SAVE!!!"));
  QCOMPARE(dir.Read("EMPTY.ZIP"), std::string());
}

// The two buttons of "View Code" as a user presses them on a shown snippet.
void ExtractionTest::theWindowsButtonsSaveTheShownSnippetAndItsFile() {
  zup::test::FormHarness h;
  std::string bytes;
  // 13 is odd as well, so these 500 bytes also contain every byte value.
  for (int i = 0; i < 500; ++i) bytes += static_cast<char>(i * 13);
  const auto program = zup::EncodePostit(bytes, "FONT.ZIP");
  QVERIFY(program.ok());
  fixture::Snip s;
  s.subject = "A font";
  s.postit = true;
  s.extract = "FONT.BAS";
  s.lines = *program;
  fixture::WritePacket(h.dir, "MISC.ZUP", {s});
  h.OpenShown();
  const QStringList items = h.Items("ListBox1");
  int packet = -1;
  // Rows start with the packet's name and go on with other columns, so the row is found by its
  // beginning. The -1 set before the loop shows a missing packet.
  for (int i = 0; i < items.size(); ++i)
    if (items[i].startsWith(QStringLiteral("MISC.ZUP"))) packet = i;
  QVERIFY(packet >= 0);
  // The order matters: opening the packet fills ListBox2, and only then can its first snippet be
  // opened, which brings up the code view at tab index 2.
  h.DoubleClick("ListBox1", packet);
  h.DoubleClick("ListBox2", 0);
  QCOMPARE(h.Tabs()->currentIndex(), 2);

  // A second folder, so the saved files do not mix with the packet in the harness folder.
  const fixture::TempDir out;
  QString proposed;
  h.prompter.AddDialog(Choose(Folder(out) + "/GOT.ZIP", &proposed));
  auto* postit = h.Find<QToolButton>("PostitButton1");
  QVERIFY(postit->isEnabled());
  postit->click();
  QCOMPARE(proposed, QStringLiteral("FONT.ZIP"));
  QCOMPARE(out.Read("GOT.ZIP"), bytes);

  h.prompter.AddDialog(Choose(Folder(out) + "/FONT.BAS", &proposed));
  // The same snippet saved as code: the proposal is now its extract name FONT.BAS, not the
  // FONT.ZIP carried inside it.
  h.Find<QToolButton>("ExtractButton1")->click();
  QCOMPARE(proposed, QStringLiteral("FONT.BAS"));
  const std::string saved = out.Read("FONT.BAS");
  // The lines are looked for one at a time, so anything else the view shows around them does not
  // matter.
  for (const std::string& line : *program)
    QVERIFY2(saved.find(line + "\r\n") != std::string::npos, line.c_str());
  QVERIFY(h.prompter.messages().isEmpty());
}

QTEST_MAIN(ExtractionTest)
#include "tst_extraction.moc"
