// The coloured BASIC of the code view: what a line's words are, the colours
// readable on light and dark palettes, only the lines shown coloured, the
// line numbers of the gutter and the zoom.
#include <QApplication>
#include <QPalette>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/common/readable_colors.h"
#include "ui/common/view_text.h"
#include "ui/widgets/basic_highlighter.h"
#include "ui/widgets/code_view.h"

using namespace zup;

// Checks BASIC colouring from the bottom up. The line scanner is tested on single lines written
// out as "Token:text". The highlighter's colours are measured for contrast on a light and a dark
// palette. The code view is then shown with texts whose first five blocks are comment lines, to
// test lazy colouring, the gutter's numbers, folded lines and zoom. Colouring while scrolling
// happens later in the event loop, so those checks wait for it instead of testing at once.
Q_DECLARE_METATYPE(zup::BasicToken)

namespace {

// The spans of a line written as "Token:text" items.
QStringList Spans(const QString& line) {
  // The token's value is the index into this array, so the names must stand in the order of the
  // enum.
  static const char* const names[] = {"Keyword", "String", "Comment", "Number", "Label"};
  QStringList out;
  for (const BasicSpan& s : ScanBasicLine(line))
    out << QStringLiteral("%1:%2").arg(QLatin1String(names[static_cast<int>(s.token)]),
                                       line.mid(s.start, s.length));
  return out;
}

// The placeholder grey has a contrast of only about 2.25 to 1 against the window colour, so a
// gutter that used it unchanged would miss the 4.5 asked for below.
QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  p.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
  p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  p.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
  p.setColor(QPalette::PlaceholderText, QColor(0x60, 0x60, 0x60));
  p.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
  return p;
}

// Here the placeholder grey is fainter still, about 1.35 to 1 against the window colour.
QPalette LightPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::PlaceholderText, QColor(0xd0, 0xd0, 0xd0));
  return p;
}

// A view text: the five comment lines, then `body`.
QString ShownText(const QStringList& body) {
  // With the five comment lines in front, body line i, counted from 0, lands in block 5 + i.
  QStringList lines;
  for (int i = 0; i < CodeView::kCommentLines; ++i) lines << QStringLiteral("' comment %1").arg(i);
  lines << body;
  return lines.join(QLatin1Char('\n'));
}

// Looks at the formats laid over the block's layout, which leave the document itself unchanged. A
// block without any coloured word has none either, so the tests ask about lines that hold a
// keyword.
bool HasFormats(const QTextBlock& b) {
  return !b.layout()->formats().isEmpty();
}

}  // namespace

class TestBasicHighlighter : public QObject {
  Q_OBJECT

