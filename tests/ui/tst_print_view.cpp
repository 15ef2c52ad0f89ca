// Printing the code view, to PDF files.
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "ui/common/print_view.h"

// Prints plain text to PDF files in a temporary folder and reads them back to check the page count
// and the document title. Text lengths are given in pages and turned into lines by measuring the
// font on the printer, so the expected counts do not depend on one machine's font.
class PrintViewTest : public QObject {
  Q_OBJECT
 private slots:
  void printsPageAfterPage_data();
  void printsPageAfterPage();
  void namesTheJob();
};

namespace {

QString Lines(int count) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << QStringLiteral("%1 PRINT \"LINE %1\"").arg(i * 10);
  return lines.join(QLatin1Char('\n'));
}

int PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QString pdf = QString::fromLatin1(file.readAll());
  // Counts page objects. The lookahead leaves out "/Type /Pages", the page tree node, which would
  // otherwise add to the count.
  return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// Lines that fit on one page of `printer` in `font`.
double LinesPerPage(QPrinter& printer, const QFont& font) {
  // Measuring for the printer gives the spacing in its own pixels, the unit of the page height
  // below.
  QFontMetricsF metrics(font, &printer);
  return printer.pageRect(QPrinter::DevicePixel).height() / metrics.lineSpacing();
}

}  // namespace

void PrintViewTest::printsPageAfterPage_data() {
  QTest::addColumn<double>("pagesOfText");
  QTest::addColumn<int>("pages");
  QTest::newRow("one short line on one page") << 0.0 << 1;
  QTest::newRow("half a page of lines") << 0.5 << 1;
  QTest::newRow("two and a half pages of lines") << 2.5 << 3;
  QTest::newRow("four and a half pages of lines") << 4.5 << 5;
}

void PrintViewTest::printsPageAfterPage() {
  QFETCH(double, pagesOfText);
  QFETCH(int, pages);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("out.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  const QFont font(QStringLiteral("Courier New"), 10);
  // With 60 lines to a page, 2.5 pages become 150 lines on three pages; 0.0 is raised to one line.
  // The half pages keep rounding away from a page boundary.
  const int lines = std::max(1, int(std::lround(pagesOfText * LinesPerPage(printer, font))));

  QVERIFY(
      zup::PrintPlainText(Lines(lines), font, printer, QStringLiteral("From the ZUP Archives: X")));
  QVERIFY(QFile::exists(path));
  QVERIFY(QFile(path).size() > 0);
  QCOMPARE(PdfPages(path), pages);
}

void PrintViewTest::namesTheJob() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("named.pdf")));
  const QString title = QStringLiteral("From the ZUP Archives: MOUSE.BAS");
  QVERIFY(zup::PrintPlainText(QStringLiteral("PRINT 1"), QFont(), printer, title));
  QCOMPARE(printer.docName(), title);
  QFile file(dir.filePath(QStringLiteral("named.pdf")));
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The PDF's document title, which Qt writes as UTF-16 text.
  QByteArray utf16("\xFE\xFF", 2);
  // The high byte goes first, matching the FE FF mark: "F" becomes 00 46.
  for (QChar c : title) {
    utf16.append(char(c.unicode() >> 8));
    utf16.append(char(c.unicode() & 0xFF));
  }
  const QByteArray pdf = file.readAll();
  QVERIFY(pdf.contains(title.toLatin1()) || pdf.contains(utf16));
}

QTEST_MAIN(PrintViewTest)
#include "tst_print_view.moc"
