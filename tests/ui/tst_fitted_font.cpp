// A caption's fitted font: the largest pixel size below the font's at which
// the caption fits its box, found from an estimate rather than size by size,
// is the one the walk down through every size finds.
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

#include "ui/common/fitted_font.h"

namespace {

bool Fits(const QFont& font, const QString& text, const QSize& room) {
  const QFontMetrics m(font);
  return m.horizontalAdvance(text) <= room.width() && m.height() <= room.height();
}

// Every size from the font's own down to 5 pixels.
QFont WalkedDown(QFont font, const QString& text, const QSize& room) {
  if (Fits(font, text, room)) return font;
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  while (--pixels > 5) {
    font.setPixelSize(pixels);
    if (Fits(font, text, room)) return font;
  }
  font.setPixelSize(5);
  return font;
}

}  // namespace

class TestFittedFont : public QObject {
  Q_OBJECT

 private slots:
  void theEstimateFindsTheSizeOfTheWalk() {
    // The column captions and status lines the window fits, and boxes from
    // roomy to too small for any size.
    const QStringList texts = {"Index", "Subject", "Contributor", "Lines", "QB",
                               "QBas",  "PB",      "Packet",      "Xg",    "Select a snippet"};
    for (const QFont& base :
         {QFont(QStringLiteral("Small Fonts"), 7), QFont(QStringLiteral("Arial"), 9),
          QFont(QStringLiteral("Arial"), 20), QFont(QStringLiteral("MS Sans Serif"), 8)}) {
      for (const QString& text : texts) {
        for (const QSize room : {QSize(400, 40), QSize(40, 10), QSize(22, 10), QSize(21, 10),
                                 QSize(60, 13), QSize(QWIDGETSIZE_MAX, 15), QSize(3, 3)}) {
          // Twice: the second answer is the one kept from the first.
          for (int pass = 0; pass < 2; ++pass) {
            const QFont fitted = zup::FittedFont(base, text, room);
            const QFont walked = WalkedDown(base, text, room);
            QVERIFY2(fitted == walked, qPrintable(QStringLiteral("%1 \"%2\" in %3x%4: %5, not %6")
                                                      .arg(base.family(), text)
                                                      .arg(room.width())
                                                      .arg(room.height())
                                                      .arg(fitted.pixelSize())
                                                      .arg(walked.pixelSize())));
          }
        }
      }
    }
  }
};

QTEST_MAIN(TestFittedFont)
#include "tst_fitted_font.moc"
