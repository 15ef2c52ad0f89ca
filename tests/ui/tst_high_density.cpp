// The window on a screen of double density (QT_SCALE_FACTOR=2): it lays out
// as at 1x, and the pictures are painted from their 2x drawings pixel for
// pixel, with nothing stretched or blurred.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "tests/ui/form_harness.h"
#include "ui/common/resources.h"
#include "ui/dialogs/about_box.h"

using namespace zup;
using namespace zup::test;

class TestHighDensity : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }
  void init() { ClearSettings(); }

  void theWindowLaysOutAsAt1x() {
    FormHarness h;
    h.OpenShown();
    // The design size where the screen has room for it; cut to the screen
    // where it has not (this screen is 400 pixels of 2 device pixels each).
    const QRect room = h.form->screen()->availableGeometry();
    QVERIFY(room.contains(h.form->frameGeometry()));
    QCOMPARE(h.form->width(),
             qMin(580, room.width() - (h.form->frameGeometry().width() - h.form->width())));
    const QWidget* client = h.form->centralWidget();
    const int cw = client->width();
    const int ch = client->height();
    QCOMPARE(h.List("ListBox1")->geometry(), QRect(3, 95, cw - 6, ch - 115));
  }

  // The new snippet's picture, painted in the list, is its 2x drawing pixel
  // for pixel, out to its edge.
  void theListsPaintTheirPicturesFromThe2xDrawings() {
    FormHarness h;
    fixture::WritePacket(h.dir, "ART.ZUP", ThreeSnippets());
    h.OpenShown({h.Path(h.dir.At("ART.ZUP"))});
    ItemListView* list = h.List("ListBox2");
    QTRY_COMPARE(list->model()->rowCount(), 3);
    const QRect row = list->visualRect(list->model()->index(1, 0));  // Starfield, new
    const QImage shot = list->viewport()->grab().toImage();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    const QImage art = QImage(QStringLiteral(":/pictures/NEW_BitMap@2x.png"))
                           .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(art.size(), QSize(32, 24));
    const QPoint origin = (row.topLeft() + QPoint(35, 2)) * 2;
    int compared = 0;
    for (int y = 0; y < art.height(); ++y)
      for (int x = 0; x < art.width(); ++x) {
        const QRgb want = art.pixel(x, y) | 0xFF000000u;
        if (want == qRgb(128, 0, 128)) continue;  // the list shows through
        QCOMPARE(QColor(shot.pixel(origin + QPoint(x, y))).name(), QColor(want).name());
        ++compared;
      }
    QVERIFY(compared > 200);
    // The left edge: where the picture meets the list, the next device pixel
    // is already the list's own colour, with no blend between.
    const QColor base = list->palette().color(QPalette::Base);
    int edgeRows = 0;
    for (int y = 0; y < art.height(); ++y) {
      int x = 0;
      while (x < art.width() && (art.pixel(x, y) | 0xFF000000u) == qRgb(128, 0, 128)) ++x;
      if (x == 0 || x == art.width()) continue;
      QCOMPARE(QColor(shot.pixel(origin + QPoint(x - 1, y))).name(), base.name());
      ++edgeRows;
    }
    QVERIFY(edgeRows > 0);
  }

  // A glyph button of the window shows its glyph at its 1x size in logical
  // pixels, painted from the 2x drawing.
  void theButtonsPaintTheirGlyphsFromThe2xDrawings() {
    FormHarness h;
    h.OpenShown();
    auto* button = h.Find<QToolButton>("DriveButton1");
    QCOMPARE(button->iconSize(), QSize(16, 16));
    const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage art = QImage(QStringLiteral(":/buttons/DriveButton1@2x.png"))
                           .convertToFormat(QImage::Format_ARGB32);
    // Somewhere in the button, the glyph's opaque pixels exactly.
    bool found = false;
    for (int oy = 0; oy + art.height() <= shot.height() && !found; ++oy)
      for (int ox = 0; ox + art.width() <= shot.width() && !found; ++ox) {
        bool same = true;
        for (int y = 0; y < art.height() && same; ++y)
          for (int x = 0; x < art.width() && same; ++x)
            if (qAlpha(art.pixel(x, y)) == 255 && art.pixel(x, y) != shot.pixel(ox + x, oy + y))
              same = false;
        found = same;
      }
    QVERIFY(found);
  }

  void theAboutWindowShowsIts2xHalves() {
    FormHarness h;
    h.OpenShown();
    h.Action("About1")->trigger();
    auto* about = h.form->findChild<TAboutBox*>(QStringLiteral("TAboutBox"));
    QVERIFY(about);
    const QPixmap left = about->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap();
    QCOMPARE(left.devicePixelRatio(), 2.0);
    QCOMPARE(left.size(), QSize(592, 308));
  }

  void glyphButtonsTakeTheir2xDrawings() {
    InitResources();
    const QIcon icon(QStringLiteral(":/buttons/RunButton1.png"));
    const QImage shown =
        icon.pixmap(QSize(16, 16), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage art = QImage(QStringLiteral(":/buttons/RunButton1@2x.png"))
                           .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(32, 32));
    QCOMPARE(shown, art);
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  TestHighDensity test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_high_density.moc"
