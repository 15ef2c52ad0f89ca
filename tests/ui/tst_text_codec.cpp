// The two tables between the packets' bytes and the screen: every byte
// round-trips through both, the DOS table shows the code page 437 glyphs,
// typed characters without a byte are refused.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <string>

#include "ui/common/text_codec.h"

using namespace zup;

namespace {

// Types each character as a key press carrying its text, as a keyboard
// layout with that character would.
void Type(QLineEdit& edit, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&edit, &press);
  }
}

}  // namespace

class TestTextCodec : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { SetDisplayTable(TextTable::Dos); }

  void everyByteRoundTrips_data() {
    QTest::addColumn<int>("table");
    QTest::newRow("dos") << static_cast<int>(TextTable::Dos);
    QTest::newRow("latin1") << static_cast<int>(TextTable::Latin1);
  }
  void everyByteRoundTrips() {
    QFETCH(int, table);
    const auto t = static_cast<TextTable>(table);
    std::string all(256, '\0');
    for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<char>(b);
    const QString shown = ToDisplay(all, t);
    QCOMPARE(shown.size(), 256);
    // One character per byte, none shared.
    QCOMPARE(QSet<QChar>(shown.begin(), shown.end()).size(), 256);
    const auto back = FromDisplay(shown, t);
    QVERIFY(back.has_value());
    QVERIFY(*back == all);
    for (int b = 0; b < 256; ++b) QCOMPARE(ByteOf(CharOf(static_cast<unsigned char>(b), t), t), b);
  }

  void dosTableShowsTheGlyphsOfCodePage437_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    // A row per kind of byte: kept controls, glyph controls, ASCII, box
    // drawing, blocks, accented letters, Greek and math, the last byte.
    const int rows[][2] = {
        {0x00, 0x0000}, {0x09, 0x0009}, {0x0A, 0x000A}, {0x0D, 0x000D}, {0x01, 0x263A},
        {0x1A, 0x2192}, {0x1F, 0x25BC}, {0x41, 0x0041}, {0x7E, 0x007E}, {0x7F, 0x2302},
        {0x80, 0x00C7}, {0x82, 0x00E9}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554},
        {0xBB, 0x2557}, {0xDB, 0x2588}, {0xB0, 0x2591}, {0xE1, 0x00DF}, {0xE3, 0x03C0},
        {0xE4, 0x03A3}, {0xFB, 0x221A}, {0xFA, 0x00B7}, {0xFF, 0x00A0},
    };
    for (const auto& r : rows) QTest::addRow("%02X", r[0]) << r[0] << r[1];
  }
  void dosTableShowsTheGlyphsOfCodePage437() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(CharOf(static_cast<unsigned char>(byte), TextTable::Dos).unicode(), unicode);
    QCOMPARE(CharOf(static_cast<unsigned char>(byte), TextTable::Latin1).unicode(), byte);
  }

  void theTableInUseFollowsTheOption() {
    const std::string box = "\xC9\xCD\xBB";
    SetDisplayTable(TextTable::Dos);
    QCOMPARE(ToDisplay(box), QStringLiteral(u"╔═╗"));
    QVERIFY(FromDisplay(QStringLiteral(u"╔═╗")) == box);
    SetDisplayTable(TextTable::Latin1);
    QCOMPARE(ToDisplay(box), QString::fromLatin1(box.data(), 3));
    QVERIFY(!FromDisplay(QStringLiteral(u"╔═╗")).has_value());
  }

  void charactersWithoutAByteAreRefused_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const int dos = static_cast<int>(TextTable::Dos);
    const int latin = static_cast<int>(TextTable::Latin1);
    QTest::newRow("plain text, dos") << dos << QStringLiteral("Mouse demo") << true;
    QTest::newRow("accented letter in both") << dos << QStringLiteral(u"Jos\u00e9") << true;
    QTest::newRow("latin-1 letter missing from 437") << dos << QStringLiteral(u"S\u00e3o") << false;
    QTest::newRow("latin-1 letter, latin-1") << latin << QStringLiteral(u"S\u00e3o") << true;
    QTest::newRow("box drawing, dos") << dos << QStringLiteral(u"\u2554\u2550") << true;
    QTest::newRow("box drawing, latin-1") << latin << QStringLiteral(u"\u2554\u2550") << false;
    QTest::newRow("euro sign in neither") << dos << QStringLiteral(u"5 \u20ac") << false;
    QTest::newRow("DEL, whose byte shows as a house") << dos << QStringLiteral(u"\u007f") << false;
  }
  void charactersWithoutAByteAreRefused() {
    QFETCH(int, table);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    SetDisplayTable(static_cast<TextTable>(table));
    QCOMPARE(FromDisplay(text).has_value(), accepted);
    QLineEdit edit;
    AcceptOnlyBytes(&edit);
    Type(edit, text);
    // Typing stops at the first character that has no byte.
    QCOMPARE(edit.text() == text, accepted);
    if (!accepted) QVERIFY(FromDisplay(edit.text()).has_value());
  }
};

QTEST_MAIN(TestTextCodec)
#include "tst_text_codec.moc"
