// The window with a dark palette (the Fusion style, as on a desktop in a
// dark theme): every text it shows stands out from its background by at
// least 4.5:1, the design's black text colours included.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyleFactory>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>

#include "tests/ui/form_harness.h"
#include "ui/common/readable_colors.h"
#include "ui/widgets/code_view.h"
#include "ui/widgets/flat_button.h"

using namespace zup;
using namespace zup::test;

namespace {

QPalette Dark() {
  QPalette p;
  const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xf0, 0xf0, 0xf0);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
  p.setColor(QPalette::PlaceholderText, QColor(0x70, 0x70, 0x70));
  p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
  p.setColor(QPalette::Mid, QColor(0x40, 0x40, 0x40));
  p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  return p;
}

// The contrast of the strongest ink of a widget's picture against the
// colour that covers most of it (its background).
// Within `part` only, where given (the text columns of a list, without its
// pictures).
double InkContrast(QWidget* w, const QRect& part = QRect()) {
  const QImage shot = w->grab(part.isNull() ? QRect(QPoint(0, 0), w->size()) : part)
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> counts;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y)];
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  double best = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    best = std::max(best, ContrastRatio(QColor(it.key()), QColor(background)));
  return best;
}

}  // namespace

class TestDarkPalette : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(Dark());
  }
  void init() { ClearSettings(); }

  void everyTextReadsOnTheDarkPalette() {
    FormHarness h;
    fixture::WritePacket(h.dir, "ART.ZUP", ThreeSnippets());
    h.OpenShown({h.Path(h.dir.At("ART.ZUP"))});
    QStringList checked;
    auto check = [&](QWidget* w, const QString& what, const QRect& part = QRect()) {
      QVERIFY2(w, qPrintable(what));
      const double c = InkContrast(w, part);
      QVERIFY2(c >= kReadableContrast, qPrintable(QStringLiteral("%1: %2").arg(what).arg(c)));
      checked << what;
    };
    QCOMPARE(h.Tabs()->currentIndex(), 1);
    // The text of the items as they stand, not the focus or the selection.
    h.List("ListBox2")->selectionModel()->clear();
    check(h.List("ListBox2")->viewport(), "snippet list", QRect(55, 0, 220, 40));
    check(h.Find<FlatButton>("SubjectButton1"), "column button");
    check(h.Bar("StatusBar2")->findChild<QLabel*>("Panel0"), "snippet status bar");

    // The packet list: the design draws it in black.
    h.ClickTab(0);
    h.List("ListBox1")->selectionModel()->clear();
    check(h.List("ListBox1")->viewport(), "packet list", QRect(25, 0, 110, 40));
    check(h.Tabs(), "tabs");
    check(h.Bar("StatusBar1")->findChild<QLabel*>("Panel0"), "status bar");

    h.ClickTab(1);
    h.DoubleClick("ListBox2", 0);
    QTRY_COMPARE(h.Tabs()->currentIndex(), 2);
    auto* view = h.Find<CodeView>("RichEdit1");
    view->highlightShown();
    check(view->viewport(), "code view");
    for (const char* box : {"Author1", "Subject1", "Code1", "Lines1"})
      check(h.Find<QLineEdit>(box), QLatin1String(box));
    for (QLabel* label : h.Find<QWidget>("Panel3")->findChildren<QLabel*>())
      check(label, label->text());
    check(view->gutter(), "line numbers");
    // Every colour of the highlighting, on the view's background.
    const QColor base = view->palette().color(QPalette::Base);
    QCOMPARE(view->palette().color(QPalette::Text), Dark().color(QPalette::Text));
    int formats = 0;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
      for (const QTextLayout::FormatRange& r : b.layout()->formats()) {
        QVERIFY(ContrastRatio(r.format.foreground().color(), base) >= kReadableContrast);
        ++formats;
      }
    QVERIFY(formats > 0);
    QVERIFY(checked.size() > 12);
  }
};

QTEST_MAIN(TestDarkPalette)
#include "tst_dark_palette.moc"
