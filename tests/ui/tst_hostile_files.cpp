// The window opening a packet whose index or packet file is not what it
// seems, from the command line and from the packet list: one warning with
// the message zup prints for the same files, an empty snippet list, and no
// wait (a FIFO read would block the window for good).
#include <sys/stat.h>

#include <QtTest>
#include <filesystem>

#include "tests/ui/form_harness.h"

using namespace zup;
using namespace zup::test;

namespace {

namespace fs = std::filesystem;

enum class Odd { IndexFifo, IndexFolder, IndexDevice, IndexDangling, IndexLoop, PacketFifo };

void Make(const FormHarness& h, Odd odd) {
  fixture::WritePacket(h.dir, "HOST.ZUP", ThreeSnippets());
  const std::string idx = h.dir.At("HOST.IDX");
  const std::string zup = h.dir.At("HOST.ZUP");
  switch (odd) {
    case Odd::IndexFifo:
      fs::remove(idx);
      QVERIFY(::mkfifo(idx.c_str(), 0600) == 0);
      break;
    case Odd::IndexFolder:
      fs::remove(idx);
      fs::create_directory(idx);
      break;
    case Odd::IndexDevice:
      fs::remove(idx);
      fs::create_symlink("/dev/zero", idx);
      break;
    case Odd::IndexDangling:
      fs::remove(idx);
      fs::create_symlink("GONE.IDX", idx);
      break;
    case Odd::IndexLoop:
      fs::remove(idx);
      fs::create_symlink("HOST.IDX", idx);
      break;
    case Odd::PacketFifo:
      fs::remove(zup);
      QVERIFY(::mkfifo(zup.c_str(), 0600) == 0);
      break;
  }
}

}  // namespace

Q_DECLARE_METATYPE(Odd)

class TestHostileFiles : public QObject {
  Q_OBJECT

 private slots:
  void init() { ClearSettings(); }

  void openingAnOddPacketWarnsOnce_data() {
    QTest::addColumn<Odd>("odd");
    QTest::addColumn<QString>("names");  // the file the message names
    QTest::newRow("index is a FIFO") << Odd::IndexFifo << "HOST.idx does not exist.";
    QTest::newRow("index is a folder") << Odd::IndexFolder << "HOST.idx does not exist.";
    QTest::newRow("index is a device") << Odd::IndexDevice << "HOST.idx does not exist.";
    QTest::newRow("index is a dangling link") << Odd::IndexDangling << "HOST.idx does not exist.";
    QTest::newRow("index is a looping link") << Odd::IndexLoop << "HOST.idx does not exist.";
    QTest::newRow("packet is a FIFO") << Odd::PacketFifo << "a file that does not exist.";
  }
  void openingAnOddPacketWarnsOnce() {
    QFETCH(Odd, odd);
    QFETCH(QString, names);
    for (const bool fromCommandLine : {true, false}) {
      FormHarness h;
      Make(h, odd);
      if (fromCommandLine) {
        h.OpenShown({FormHarness::Path(h.dir.At("HOST.ZUP"))});
      } else {
        h.OpenShown();
        const int row = static_cast<int>(
            h.Items("ListBox1")
                .indexOf(h.Items("ListBox1").filter(QStringLiteral("HOST.ZUP")).value(0)));
        // A FIFO is no file the packet list shows.
        if (row < 0 && odd == Odd::PacketFifo) continue;
        QVERIFY(row >= 0);
        h.List("ListBox1")->setItemIndex(row);
        h.ClickTab(1);
      }
      QCOMPARE(h.prompter.messages().size(), 1);
      QCOMPARE(h.prompter.messages().first().icon, Prompter::Icon::Warning);
      const QString text = h.prompter.messages().first().text;
      QVERIFY2(text.startsWith(QStringLiteral("An error has occurred which could be\n"
                                              "the result of an inaccessible file, or\n")),
               qPrintable(text));
      QVERIFY2(text.contains(names), qPrintable(text));
      QVERIFY(h.Items("ListBox2").isEmpty());
    }
  }
};

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
