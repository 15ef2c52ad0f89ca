// The code view operations of the window: opening the find dialog, Find
// Next from the dialog and the popup menu, Edit > "&Find..." on each tab,
// the caret position in the status bar, Copy and Select All.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

#include "tests/ui/form_harness.h"
#include "ui/common/text_codec.h"
#include "ui/common/view_text.h"
#include "ui/dialogs/find_text_dialog.h"

using namespace zup;
using namespace zup::test;

namespace {

// The view's lines 0-4 are the comment block, the body follows from line 5.
const std::vector<std::string> kBody = {
    "PRINT a1 = b: PRINT x",  // 5
    "ab = a",                 // 6
    "x = a",                  // 7
    "print done",             // 8
    "REM the end",            // 9
};

QPlainTextEdit* View(const FormHarness& h) {
  return h.Find<QPlainTextEdit>("RichEdit1");
}

// Opens CODE.ZUP and shows its one snippet.
TForm1& OpenCode(FormHarness& h, const std::vector<std::string>& body = kBody) {
  fixture::Snip s;
  s.subject = "Find me";
  s.lines = body;
  fixture::WritePacket(h.dir, "CODE.ZUP", {s});
  TForm1& f = h.OpenShown({h.Path(h.dir.At("CODE.ZUP"))});
  // Tab 0 lists the packets, tab 1 the snippets, and tab 2 shows the code. The code has to be in
  // front for the tests that follow, because Edit > Find acts by the current tab.
  h.ClickTab(2);
  return f;
}

int Position(const FormHarness& h, int line, int column) {
  return View(h)->document()->findBlockByNumber(line).position() + column - 1;
}

void PlaceCaret(const FormHarness& h, int line, int column, int anchorLine = -1) {
  QTextCursor c(View(h)->document());
  if (anchorLine >= 0) c.setPosition(Position(h, anchorLine, 1));
  c.setPosition(Position(h, line, column),
                anchorLine >= 0 ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  View(h)->setTextCursor(c);
}

}  // namespace

class TestCodeView : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and before each data row, so choices saved by one
  // run do not reach the next.
  void init() { ClearSettings(); }

  void theViewHoldsTheTextsLines() {
    FormHarness h;
    OpenCode(h);
    // Five lines of comment block and five of body. The count also shows that no empty block
    // follows the last line.
    QCOMPARE(View(h)->document()->blockCount(), 10);
    QCOMPARE(View(h)->document()->lastBlock().text(), QStringLiteral("REM the end"));
  }

