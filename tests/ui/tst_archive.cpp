// Folders in and packets out from the window, driven by object name: Add
// Folder with its choices and report, Export Packet of the shown packet, and
// storing a file as Postit! from Add to Packet.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "ops/extract/postit_extract.h"
#include "tests/ui/find_child.h"
#include "tests/ui/form_harness.h"
#include "ui/dialogs/add_message_dlg.h"

using namespace zup;
using namespace zup::test;
using fixture::Snip;

namespace {

std::string Binary() {
  std::string b = "PK\x03\x04";
  for (int i = 0; i < 3000; ++i) b.push_back(static_cast<char>((i * 7919) & 0xFF));
  return b;
}

}  // namespace

class TestArchive : public QObject {
  Q_OBJECT

 private slots:
  void addFolderImportsTheTreeAndShowsTheReport() {
    FormHarness h;
    const std::string tree = h.dir.Mkdir("tree");
    h.dir.Mkdir("tree/sub");
    h.dir.Write("tree/a.bas", "' Box drawing\r\nPRINT 1\r\n");
    h.dir.Write("tree/sub/font.zip", Binary());
    std::filesystem::create_symlink("a.bas", tree + "/link.bas");
    h.OpenShown();
    h.prompter.AddDialog([&](QDialog& d) {
      Child<QLineEdit>(d, "FolderEdit")->setText(h.Path(tree));
      Child<QLineEdit>(d, "PacketEdit")->setText(QStringLiteral("mine"));
      Child<QLineEdit>(d, "AuthorEdit")->setText(QStringLiteral("Me"));
      Child<QCheckBox>(d, "SubjectCheck")->setChecked(true);
      return QDialog::Accepted;
    });
    QString summary, report;
    h.prompter.AddDialog([&](QDialog& d) {
      summary = Child<QLabel>(d, "SummaryLabel")->text();
      report = Child<QPlainTextEdit>(d, "ReportView")->toPlainText();
      return QDialog::Accepted;
    });
    h.Action("AddFolder1")->trigger();
    QCOMPARE(h.prompter.dialogsRun(), QStringList({"TAddFolderDlg", "TImportReportDlg"}));
    QCOMPARE(summary, QStringLiteral("2 files added, 1 not added."));
    QCOMPARE(report, QStringLiteral("a.bas: MINE.ZUP 1, text\n"
                                    "link.bas: not added, a symbolic link\n"
                                    "sub/font.zip: MINE.ZUP 2, Postit! (Binary (ZIP?))"));
    QVERIFY(h.Items("ListBox1").join(QString()).contains(QStringLiteral("MINE.ZUP")));
    const Result<PostitFile> back = ExtractPostit(ViewRequest{
        h.dir.At("MINE.ZUP"),
        static_cast<std::int64_t>(std::stoll(h.dir.Read("MINE.IDX").substr(79, 10))) - 1,
        h.dir.path(), true, "c"});
    QVERIFY(back.ok());
    QVERIFY(back->bytes == Binary());
  }

  void exportPacketWritesTheShownPacketAndAsksBeforeReplacing() {
    FormHarness h;
    std::vector<Snip> snips(2);
    snips[0].extract = "ONE.BAS";
    snips[1].extract = "TWO.BAS";
    snips[1].lines = {"PRINT 2", "END"};
    fixture::WritePacket(h.dir, "MISC.ZUP", snips);
    h.OpenShown({h.Path(h.dir.At("MISC.ZUP"))});
    const std::string out = h.dir.Mkdir("out");
    h.prompter.AddFileName(h.Path(out));
    h.Action("ExportPacket1")->trigger();
    QCOMPARE(
        h.prompter.messages().last().text,
        QStringLiteral("2 snippets exported to %1.").arg(QDir::toNativeSeparators(h.Path(out))));
    QCOMPARE(h.dir.Read("out/TWO.BAS"), std::string("PRINT 2\r\nEND\r\n"));
    QVERIFY(h.dir.Exists("out/index.jsonl"));

    // Again into the same folder: replaced only when the user says so.
    h.dir.Write("out/ONE.BAS", "mine");
    h.prompter.AddFileName(h.Path(out));
    h.prompter.AddYesNo(Prompter::Answer::No);
    h.Action("ExportPacket1")->trigger();
    QCOMPARE(h.dir.Read("out/ONE.BAS"), std::string("mine"));
    h.prompter.AddFileName(h.Path(out));
    h.prompter.AddYesNo(Prompter::Answer::Yes);
    h.Action("ExportPacket1")->trigger();
    QCOMPARE(h.dir.Read("out/ONE.BAS"), std::string("PRINT 1\r\n"));
    QCOMPARE(h.prompter.confirmations().size(), 2);
  }

  void addToPacketStoresABinaryAsPostitWhenAskedTo() {
    FormHarness h;
    h.dir.Write("font.zip", Binary());
    h.OpenShown();
    auto fill = [&](QDialog& d, bool always) {
      Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("bin"));
      Child<QLineEdit>(d, "Edit2")->setText(QStringLiteral("font.zip"));
      Child<QLineEdit>(d, "Edit3")->setText(QStringLiteral("Font"));
      Child<QLineEdit>(d, "Edit4")->setText(QStringLiteral("Me"));
      Child<QCheckBox>(d, "PostitCheck")->setChecked(always);
      Child<QPushButton>(d, "OKBtn")->click();
      return QDialog::Rejected;
    };
    bool offered = false, continues = true;
    h.prompter.AddDialog([&](QDialog& d) { return fill(d, false); });
    h.prompter.AddDialog([&](QDialog& d) {
      offered = !Child<QPushButton>(d, "PostitBtn")->isHidden();
      continues = Child<QPushButton>(d, "OKBtn")->isEnabled();
      return TAddMessageDlg::kStoreAsPostit;
    });
    h.prompter.AddDialog([](QDialog&) { return QDialog::Accepted; });  // verified again
    h.Action("AddtoPacket1")->trigger();
    QVERIFY(offered);
    QVERIFY(!continues);
    QCOMPARE(h.prompter.messages().last().text, QStringLiteral("Successfully added toBIN.ZUP"));

    // "Store as Postit!" ticked: the verification lets it continue.
    QString errors;
    h.prompter.AddDialog([&](QDialog& d) { return fill(d, true); });
    h.prompter.AddDialog([&](QDialog& d) {
      errors = Child<QLabel>(d, "Label12")->text();
      offered = !Child<QPushButton>(d, "PostitBtn")->isHidden();
      return QDialog::Accepted;
    });
    h.Action("AddtoPacket1")->trigger();
    QCOMPARE(errors, QStringLiteral("None"));
    QVERIFY(!offered);
    const std::string idx = h.dir.Read("BIN.IDX");
    QCOMPARE(idx.size(), 2u * 78);
    QCOMPARE(idx[15], '\0');
    for (int k = 0; k < 2; ++k) {
      const auto pos = std::stoll(idx.substr(static_cast<std::size_t>(k) * 78 + 1, 10)) - 1;
      const Result<PostitFile> back =
          ExtractPostit(ViewRequest{h.dir.At("BIN.ZUP"), pos, h.dir.path(), true, "c"});
      QVERIFY(back.ok());
      QVERIFY(back->bytes == Binary());
      QCOMPARE(back->proposedName, std::string("font.zip"));
    }
  }
};

QTEST_MAIN(TestArchive)
#include "tst_archive.moc"
