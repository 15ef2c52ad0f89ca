// The pictures in the program's resources: sizes and colours.
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

#include "ui/resources.h"

class PicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { zup::InitResources(); }
  void haveTheirSizes_data();
  void haveTheirSizes();
  void listPicturesUseSixteenColoursOnPurple_data();
  void listPicturesUseSixteenColoursOnPurple();
};

namespace {
const char* const kListPictures[] = {"ZUP_BitMap", "CDE_BitMap",    "HOME_BitMap",
                                     "SUB_BitMap", "NEW_BitMap",    "SPECIAL_BitMap",
                                     "QB_BitMap",  "QBasic_BitMap", "PB_BitMap"};
}

void PicturesTest::haveTheirSizes_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QSize>("size");
  for (const char* name : kListPictures) {
    const bool folderRow =
        QByteArray(name).startsWith("ZUP") || QByteArray(name).startsWith("CDE") ||
        QByteArray(name).startsWith("HOME") || QByteArray(name).startsWith("SUB");
    QTest::newRow(name) << QString::fromLatin1(name) << (folderRow ? QSize(16, 14) : QSize(16, 12));
  }
  QTest::newRow("about_left") << "about_left" << QSize(296, 154);
  QTest::newRow("about_right") << "about_right" << QSize(155, 154);
  QTest::newRow("zupreader") << "zupreader" << QSize(64, 64);
}

void PicturesTest::haveTheirSizes() {
  QFETCH(QString, name);
  QFETCH(QSize, size);
  const QImage image(QStringLiteral(":/pictures/%1.png").arg(name));
  QVERIFY2(!image.isNull(), qPrintable(name));
  QCOMPARE(image.size(), size);
}

void PicturesTest::listPicturesUseSixteenColoursOnPurple_data() {
  QTest::addColumn<QString>("name");
  for (const char* name : kListPictures) QTest::newRow(name) << QString::fromLatin1(name);
}

void PicturesTest::listPicturesUseSixteenColoursOnPurple() {
  QFETCH(QString, name);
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

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
