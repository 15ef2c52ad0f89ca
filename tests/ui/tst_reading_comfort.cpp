// The reading options of the window: DOS characters in every view with the
// files unchanged, highlighted code with line numbers and zoom, the options
// remembered beside the designed settings, and drag and drop in and out.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QUrl>

#include "core/files.h"
#include "tests/ui/form_harness.h"
#include "ui/common/text_codec.h"
#include "ui/dialogs/add_code_dlg.h"
#include "ui/features/display_options.h"
#include "ui/features/drop_handler.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/widgets/basic_highlighter.h"
#include "ui/widgets/code_view.h"
#include "ui/window_commands.h"

using namespace zup;
using namespace zup::test;

namespace {

// A snippet drawn with the box characters of code page 437, whose subject
// has an accented letter (byte 130, "é" there and a control in Latin-1).
fixture::Snip BoxSnippet() {
  fixture::Snip s;
  s.subject = "Caf\x82 menu";
  s.author = "Dale";
  s.extract = "MENU.BAS";
  s.lines = {"PRINT \"\xC9\xCD\xCD\xBB\"", "PRINT \"\xBA  \xBA\" ' a box", "100 END"};
  return s;
}

CodeView* View(const FormHarness& h) {
  return h.Find<CodeView>("RichEdit1");
}

DropHandler* Drops(const FormHarness& h) {
  return h.form->findChild<DropHandler*>();
}

// Opens MENU.ZUP from the command line and shows its snippet.
void OpenBox(FormHarness& h) {
  fixture::WritePacket(h.dir, "MENU.ZUP", {BoxSnippet()});
  h.OpenShown({h.Path(h.dir.At("MENU.ZUP"))});
  h.ClickTab(2);
}

std::string FileBytes(const std::string& path) {
  const auto bytes = ReadWholeFile(path);
  return bytes ? *bytes : std::string("<unreadable>");
}

bool SendDrag(QWidget* window, const QList<QUrl>& urls, bool drop) {
  QMimeData mime;
  mime.setUrls(urls);
  const QPoint at = window->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(window, &enter);
  if (!enter.isAccepted() || !drop) return enter.isAccepted();
  QDropEvent dropEvent(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(window, &dropEvent);
  return dropEvent.isAccepted();
}

}  // namespace

class TestReadingComfort : public QObject {
  Q_OBJECT

 private slots:
  void init() { ClearSettings(); }

  void dosCharactersShowTheCodePageAndChangeNoFile() {
    FormHarness h;
    OpenBox(h);
    QVERIFY(h.Action("DOSCharacters1")->isChecked());
    const std::string packetBefore = FileBytes(h.dir.At("MENU.ZUP"));
    const std::string viewFile = ViewTempPathOf(h.form->context().reading.homeDir);
    const std::string viewBytes = FileBytes(viewFile);

    QPlainTextEdit* view = View(h);
    QCOMPARE(view->document()->findBlockByNumber(5).text(), QStringLiteral(u"PRINT \"╔══╗\""));
    QCOMPARE(h.Find<QLineEdit>("Subject1")->text().left(8), QStringLiteral(u"Café men"));
    // The list speaks the same letters.
    h.ClickTab(1);
    QCOMPARE(h.List("ListBox2")->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral(u"0001, Café menu, by Dale, 3 lines, QuickBASIC"));
    h.ClickTab(2);
    // Copy gives the same text as shown.
    view->selectAll();
    h.Action("Copy1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), view->toPlainText());
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral(u"║  ║")));

    // Off: Latin-1, the same bytes.
    h.Action("DOSCharacters1")->trigger();
    QVERIFY(!h.Action("DOSCharacters1")->isChecked());
    QCOMPARE(view->document()->findBlockByNumber(5).text(),
             QString::fromLatin1("PRINT \"\xC9\xCD\xCD\xBB\""));
    QCOMPARE(h.Find<QLineEdit>("Subject1")->text().left(8), QString::fromLatin1("Caf\x82 men"));
    // Viewing again shows the same; the files are as they were either way.
    h.Action("DOSCharacters1")->trigger();
    QCOMPARE(view->document()->findBlockByNumber(5).text(), QStringLiteral(u"PRINT \"╔══╗\""));
    h.form->ViewSnippet(0);
    QCOMPARE(view->document()->findBlockByNumber(6).text(),
             QStringLiteral(u"PRINT \"║  ║\" ' a box"));
    QVERIFY(FileBytes(viewFile) == viewBytes);
    QVERIFY(FileBytes(h.dir.At("MENU.ZUP")) == packetBefore);
  }

