// The list sorts order by collation keys made once per item; they must order
// exactly as comparing the texts pair by pair does, in any locale.
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/locale_compare.h"

// Checks, for one locale per data row, that keys prepared from a whole list sort like direct
// comparison. The data slot supplies the locale names; the test makes that locale the default
// before it creates either comparer, prepares the collation from the sample texts, then compares
// each ordered pair both ways, an item with itself included. At the end the default goes back to
// C.
class LocaleCollationTest : public QObject {
  Q_OBJECT
 private slots:
  void keysOrderAsTheComparisonDoes_data();
  void keysOrderAsTheComparisonDoes();
};

void LocaleCollationTest::keysOrderAsTheComparisonDoes_data() {
  QTest::addColumn<QString>("locale");
  for (const char* l : {"C", "en_US", "de_DE", "sv_SE", "fr_FR"}) QTest::newRow(l) << QString(l);
}

void LocaleCollationTest::keysOrderAsTheComparisonDoes() {
  QFETCH(QString, locale);
  QLocale::setDefault(QLocale(locale));
  // The bytes are Latin-1, as the failure message decodes them. "Stra\xdf" and "e" are separate
  // literals because a hex escape would swallow the e as another digit.
  const std::vector<std::string> keys = {
      "Hello world",
      "HELLO WORLD",
      "hello",
      "\xe4rger",
      "Arger",
      "Zebra",
      "zebra 2",
      "\xc5ngstr\xf6m",
      "angstrom",
      "Stra\xdf"
      "e",
      "strasse",
      "_under",
      "123",
      "  lead",
      "caf\xe9",
      "cafe",
      "Cafe",
      "\xff",
      "",
      "\xb5m",
      "\xcc\xd7",
      "\xec\xf7",
      "\xde",
      "\xfe",
      "\xdf",
      "\xb5",
      "\xbc",
      "\x7f",
      "\xa0x",
  };
  const zup::KeyCompare compare = zup::LocaleCompare();
  std::unique_ptr<zup::KeyCollation> collation = zup::LocaleCollation();
  collation->Prepare(keys);
  for (std::size_t a = 0; a < keys.size(); ++a)
    for (std::size_t b = 0; b < keys.size(); ++b) {
      const int want = compare(keys[a], keys[b]);
      const int got = collation->Compare(a, b);
      // Only signs have to agree: -1 against -7 passes, 0 against 1 fails.
      QVERIFY2((want < 0) == (got < 0) && (want == 0) == (got == 0),
               qPrintable(QString("%1 vs %2")
                              .arg(QString::fromLatin1(keys[a].c_str()),
                                   QString::fromLatin1(keys[b].c_str()))));
    }
  QLocale::setDefault(QLocale::c());
}

QTEST_GUILESS_MAIN(LocaleCollationTest)
#include "tst_locale_collation.moc"