 private slots:
  // The column names must match those fetched in the test function of the same name.
  void linesAreSplitIntoTheirWords_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("spans");
    QTest::newRow("keywords in any case, names left plain")
        << "print x: Print y: PRINT z"
        << QStringList{"Keyword:print", "Keyword:Print", "Keyword:PRINT"};
    // The type suffix belongs to the keyword, while the names a$ and b$ give no span at all.
    QTest::newRow("a keyword with its type suffix")
        << "a$ = CHR$(65) + left$(b$, 2)"
        << QStringList{"Keyword:CHR$", "Number:65", "Keyword:left$", "Number:2"};
    QTest::newRow("a name that starts like a keyword") << "printer = 1" << QStringList{"Number:1"};
    QTest::newRow("a string, with a quote mark of comment inside")
        << "PRINT \"don't stop\"" << QStringList{"Keyword:PRINT", "String:\"don't stop\""};
    QTest::newRow("a string left open to the line's end")
        << "PRINT \"open" << QStringList{"Keyword:PRINT", "String:\"open"};
    QTest::newRow("an apostrophe comment after code")
        << "CLS ' clear it, PRINT no more"
        << QStringList{"Keyword:CLS", "Comment:' clear it, PRINT no more"};
    // The comment takes the quotes with it: no separate String span may appear inside.
    QTest::newRow("REM runs to the end of the line")
        << "x = 1: REM set \"x\"" << QStringList{"Number:1", "Comment:REM set \"x\""};
    QTest::newRow("REMARK is a name, not a comment") << "remark = 2" << QStringList{"Number:2"};
    // The sign in an exponent is part of the number, but the plus signs between the terms are not.
    QTest::newRow("numbers: decimals, exponents, suffixes, hex and octal")
        << "x = 3.14 + 1E-3 + 2.5D+10 + 7& + .5! + &HFF + &O17 + &B101"
        << QStringList{"Number:3.14", "Number:1E-3", "Number:2.5D+10", "Number:7&",
                       "Number:.5!",  "Number:&HFF", "Number:&O17",    "Number:&B101"};
    // The same digits are a label at the start of the line and a plain number after GOTO.
    QTest::newRow("a line number")
        << "100 GOTO 100" << QStringList{"Label:100", "Keyword:GOTO", "Number:100"};
    // The label's span leaves out the indentation but includes the colon. The target after GOSUB
    // stays plain.
    QTest::newRow("a label, indented")
        << "  Retry: GOSUB Redraw" << QStringList{"Label:Retry:", "Keyword:GOSUB"};
    QTest::newRow("a keyword before a colon is no label")
        << "CLS: END" << QStringList{"Keyword:CLS", "Keyword:END"};
    QTest::newRow("PowerBASIC words")
        << "INCR i: DECR j: n = TALLY(a$, \"x\")"
        << QStringList{"Keyword:INCR", "Keyword:DECR", "Keyword:TALLY", "String:\"x\""};
    QTest::newRow("digits inside a name are not a number") << "x1 = y2" << QStringList{};
    QTest::newRow("box-drawing characters are plain text")
        << QStringLiteral(u"PRINT \"╔══╗\"")
        << QStringList{"Keyword:PRINT", QStringLiteral(u"String:\"╔══╗\"")};
  }
  void linesAreSplitIntoTheirWords() {
    QFETCH(QString, line);
    QFETCH(QStringList, spans);
    // The whole list is compared, so a span too many or in the wrong order fails as surely as a
    // missing one.
    QCOMPARE(Spans(line), spans);
  }

  void coloursAreReadableOnLightAndDarkPalettes_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << LightPalette();
    QTest::newRow("dark") << DarkPalette();
  }
  void coloursAreReadableOnLightAndDarkPalettes() {
    QFETCH(QPalette, palette);
    QTextDocument doc;
    BasicHighlighter h(&doc);
    h.SetPalette(palette);
    for (BasicToken t : {BasicToken::Keyword, BasicToken::String, BasicToken::Comment,
                         BasicToken::Number, BasicToken::Label}) {
      const QColor c = h.FormatOf(t).foreground().color();
      // 4.5 to 1 is the contrast that WCAG level AA asks for in normal text.
      QVERIFY2(ContrastRatio(c, palette.color(QPalette::Base)) >= 4.5,
               qPrintable(QStringLiteral("token %1: %2").arg(static_cast<int>(t)).arg(c.name())));
    }
    // The gutter's numbers too, from a placeholder colour too faint as it is.
    CodeView view;
    view.setPalette(palette);
    view.setPlainText(ShownText({"PRINT 1"}));
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.gutter()->grab().toImage();
    const QColor background = palette.color(QPalette::Window);
    // 1 is the lowest contrast there is, that of two equal colours.
    double best = 1;
    // The best pixel counts, because smoothed edges of a digit lie between its colour and the
    // background. The last column is left out, so nothing drawn along that edge can pass for a
    // digit.
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width() - 1; ++x)
        best = std::max(best, ContrastRatio(shot.pixelColor(x, y), background));
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
  }

  // The design's black text stays black on white, and gives way to the
  // palette's text colour on a dark theme, also when the theme changes
  // after the colour was chosen.
  void theChosenTextColourGivesWayWhereItWouldNotRead() {
    // The view is a child of the window: it takes over the window's palette changes and is deleted
    // with it.
    QWidget window;
    window.setPalette(LightPalette());
    auto* view = new CodeView(&window);
    view->setChosenTextColor(Qt::black);
    QCOMPARE(view->palette().color(QPalette::Text), QColor(Qt::black));
    // Only the window's palette is set; the view has to notice the change by itself and weigh the
    // chosen black against the new background.
    window.setPalette(DarkPalette());
    QCOMPARE(view->palette().color(QPalette::Text), DarkPalette().color(QPalette::Text));
    QCOMPARE(view->palette().color(QPalette::Base), DarkPalette().color(QPalette::Base));
    view->setChosenTextColor(QColor(0xff, 0xff, 0x80));  // a light yellow reads on dark
    QCOMPARE(view->palette().color(QPalette::Text), QColor(0xff, 0xff, 0x80));
    // The light yellow that read well on dark is nearly invisible on white, so the palette's black
    // takes its place.
    window.setPalette(LightPalette());
    QCOMPARE(view->palette().color(QPalette::Text), QColor(Qt::black));
  }

  void onlyTheLinesShownAreColoured() {
    QStringList body;
    for (int i = 0; i < 5000; ++i) body << QStringLiteral("PRINT %1 ' line").arg(i);
    CodeView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showText(ShownText(body));
    // Block 6 is the second body line, near the top and therefore in view.
    QTRY_VERIFY(HasFormats(view.document()->findBlockByNumber(6)));
    QVERIFY(!HasFormats(view.document()->findBlockByNumber(4000)));
    // Walks through all 5005 blocks; a window 300 pixels high shows far fewer than 200 lines, even
    // with some margin.
    int coloured = 0;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next())
      coloured += BasicHighlighter::IsHighlighted(b) ? 1 : 0;
    QVERIFY2(coloured < 200, qPrintable(QString::number(coloured)));
    // Scrolling colours what comes into view.
    view.verticalScrollBar()->setValue(3990);
    // QPlainTextEdit scrolls by lines, so the point near the corner falls in one of the lines just
    // brought into view.
    QTRY_VERIFY(HasFormats(view.cursorForPosition(QPoint(4, 4)).block()));
    // The colours do not change the text.
    QCOMPARE(view.document()->findBlockByNumber(4000).text(), QStringLiteral("PRINT 3995 ' line"));
  }

  void highlightingOffLeavesPlainTextAndNoGutter() {
    CodeView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setPlainText(ShownText({"PRINT 1", "END"}));
    // Colours the visible lines at once, so the next check need not wait.
    view.highlightShown();
    QVERIFY(HasFormats(view.document()->findBlockByNumber(5)));
    QVERIFY(view.gutterWidth() > 0);
    // Kept for comparison: without the gutter its width must go to the text.
    const int widthWith = view.viewport()->width();

    view.setHighlighting(false);
    QVERIFY(!HasFormats(view.document()->findBlockByNumber(5)));
    QCOMPARE(view.gutterWidth(), 0);
    QVERIFY(view.gutter()->isHidden());
    QVERIFY(view.viewport()->width() > widthWith);

    view.setHighlighting(true);
    // Switching back on colours the lines through the event loop, hence the waiting check.
    QTRY_VERIFY(HasFormats(view.document()->findBlockByNumber(5)));
    QVERIFY(view.gutter()->isVisible());
  }

  void theGutterCountsFromTheFirstLineAfterTheCommentBlock() {
    QCOMPARE(CodeView::LineNumberOf(0), 0);
    QCOMPARE(CodeView::LineNumberOf(4), 0);
    QCOMPARE(CodeView::LineNumberOf(5), 1);
    // The first block after the five comment lines is number 1, so the number is the block less 4:
    // 104 gives 100. Blocks 0 to 4 give 0, which stands for no number.
    QCOMPARE(CodeView::LineNumberOf(104), 100);
    // Room for the widest number.
    CodeView view;
    QStringList body;
    // Line numbers up to 12000 need five digits, against a single digit for the text of one line.
    for (int i = 0; i < 12000; ++i) body << QStringLiteral("x");
    view.setPlainText(ShownText({"x"}));
    const int narrow = view.gutterWidth();
    view.setPlainText(ShownText(body));
    QVERIFY(view.gutterWidth() > narrow);
  }

  void aFoldedLineIsNumberedOnceAndTheLinesAfterItKeepTheirNumbers() {
    zup::ViewText text;
    for (int i = 0; i < CodeView::kCommentLines; ++i) text.AddLine("' comment");
    text.AddLine("PRINT 1");
    // Two full pieces and a rest of 10 characters fill blocks 6, 7 and 8. With five comments,
    // PRINT 1 and END that makes 10 blocks.
    text.AddLine(std::string(2 * zup::ViewText::kFoldLength + 10, 'x'));  // three blocks
    text.AddLine("END");
    CodeView view;
    view.showText(text.DocumentText(), text.ContinuationBlocks());
    QCOMPARE(view.blockCount(), 10);
    QCOMPARE(view.continuations(), (std::vector<int>{7, 8}));
    // Continuations get 0 and are not counted: block 9 is 9 less 4, less the two continuations
    // before it, so 3.
    const std::pair<int, int> numbers[] = {{4, 0}, {5, 1}, {6, 2}, {7, 0}, {8, 0}, {9, 3}};
    for (const auto& [block, number] : numbers)
      QCOMPARE(CodeView::LineNumberOf(block, view.continuations()), number);
    // A text shown without folds has none left over.
    view.setPlainText(ShownText({"PRINT 1"}));
    QVERIFY(view.continuations().empty());
  }

  void zoomChangesTheShownFontNotTheChosenOne() {
    CodeView view;
    QFont chosen(QStringLiteral("Courier New"), 10);
    view.setFont(chosen);
    view.setPlainText(ShownText({"PRINT 1"}));
    QSignalSpy spy(&view, &CodeView::zoomChanged);
    view.zoomBy(3);
    QCOMPARE(view.zoom(), 3);
    QCOMPARE(spy.count(), 1);
    // font() still gives the chosen 10 points; the 3 steps of zoom show only in shownFont and in
    // the document's font.
    QCOMPARE(view.font().pointSize(), 10);
    QCOMPARE(view.shownFont().pointSize(), 13);
    QCOMPARE(view.document()->defaultFont().pointSize(), 13);
    // A new chosen font keeps the zoom.
    chosen.setPointSize(12);
    // 12 points plus the zoom of 3 makes 15.
    view.setFont(chosen);
    QCOMPARE(view.document()->defaultFont().pointSize(), 15);
    // A zoom out of range is brought to the nearest limit, not refused.
    view.setZoom(1000);
    QCOMPARE(view.zoom(), CodeView::kMaxZoom);
    view.setZoom(-1000);
    QCOMPARE(view.zoom(), CodeView::kMinZoom);
    // Even at the smallest zoom the font must keep at least 4 points.
    QVERIFY(view.shownFont().pointSizeF() >= 4);
    // Zoom 0 gives back the chosen 12 points, so going to the limits has not altered the chosen
    // font.
    view.setZoom(0);
    QCOMPARE(view.document()->defaultFont().pointSize(), 12);
  }
};

QTEST_MAIN(TestBasicHighlighter)
#include "tst_basic_highlighter.moc"