  // `line` -1: not found, with `message`.
  void findText_data() {
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<int>("caretColumn");
    QTest::addColumn<int>("anchorLine");  // -1: no selection
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("viaPopup");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");
    QTest::newRow("caret in line 0: line 0 is found, again and again")
        << 0 << 1 << -1 << "'===" << false << false << true << false << 3 << 0 << 1 << 4 << "";
    QTest::newRow("caret in line 5: the search starts at line 6")
        << 5 << 1 << -1 << "PRINT" << false << false << true << false << 1 << 8 << 1 << 5 << "";
    QTest::newRow("the selection's start is the caret line")
        << 9 << 3 << 6 << "done" << false << false << true << false << 1 << 8 << 7 << 4 << "";
    QTest::newRow("match case finds its own case only")
        << 4 << 1 << -1 << "print" << false << true << true << false << 1 << 8 << 1 << 5 << "";
    QTest::newRow("match case: no such case")
        << 5 << 1 << -1 << "Print" << false << true << true << false << 1 << -1 << 0 << 0
        << "\"Print\" not found.";
    QTest::newRow("without whole word the first occurrence counts")
        << 5 << 1 << -1 << "a" << false << false << true << false << 1 << 6 << 1 << 1 << "";
    QTest::newRow("whole word: a digit after it is a separator")
        << 4 << 1 << -1 << "a" << true << false << true << false << 1 << 5 << 7 << 1 << "";
    QTest::newRow("whole word: only a line's first occurrence is examined")
        << 5 << 1 << -1 << "a" << true << false << true << false << 1 << 7 << 5 << 1 << "";
    QTest::newRow("up: the lines above the caret")
        << 9 << 1 << -1 << "PRINT" << false << false << false << false << 1 << 8 << 1 << 5 << "";
    QTest::newRow("up: no wrap past line 0") << 3 << 1 << -1 << "done" << false << false << false
                                             << false << 1 << -1 << 0 << 0 << "\"done\" not found.";
    QTest::newRow("down: no wrap past the last line")
        << 8 << 1 << -1 << "PRINT" << false << false << true << false << 1 << -1 << 0 << 0
        << "\"PRINT\" not found.";
    QTest::newRow("trailing blanks are not searched")
        << 9 << 1 << -1 << "done  " << false << false << false << false << 1 << 8 << 7 << 4 << "";
    QTest::newRow("the message shows the text as typed")
        << 5 << 1 << -1 << "zzz  " << false << false << true << false << 1 << -1 << 0 << 0
        << "\"zzz  \" not found.";
    QTest::newRow("popup Find Next searches with the dialog's choices")
        << 5 << 1 << -1 << "a" << true << false << true << true << 1 << 7 << 5 << 1 << "";
    QTest::newRow("popup Find Next before any text was entered")
        << 5 << 1 << -1 << "" << false << false << true << true << 1 << -1 << 0 << 0
        << "\"\" not found.";
  }
  void findText() {
    QFETCH(int, caretLine);
    QFETCH(int, caretColumn);
    QFETCH(int, anchorLine);
    QFETCH(QString, text);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(bool, down);
    QFETCH(bool, viaPopup);
    QFETCH(int, times);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, length);
    QFETCH(QString, message);
    FormHarness h;
    OpenCode(h);
    h.Find<QToolButton>("FindButton1")->click();
    auto* dialog = h.Find<FindTextDialog>("FindDialog1");
    dialog->SetFindText(text);
    dialog->findChild<QCheckBox*>(QStringLiteral("WholeWord"))->setChecked(wholeWord);
    dialog->findChild<QCheckBox*>(QStringLiteral("MatchCase"))->setChecked(matchCase);
    dialog->SetSearchDown(down);
    PlaceCaret(h, caretLine, caretColumn, anchorLine);
    const QTextCursor before = View(h)->textCursor();
    for (int i = 0; i < times; ++i) {
      if (viaPopup) {
        h.Action("FindNext1")->trigger();
      } else {
        dialog->findChild<QPushButton*>(QStringLiteral("FindNext"))->click();
      }
      const QTextCursor c = View(h)->textCursor();
      if (line < 0) {
        QCOMPARE(c.selectionStart(), before.selectionStart());
        QCOMPARE(c.selectionEnd(), before.selectionEnd());
      } else {
        QCOMPARE(c.selectionStart(), Position(h, line, column));
        QCOMPARE(c.selectionEnd(), Position(h, line, column) + length);
      }
    }
    if (line < 0) {
      QCOMPARE(h.prompter.messages().size(), 1);
      QCOMPARE(h.prompter.messages().first().icon, Prompter::Icon::Plain);
      QCOMPARE(h.prompter.messages().first().text, message);
    } else {
      QVERIFY(h.prompter.messages().isEmpty());
    }
  }

  void aMatchGivesTheViewTheFocus() {
    FormHarness h;
    OpenCode(h);
    // A widget can have the focus only in the active window, and activation comes through the
    // event loop. That is why the focus is waited for below and not compared at once.
    h.form->activateWindow();
    h.Find<QToolButton>("FindButton1")->click();
    auto* dialog = h.Find<FindTextDialog>("FindDialog1");
    QTRY_VERIFY(dialog->isVisible());
    dialog->SetFindText(QStringLiteral("done"));
    dialog->findChild<QPushButton*>(QStringLiteral("FindNext"))->click();
    QTRY_VERIFY(View(h)->hasFocus());
    QCOMPARE(View(h)->textCursor().selectedText(), QStringLiteral("done"));
  }

  void eachWayOpensTheFindDialog_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Find Text button") << "FindButton1";
    QTest::newRow("popup Find...") << "Find2";
    QTest::newRow("Edit Find... on View Code") << "Find1";
  }
  void eachWayOpensTheFindDialog() {
    QFETCH(QString, way);
    FormHarness h;
    OpenCode(h);
    if (way == QLatin1String("FindButton1")) {
      h.Find<QToolButton>("FindButton1")->click();
    } else {
      h.Action(way.toLatin1().constData())->trigger();
    }
    auto* dialog = h.Find<FindTextDialog>("FindDialog1");
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->pos(), QPoint(100, 20));
    QVERIFY(h.prompter.dialogsRun().isEmpty());
  }

  void editFindOnTheListTabs_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("Select Packet: the group search") << 0 << QStringList{"TGroupSearchDlg"};
    QTest::newRow("Select Snippet: find snippet") << 1 << QStringList{"TFindSnipDlg"};
  }
  void editFindOnTheListTabs() {
    QFETCH(int, tab);
    QFETCH(QStringList, dialogs);
    FormHarness h;
    OpenCode(h);
    h.ClickTab(tab);
    h.Action("Find1")->trigger();
    QCOMPARE(h.prompter.dialogsRun(), dialogs);
    const auto* dialog = h.form->findChild<FindTextDialog*>(QStringLiteral("FindDialog1"));
    QVERIFY(!dialog || !dialog->isVisible());
  }

  void theCaretPositionFollowsMouseAndKeys() {
    FormHarness h;
    OpenCode(h);
    QPlainTextEdit* view = View(h);
    view->setFocus();
    PlaceCaret(h, 6, 3);
    QTest::mouseMove(view->viewport(), QPoint(5, 5));
    QTRY_COMPARE(h.Bar("StatusBar3")->panelText(0), QStringLiteral("7: 3"));
    // A key shows where the caret was while it goes down, where it is when
    // it comes up.
    QTest::keyPress(view, Qt::Key_Down);
    QCOMPARE(view->textCursor().blockNumber(), 7);
    QCOMPARE(h.Bar("StatusBar3")->panelText(0), QStringLiteral("7: 3"));
    QTest::keyRelease(view, Qt::Key_Down);
    QCOMPARE(h.Bar("StatusBar3")->panelText(0), QStringLiteral("8: 3"));
    // "x = a" has five characters, so End puts the caret at column 6, behind the last one.
    // keyClick sends press and release, which brings the bar up to date.
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(h.Bar("StatusBar3")->panelText(0), QStringLiteral("8: 6"));
  }

  void selectAllAndCopy_data() {
    QTest::addColumn<int>("bodyLines");
    QTest::addColumn<int>("lineLength");
    QTest::newRow("a short snippet: all of it") << 10 << 20;
    // 6000 lines of 99 characters and a line break come to about 600,000 characters, which is past
    // the limit. The short snippet stays far below it.
    QTest::newRow("a long one: the first 500000 characters") << 6000 << 99;
  }
  void selectAllAndCopy() {
    QFETCH(int, bodyLines);
    QFETCH(int, lineLength);
    FormHarness h;
    OpenCode(h, std::vector<std::string>(std::size_t(bodyLines),
                                         std::string(std::size_t(lineLength), 'x')));
    const QString all = View(h)->toPlainText();
    h.Action("SelectAll1")->trigger();
    const QTextCursor c = View(h)->textCursor();
    QCOMPARE(c.selectionStart(), 0);
    QCOMPARE(c.selectionEnd(), qMin(500000, int(all.size())));
    h.Action("Copy1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), all.left(500000));

    // The popup's items do the same.
    PlaceCaret(h, 2, 1);
    // PlaceCaret has dropped the first selection, so this item has to make it anew.
    h.Action("SelectAll2")->trigger();
    QCOMPARE(View(h)->textCursor().selectionEnd(), qMin(500000, int(all.size())));
    // Copy1 has left the expected text on the clipboard. Without another text in its place the
    // check below would pass even if the popup's item did nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    h.Action("CopytoClipboard1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), all.left(500000));
  }

  // Copy puts the shown characters of the selection on the clipboard, each
  // byte's own, whichever table shows them; a no-break space stays one.
  void copyKeepsTheSelectionsOwnCharacters_data() {
    QTest::addColumn<int>("table");
    QTest::newRow("Latin-1") << int(TextTable::Latin1);
    QTest::newRow("DOS") << int(TextTable::Dos);
  }
  void copyKeepsTheSelectionsOwnCharacters() {
    QFETCH(int, table);
    // Read before the change, so that the last line can put the table back.
    const TextTable before = DisplayTable();
    SetDisplayTable(static_cast<TextTable>(table));
    const std::string line =
        std::string("A") + char(160) + "B" + char(255) + char(1) + char(227 - 1);
    FormHarness h;
    OpenCode(h, {line, "END"});
    PlaceCaret(h, 6, 1, 5);  // all of line 5 and its line break
    h.Action("Copy1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), ToDisplay(line + "\n"));
    // Qt's own toPlainText() turns a no-break space into an ordinary one, so a copy made that way
    // would fail here with the Latin-1 table.
    QVERIFY(QGuiApplication::clipboard()->text().contains(ToDisplay(std::string(1, char(160)))));
    // Ctrl+C in the view copies the same way.
    QGuiApplication::clipboard()->clear();
    // The selection is still the one made above, and the clipboard was just cleared, so the text
    // can only come from this key.
    QTest::keyClick(View(h), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), ToDisplay(line + "\n"));
    SetDisplayTable(before);
  }

  // A line of 40,000 characters is shown in pieces, each laid out only when
  // in sight; find, the caret position and copy still speak of the line.
  void aVeryLongLineIsShownFolded() {
    std::string longLine(40000, 'x');
    longLine.replace(30000, 6, "FINDME");
    FormHarness h;
    OpenCode(h, {"short", longLine, "END"});
    QPlainTextEdit* view = View(h);
    QCOMPARE(view->document()->blockCount(), 5 + 3 + 2);  // the line in three pieces
    h.Find<QToolButton>("FindButton1")->click();
    auto* dialog = h.Find<FindTextDialog>("FindDialog1");
    dialog->SetFindText(QStringLiteral("findme"));
    dialog->SetSearchDown(true);
    PlaceCaret(h, 5, 1);
    emit dialog->findNext();
    const QTextCursor c = view->textCursor();
    QCOMPARE(c.selectedText(), QStringLiteral("FINDME"));
    QTest::keyClick(view, Qt::Key_Right);  // to the match's end
    QCOMPARE(h.Bar("StatusBar3")->panelText(0), QStringLiteral("7: 30007"));
    h.Action("SelectAll1")->trigger();
    h.Action("Copy1")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.contains(QString::fromStdString(longLine)));
    QCOMPARE(copied.count(QLatin1Char('\n')), 5 + 2);
    QCOMPARE(h.form->codePane().ViewedText(), copied);
    // What extraction saves: the lines as they are.
    const std::vector<std::string>& lines = h.form->codePane().viewText().lines();
    QCOMPARE(lines.size(), std::size_t(5 + 3));
    QVERIFY(lines[6] == longLine);
  }

  void copyWithNothingSelectedLeavesTheClipboard() {
    FormHarness h;
    OpenCode(h);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    PlaceCaret(h, 5, 3);
    // With a bare caret both copy commands must do nothing, rather than replace the clipboard with
    // an empty text.
    h.Action("Copy1")->trigger();
    h.Action("CopytoClipboard1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  }
};

QTEST_MAIN(TestCodeView)
#include "tst_code_view.moc"