  // Extracting the shown snippet gives the same file with the option on and
  // off: the bytes as stored, not the characters shown.
  void extractionIsByteIdenticalEitherWay() {
    FormHarness h;
    OpenBox(h);
    QByteArray files[2];
    for (int i = 0; i < 2; ++i) {
      const QString out = h.Path(h.dir.At(i == 0 ? "DOS.BAS" : "LATIN.BAS"));
      h.prompter.AddDialog([out](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(out);
        return int(QDialog::Accepted);
      });
      QTest::mouseClick(h.Find<QToolButton>("ExtractButton1"), Qt::LeftButton);
      QFile f(out);
      QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(out));
      files[i] = f.readAll();
      h.Action("DOSCharacters1")->trigger();  // off for the second
    }
    QVERIFY(!files[0].isEmpty());
    QCOMPARE(files[0], files[1]);
    QVERIFY(files[0].contains("PRINT \"\xC9\xCD\xCD\xBB\""));
  }

  // While a header is edited, its boxes take only characters that have a
  // byte in the table in use.
  void headerBoxesRefuseCharactersWithoutAByte() {
    FormHarness h;
    OpenBox(h);
    h.form->codePane().SetHeaderEditable(true);
    auto* author = h.Find<QLineEdit>("Author1");
    author->clear();
    author->setFocus();
    for (const QChar c : QStringLiteral(u"Jo\u00e3o \u00e9\u2554")) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(author, &press);
    }
    // "ã" has no byte in code page 437; "é" and "╔" have.
    QCOMPARE(author->text(), QStringLiteral(u"Joo \u00e9\u2554"));
    QVERIFY(FromDisplay(author->text()) == std::string("Joo \x82\xC9"));
  }

  // Find turns the typed text into bytes through the table in use.
  void findSearchesTheBytesThroughTheTableInUse() {
    FormHarness h;
    OpenBox(h);
    h.Find<QToolButton>("FindButton1")->click();
    auto* edit = h.Find<QLineEdit>("FindWhat");
    QVERIFY(edit);
    edit->setText(QStringLiteral(u"║  ║"));
    h.Action("FindNext1")->trigger();
    QCOMPARE(View(h)->textCursor().selectedText(), QStringLiteral(u"║  ║"));
    // A character no byte stands for is not found, and said as typed.
    edit->setText(QStringLiteral(u"€"));
    h.Action("FindNext1")->trigger();
    QCOMPARE(h.prompter.messages().last().text, QStringLiteral(u"\"€\" not found."));
  }

  // Find Snippet turns the typed text into bytes through the table in use.
  void findSnippetSearchesThroughTheTableInUse() {
    FormHarness h;
    fixture::Snip plain;
    plain.subject = "Plain menu";
    fixture::WritePacket(h.dir, "MENU.ZUP", {plain, BoxSnippet()});
    h.OpenShown({h.Path(h.dir.At("MENU.ZUP"))});
    auto type = [&](const QString& text) {
      h.prompter.AddDialog([text](QDialog& d) {
        d.findChild<QLineEdit*>("Edit1")->setText(text);
        return QDialog::Accepted;
      });
    };
    type(QStringLiteral(u"Café"));
    h.form->snippetPane().FindSnipClick();
    QCOMPARE(h.List("ListBox2")->itemIndex(), 1);
    type(QStringLiteral(u"São"));
    h.form->snippetPane().FindSnipClick();
    QCOMPARE(h.prompter.messages().last().text, QStringLiteral(u"\"São\" not found."));
    QCOMPARE(h.List("ListBox2")->itemIndex(), 1);
  }

  void codeIsHighlightedWithLineNumbersAndZoom() {
    FormHarness h;
    OpenBox(h);
    CodeView* view = View(h);
    QVERIFY(view->highlighting());
    QTRY_VERIFY(!view->document()->findBlockByNumber(5).layout()->formats().isEmpty());
    QVERIFY(view->gutter()->isVisible());
    // Line 1 of the gutter is the snippet's first line, after the comment block.
    QCOMPARE(CodeView::LineNumberOf(5), 1);

    // Ctrl++, Ctrl+- and Ctrl+0 from the keyboard.
    view->setFocus();
    const int size = view->shownFont().pointSize();
    QTest::keyClick(h.form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(h.form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 2);
    QCOMPARE(view->shownFont().pointSize(), size + 2);
    QTest::keyClick(h.form.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 1);
    QTest::keyClick(h.form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(view->zoom(), 0);

    h.Action("HighlightCode1")->trigger();
    QVERIFY(!view->highlighting());
    QVERIFY(view->document()->findBlockByNumber(5).layout()->formats().isEmpty());
    QVERIFY(view->gutter()->isHidden());
    // The text and the caret display are those of the plain view.
    QCOMPARE(view->document()->findBlockByNumber(7).text(), QStringLiteral("100 END"));
  }

  void theOptionsAreRememberedBesideTheDesignedValues() {
    {
      FormHarness h;
      OpenBox(h);
      h.Action("DOSCharacters1")->trigger();
      h.Action("HighlightCode1")->trigger();
      View(h)->zoomBy(3);
      h.form->close();
    }
    auto s = OpenSettings();
    QCOMPARE(s->value(kDosCharactersKey).toInt(), 0);
    QCOMPARE(s->value(kHighlightCodeKey).toInt(), 0);
    QCOMPARE(s->value(kCodeZoomKey).toInt(), 3);
    // The designed values are all there too.
    for (const char* key : {"Height", "Width", "State", "Directory", "RE1_FontSize", "Extras"})
      QVERIFY2(s->contains(QLatin1String(key)), key);
    {
      FormHarness h;
      h.Open();
      QVERIFY(!h.Action("DOSCharacters1")->isChecked());
      QVERIFY(!h.Action("HighlightCode1")->isChecked());
      QVERIFY(!View(h)->highlighting());
      QCOMPARE(View(h)->zoom(), 3);
      QCOMPARE(DisplayTable(), TextTable::Latin1);
    }
    // Values that are not numbers leave the options at their defaults.
    s->setValue(kDosCharactersKey, "yes");
    s->setValue(kCodeZoomKey, "big");
    s->sync();
    {
      FormHarness h;
      h.Open();
      QVERIFY(h.Action("DOSCharacters1")->isChecked());
      QCOMPARE(View(h)->zoom(), 0);
      QCOMPARE(DisplayTable(), TextTable::Dos);
    }
  }

  void aSnippetDraggedOutIsItsExtractionFile() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MENU.ZUP", {BoxSnippet()});
    h.OpenShown({h.Path(h.dir.At("MENU.ZUP"))});
    std::unique_ptr<QMimeData> mime(Drops(h)->SnippetDragData(0));
    QVERIFY(mime);
    QCOMPARE(mime->urls().size(), 1);
    const QString file = mime->urls().first().toLocalFile();
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("MENU.BAS"));
    // The same bytes the view file holds once the snippet is shown.
    h.ClickTab(2);
    const std::string viewFile = ViewTempPathOf(h.form->context().reading.homeDir);
    QVERIFY(FileBytes(PathBytes(file)) == FileBytes(viewFile));
    // A second drag gets a file of its own.
    std::unique_ptr<QMimeData> again(Drops(h)->SnippetDragData(0));
    QVERIFY(again->urls().first().toLocalFile() != file);
    QVERIFY(QFileInfo::exists(file));
  }

  void dropsOpenPacketsAndFoldersAndRefuseTheRest() {
    FormHarness h;
    QDir(h.Path(h.dir.path())).mkdir(QStringLiteral("SUB"));
    fixture::TempDir sub;  // a folder of its own with a packet
    fixture::WritePacket(sub, "MENU.ZUP", {BoxSnippet()});
    h.OpenShown();
    QWidget* w = h.form.get();
    const QUrl packet = QUrl::fromLocalFile(h.Path(sub.At("MENU.ZUP")));
    const QUrl folder = QUrl::fromLocalFile(h.Path(sub.path()));
    QFile png(h.Path(h.dir.At("PICTURE.PNG")));
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.close();

    QVERIFY(!SendDrag(w, {QUrl::fromLocalFile(png.fileName())}, false));
    QVERIFY(!SendDrag(w, {packet, folder}, false));
    QVERIFY(!SendDrag(w, {QUrl(QStringLiteral("https://example.org/MENU.ZUP"))}, false));
    QVERIFY(h.prompter.messages().isEmpty());  // refused by the cursor, not by a message

    QVERIFY(SendDrag(w, {packet}, true));
    QTRY_COMPARE(h.Tabs()->currentIndex(), 1);
    QCOMPARE(h.Items("ListBox2").size(), 1);
    QCOMPARE(h.Bar("StatusBar2")->panelText(0), QStringLiteral("MENU.ZUP"));

    QVERIFY(SendDrag(w, {folder}, true));
    QTRY_COMPARE(h.Tabs()->currentIndex(), 0);
    QCOMPARE(QDir::current().canonicalPath(), QDir(h.Path(sub.path())).canonicalPath());
    QVERIFY(h.Items("ListBox1").join(' ').contains("MENU.ZUP"));
  }

  // With the window's own Add to Packet: its dialog opens on the file.
  void aDroppedSourceOpensAddToPacketOnIt() {
    FormHarness h;
    h.OpenShown();
    const QString source = h.Path(h.dir.At("HELLO.BAS"));
    {
      QFile f(source);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("PRINT \"HELLO\"\r\n");
    }
    QString shownFile;
    h.prompter.AddDialog([&](QDialog& d) {
      shownFile = d.findChild<QLineEdit*>(QStringLiteral("Edit2"))->text();
      return int(QDialog::Rejected);
    });
    QVERIFY(SendDrag(h.form.get(), {QUrl::fromLocalFile(source)}, true));
    QTRY_COMPARE(h.prompter.dialogsRun(), QStringList{QStringLiteral("TAddCodeDlg")});
    QCOMPARE(shownFile, QDir::toNativeSeparators(source));
  }

  // A source file opens "Add to Packet..." with the file filled in; a
  // bundle is installed. Both only while their commands are there.
  void dropsOfSourcesAndBundlesStartTheirCommands() {
    FormHarness h;
    h.OpenShown();
    QWidget* w = h.form.get();
    const QString source = h.Path(h.dir.At("HELLO.BAS"));
    const QString bundle = h.Path(h.dir.At("NEW.CDE"));
    for (const QString& name : {source, bundle}) {
      QFile f(name);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    WindowCommands& commands = h.form->commands();
    commands.AddFileClick = nullptr;
    commands.InstallCDE = nullptr;
    QVERIFY(!SendDrag(w, {QUrl::fromLocalFile(source)}, false));
    QVERIFY(!SendDrag(w, {QUrl::fromLocalFile(bundle)}, false));

    QString fileWhenAdding;
    commands.AddFileClick = [&](const QString& path) {
      fileWhenAdding = QDir::toNativeSeparators(path);
    };
    std::string installed;
    commands.InstallCDE = [&](const std::string& path) { installed = path; };

    QVERIFY(SendDrag(w, {QUrl::fromLocalFile(source)}, true));
    QTRY_COMPARE(fileWhenAdding, QDir::toNativeSeparators(source));
    QVERIFY(SendDrag(w, {QUrl::fromLocalFile(bundle)}, true));
    QTRY_COMPARE(PathText(installed), bundle);
  }
};

QTEST_MAIN(TestReadingComfort)
#include "tst_reading_comfort.moc"
