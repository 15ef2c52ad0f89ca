// What the window takes from a drop, and the file a snippet dragged out of
// the snippet list becomes.
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <sstream>

#include "app/bytes.h"
#include "core/files.h"
#include "core/snippet_view.h"
#include "support/fixtures.h"
#include "ui/features/drag_drop.h"

using namespace zup;

// Checks both directions of drag and drop below the level of the window, by calling the functions
// directly. Incoming: ClassifyDrop turns the mime data of a drop into a kind and a path, tested
// against real files in a temporary folder. Outgoing: DragFileName makes a plain file name from a
// stored extract name, and WriteDragFile writes the snippet's view text under such a name into a
// given folder. The view text itself comes from ViewSnippet, which serves as the measure for the
// written file.
Q_DECLARE_METATYPE(zup::DropKind)

class TestDragDrop : public QObject {
  Q_OBJECT

 private slots:
  void dropsAreTakenByWhatTheyCarry_data() {
    QTest::addColumn<QStringList>("urls");
    // Test columns hold their values as QVariant, which is why DropKind needs the metatype
    // declaration above.
    QTest::addColumn<DropKind>("kind");
    QTest::newRow("a BASIC source") << QStringList{"file:HELLO.BAS"} << DropKind::Source;
    QTest::newRow("a text file, any case") << QStringList{"file:notes.Txt"} << DropKind::Source;
    QTest::newRow("a packet") << QStringList{"file:MOUSE.zup"} << DropKind::Packet;
    QTest::newRow("a bundle") << QStringList{"file:NEW.CDE"} << DropKind::Bundle;
    QTest::newRow("a folder") << QStringList{"file:SUB"} << DropKind::Folder;
    QTest::newRow("another kind of file") << QStringList{"file:PICTURE.PNG"} << DropKind::None;
    QTest::newRow("an index alone") << QStringList{"file:MOUSE.IDX"} << DropKind::None;
    // This name is not among the files created below, so a fitting extension alone must not be
    // enough.
    QTest::newRow("a file that is gone") << QStringList{"file:GONE.BAS"} << DropKind::None;
    QTest::newRow("two files") << QStringList{"file:HELLO.BAS", "file:MOUSE.zup"} << DropKind::None;
    QTest::newRow("a web address") << QStringList{"https://example.org/a.bas"} << DropKind::None;
    QTest::newRow("no address at all") << QStringList{} << DropKind::None;
  }
  void dropsAreTakenByWhatTheyCarry() {
    QFETCH(QStringList, urls);
    QFETCH(DropKind, kind);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("SUB");
    for (const char* name :
         {"HELLO.BAS", "notes.Txt", "MOUSE.zup", "MOUSE.IDX", "NEW.CDE", "PICTURE.PNG"}) {
      // The files stay empty, so the expected kinds can only follow from the name and from what
      // exists on disk.
      QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QList<QUrl> list;
    // "file:" is a marker of this table, not a finished address: "file:HELLO.BAS" loses its first
    // 5 characters and becomes the full path of HELLO.BAS in the temporary folder. Other entries
    // are taken as addresses unchanged.
    for (const QString& u : urls)
      list << (u.startsWith("file:") ? QUrl::fromLocalFile(QDir(dir.path()).filePath(u.mid(5)))
                                     : QUrl(u));
    QMimeData mime;
    mime.setUrls(list);
    const DropTarget target = ClassifyDrop(&mime);
    QCOMPARE(target.kind, kind);
    // The guard is needed for the row without addresses, where list.first() would be called on an
    // empty list.
    if (kind != DropKind::None) QCOMPARE(target.path, list.first().toLocalFile());
    QMimeData text;
    text.setText(QStringLiteral("PRINT 1"));
    QCOMPARE(ClassifyDrop(&text).kind, DropKind::None);
  }

  void aDraggedSnippetIsNamedByItsExtractName_data() {
    QTest::addColumn<QByteArray>("extract");
    QTest::addColumn<QString>("name");
    QTest::newRow("padding blanks go") << QByteArray("FADE.BAS    ") << "FADE.BAS";
    QTest::newRow("leading blanks go") << QByteArray("  FADE.BAS  ") << "FADE.BAS";
    // Each separator becomes one underscore while dots stay, so the result can no longer name
    // another folder.
    QTest::newRow("a path is made a plain name") << QByteArray("../../X.BAS ") << ".._.._X.BAS";
    QTest::newRow("a DOS path too") << QByteArray("C:\\AUTOEXEC ") << "C__AUTOEXEC";
    // One underscore for each control byte: 01 and 7F give two.
    QTest::newRow("control bytes") << QByteArray("A\x01\x7f.BAS    ") << "A__.BAS";
    QTest::newRow("blank") << QByteArray("            ") << "SNIPPET.BAS";
    QTest::newRow("dot dot") << QByteArray("..          ") << "SNIPPET.BAS";
    QTest::newRow("DOS letters stay as stored")
        << QByteArray("CAF\x90.BAS   ") << QString::fromLatin1("CAF\x90.BAS");
  }
  void aDraggedSnippetIsNamedByItsExtractName() {
    QFETCH(QByteArray, extract);
    QFETCH(QString, name);
    // Latin-1 maps each byte to the character of the same number, so byte 90 can be compared
    // without a DOS code page coming into it.
    QCOMPARE(QString::fromLatin1(DragFileName(extract.toStdString())), name);
  }

  void theDraggedFileIsTheViewTextByteForByte() {
    fixture::TempDir dir;
    fixture::Snip s;
    s.subject = "Box";
    s.extract = "BOX.BAS";
    // These bytes above 7F are not valid UTF-8, so a detour through decoded text would be likely
    // to show in the file.
    s.lines = {"PRINT \"\xC9\xCD\xBB\"", "PRINT \"\xC8\xCD\xBC\""};
    fixture::WritePacket(dir, "DRAW.ZUP", {s});
    ViewRequest request;
    request.packet = dir.At("DRAW.ZUP");
    request.currentFolder = dir.path();
    const QString out = PathText(dir.At("out"));
    // The output folder is kept apart from the packet, so that the count at the end sees only what
    // WriteDragFile left there.
    QVERIFY(QDir().mkpath(out));
    const Result<QString> file = WriteDragFile(request, out);
    QVERIFY(file.ok());
    QCOMPARE(QFileInfo(*file).fileName(), QStringLiteral("BOX.BAS"));

    std::ostringstream expected;
    {
      // The expected text comes from the same request sent through a stream sink, so the test
      // follows the view's format without spelling it out. The block ends the sink's life before
      // the stream is read.
      const auto sink = MakeStreamSink(expected, "view");
      QVERIFY(ViewSnippet(request, *sink).completed);
    }
    const auto written = ReadWholeFile(PathBytes(*file));
    QVERIFY(written.ok());
    QVERIFY(*written == expected.str());
    // Equality alone would also hold if both sides had lost or converted the bytes, so the
    // original ones are looked for as well.
    QVERIFY(written->find("\xC9\xCD\xBB") != std::string::npos);
    // Nothing else is left in the folder.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }

  void aSnippetThatCannotBeReadLeavesNoFile() {
    fixture::TempDir dir;
    const QString out = PathText(dir.path());
    ViewRequest request;
    request.packet = dir.At("MISSING.ZUP");
    request.currentFolder = dir.path();
    const Result<QString> file = WriteDragFile(request, out);
    QVERIFY(!file.ok());
    QVERIFY(!file.failure().message.empty());
    // Hidden files are counted too, so a temporary file left after the failure would be noticed.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 0);
  }
};

QTEST_MAIN(TestDragDrop)
#include "tst_drag_drop.moc"
