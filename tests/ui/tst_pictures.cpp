// The pictures in the program's resources: sizes and colours.
#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>

#include "ui/common/list_pictures.h"
#include "ui/common/readable_colors.h"
#include "ui/common/resources.h"

// Reads the PNG files built into the program's resources and checks their size, colours, contrast
// and double-size versions pixel by pixel. The checks come as pairs: a function ending in _data
// fills a table, and the function of the same name without that ending runs once for each row and
// fetches its columns with QFETCH. initTestCase runs once before them all, so the resources are
// set up before a picture is loaded. The last check has no table and goes through the program's
// own picture loader instead of opening the files directly.
class PicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { zup::InitResources(); }
  void haveTheirSizes_data();
  void haveTheirSizes();
  void listPicturesUseSixteenColoursOnPurple_data();
  void listPicturesUseSixteenColoursOnPurple();
  void everyPictureAndGlyphComesAtTwiceItsSize_data();
  void everyPictureAndGlyphComesAtTwiceItsSize();
  void marksShowOnLightAndDarkLists_data();
  void marksShowOnLightAndDarkLists();
  void picturesLoadAtTheScreensDensity();
};

namespace {
// Three of the tables are built from these names, which carry neither folder nor ".png". A name
// added here therefore also needs an "@2x" file, the sixteen colours and one of the two list
// sizes.
const char* const kListPictures[] = {"ZUP_BitMap", "CDE_BitMap",    "HOME_BitMap",
                                     "SUB_BitMap", "NEW_BitMap",    "SPECIAL_BitMap",
                                     "QB_BitMap",  "QBasic_BitMap", "PB_BitMap"};
}

void PicturesTest::haveTheirSizes_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QSize>("size");
  for (const char* name : kListPictures) {
    const QByteArray n(name);
    const bool folderRow =
        n.startsWith("ZUP") || n.startsWith("CDE") || n.startsWith("HOME") || n.startsWith("SUB");
    // The dialect badges are wider, for letters 8 pixels high.
    const bool dialect = n.startsWith("QB") || n.startsWith("PB");
    QTest::newRow(name) << QString::fromLatin1(name)
                        << (folderRow ? QSize(16, 14)
                            : dialect ? QSize(20, 12)
                                      : QSize(16, 12));
  }
  QTest::newRow("about_left") << "about_left" << QSize(296, 154);
  QTest::newRow("about_right") << "about_right" << QSize(155, 154);
  QTest::newRow("about_left@2x") << "about_left@2x" << QSize(592, 308);
  QTest::newRow("about_right@2x") << "about_right@2x" << QSize(310, 308);
  QTest::newRow("zupreader") << "zupreader" << QSize(64, 64);
}

void PicturesTest::haveTheirSizes() {
  QFETCH(QString, name);
  QFETCH(QSize, size);
  const QImage image(QStringLiteral(":/pictures/%1.png").arg(name));
  // A missing or unreadable resource gives a null image, so this names the picture before the size
  // comparison can fail less clearly.
  QVERIFY2(!image.isNull(), qPrintable(name));
  QCOMPARE(image.size(), size);
}

void PicturesTest::listPicturesUseSixteenColoursOnPurple_data() {
  QTest::addColumn<QString>("name");
  for (const char* name : kListPictures) {
    QTest::newRow(name) << QString::fromLatin1(name);
    QTest::addRow("%s@2x", name) << QString::fromLatin1(name) + "@2x";
  }
}

void PicturesTest::listPicturesUseSixteenColoursOnPurple() {
  QFETCH(QString, name);
  // The match is exact: a pixel one step off, such as 127 instead of 128, fails. qRgb sets alpha
  // to 255, which is why pixels are made opaque below before they are looked up.
  const QSet<QRgb> palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  const QImage image =
      QImage(QStringLiteral(":/pictures/%1.png").arg(name)).convertToFormat(QImage::Format_RGB32);
  int purple = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
      QVERIFY2(palette.contains(pixel), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
      if (pixel == qRgb(128, 0, 128)) ++purple;
    }
  // The background shows at the corners, where none of the pictures draws.
  QCOMPARE(image.pixel(0, 0) | 0xFF000000u, qRgb(128, 0, 128));
  QVERIFY(purple > 0);
}

void PicturesTest::everyPictureAndGlyphComesAtTwiceItsSize_data() {
  QTest::addColumn<QString>("path");
  // The path stops before the suffix so that the test can add both ".png" and "@2x.png" to it.
  for (const char* name : kListPictures)
    QTest::newRow(name) << QStringLiteral(":/pictures/%1").arg(QLatin1String(name));
  for (const char* name : {"DriveButton1", "SearchButton1", "InstallButton1", "SortButton1",
                           "NewfilesButton1", "NewfilesButton2", "FindSnipButton1", "FirstButton3",
                           "LeftButton1", "RightButton1", "LastButton2", "FindButton1",
                           "PrintButton1", "PostitButton1", "ExtractButton1", "RunButton1"})
    QTest::newRow(name) << QStringLiteral(":/buttons/%1").arg(QLatin1String(name));
}

// Each pixel of the 1x art is a square of four at 2x (the marks' light ring
// aside, which is finer at 2x).
void PicturesTest::everyPictureAndGlyphComesAtTwiceItsSize() {
  QFETCH(QString, path);
  // Both images get the same format with alpha kept, so the comparison covers transparency as well
  // as colour.
  const QImage one = QImage(path + ".png").convertToFormat(QImage::Format_ARGB32);
  const QImage two = QImage(path + "@2x.png").convertToFormat(QImage::Format_ARGB32);
  QVERIFY(!one.isNull());
  QVERIFY(!two.isNull());
  // This has to hold before the loop, which halves the coordinates of the large image to index the
  // small one. At 32 x 24 the last pixel (31, 23) reads (15, 11), still inside 16 x 12.
  QCOMPARE(two.size(), one.size() * 2);
  // The underscore and the capitals keep NewfilesButton1 from counting as a mark.
  const bool mark = path.contains("NEW_") || path.contains("SPECIAL_");
  int differ = 0;
  for (int y = 0; y < two.height(); ++y)
    for (int x = 0; x < two.width(); ++x)
      if (two.pixel(x, y) != one.pixel(x / 2, y / 2)) ++differ;
  // A mark that is merely the small art doubled fails here, since its ring must be drawn finer.
  if (mark) {
    QVERIFY(differ > 0);
  } else {
    QCOMPARE(differ, 0);
  }
}

void PicturesTest::marksShowOnLightAndDarkLists_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QColor>("background");
  for (const char* name : {"NEW_BitMap", "SPECIAL_BitMap", "NEW_BitMap@2x", "SPECIAL_BitMap@2x"}) {
    QTest::addRow("%s on white", name) << QString::fromLatin1(name) << QColor(Qt::white);
    QTest::addRow("%s on light grey", name)
        << QString::fromLatin1(name) << QColor(0xe0, 0xe0, 0xe0);
    QTest::addRow("%s on dark grey", name) << QString::fromLatin1(name) << QColor(0x2b, 0x2b, 0x2b);
    QTest::addRow("%s on black", name) << QString::fromLatin1(name) << QColor(Qt::black);
  }
}

// All around the mark, its outermost pixel or the one inside it stands out
// from the list's background by at least 3:1, the least contrast for a
// picture that must be seen.
void PicturesTest::marksShowOnLightAndDarkLists() {
  QFETCH(QString, name);
  QFETCH(QColor, background);
  const QImage image =
      QImage(QStringLiteral(":/pictures/%1.png").arg(name)).convertToFormat(QImage::Format_RGB32);
  const QRgb purple = qRgb(128, 0, 128);
  auto shows = [&](QPoint p) { return zup::ContrastRatio(image.pixelColor(p), background) >= 3.0; };
  // A point outside the image counts as background, so a mark pixel on the image's border is an
  // edge pixel. The bounds test comes first because pixel() must not be asked for a point outside.
  auto isMark = [&](QPoint p) {
    return image.rect().contains(p) && (image.pixel(p) | 0xFF000000u) != purple;
  };
  int edge = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QPoint p(x, y);
      if (!isMark(p)) continue;
      // Only the four direct neighbours count, not the diagonal ones.
      const QPoint next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      bool outer = false;
      for (const QPoint& n : next) outer |= !isMark(n);
      if (!outer) continue;
      ++edge;
      bool seen = shows(p);
      // Any neighbour belonging to the mark may supply the contrast. On a white list a white ring
      // pixel has a ratio of 1:1 and passes only through a darker neighbour. isMark also keeps
      // shows from reading outside the image.
      for (const QPoint& n : next) seen |= isMark(n) && shows(n);
      QVERIFY2(seen, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
  // Without this, an entirely purple picture would pass with nothing checked.
  QVERIFY(edge > 0);
}

void PicturesTest::picturesLoadAtTheScreensDensity() {
  const QPixmap one = zup::Pictures::LoadPicture("NEW_BitMap", 1.0);
  const QPixmap two = zup::Pictures::LoadPicture("NEW_BitMap", 2.0);
  QCOMPARE(one.size(), QSize(16, 12));
  QCOMPARE(two.size(), QSize(32, 24));
  QCOMPARE(two.devicePixelRatio(), 2.0);
  // The 32 x 24 pixels divided by the ratio of 2 take the same 16 x 12 space on screen as the
  // plain picture.
  QCOMPARE(two.deviceIndependentSize(), QSizeF(16, 12));
  // mask() is null for a pixmap without an alpha channel, so the loaded picture must carry
  // transparency.
  QVERIFY(!two.mask().isNull());
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
