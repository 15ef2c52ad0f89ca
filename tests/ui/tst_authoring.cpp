// The Authoring menu driven as a user would: the confirmations and dialogs,
// their effect on the files, and the lists afterwards.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/files.h"
#include "core/records.h"
#include "tests/ui/find_child.h"
#include "tests/ui/form_harness.h"
#include "ui/common/text_codec.h"

using namespace zup;
using namespace zup::test;
using fixture::Snip;

namespace {

// Triggers the Authoring actions on the main form and checks their effect on packet files in a
// test folder. A test writes a packet, opens it, chooses a row, queues the user's replies in the
// prompter and only then triggers the action, since the prompter answers at once from what is
// queued. Expected files are built afresh from a list of snippets and compared byte for byte. The
// usual packet has four snippets with different subjects, authors and lengths, so a wrong record
// shows up in the comparison.
std::vector<Snip> Four() {
  std::vector<Snip> s(4);
  const char* subjects[] = {"delta", "Alpha", "charlie", "Bravo"};
  for (int i = 0; i < 4; ++i) {
    s[i].subject = subjects[i];
    s[i].author = "Author " + std::to_string(i + 1);
    s[i].lines.assign(static_cast<std::size_t>(i + 1), "PRINT " + std::to_string(i + 1));
  }
  s[1].mark = static_cast<char>(251);
  return s;
}

// Takes the record number k counted from 1, so Without(Four(), 4) erases index 3, Bravo. k must
// lie between 1 and the size. The list is passed by value, so the caller's copy stays whole.
std::vector<Snip> Without(std::vector<Snip> s, std::size_t k) {
  s.erase(s.begin() + static_cast<long>(k - 1));
  return s;
}

// The packet has to be on disk before OpenShown is given its path.
TForm1& OpenFour(FormHarness& h) {
  fixture::WritePacket(h.dir, "MISC.ZUP", Four());
  return h.OpenShown({h.Path(h.dir.At("MISC.ZUP"))});
}

// Reads the record numbers from fixed columns of the list's text and trims the padding, so the
// result gives the records in the order shown, whatever the sorting.
QStringList Records(const FormHarness& h) {
  QStringList out;
  for (const QString& c : h.Columns("ListBox2", 86, 89)) out << c.trimmed();
  return out;
}

// Rows count from 0, so row 1 is the second item.
void Choose(FormHarness& h, const char* list, int row) {
  ItemListView* v = h.List(list);
  v->setCurrentIndex(v->model()->index(row, 0));
}

// sendEvent delivers the event before it returns, so whatever the box does on losing the focus is
// done when this helper ends. The box does not need to have had the real keyboard focus.
void LeaveBox(FormHarness& h, const char* box) {
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(h.Find<QLineEdit>(box), &out);
}

}  // namespace

class TestAuthoring : public QObject {
  Q_OBJECT

 private slots:
  void init() { ClearSettings(); }

  void deleteAsksByListPositionAndDeletesByRecordNumber() {
    FormHarness h;
    OpenFour(h);
    h.Action("Subject2")->trigger();  // Alpha(2) Bravo(4) charlie(3) delta(1)
    QCOMPARE(Records(h), QStringList({"2", "4", "3", "1"}));
    // Row 1 of the sorted list is Bravo: position 2 in the list, but record 4 in the file. The
    // question must say #2 while record 4 is the one deleted.
    Choose(h, "ListBox2", 1);
    h.prompter.AddYesNo(Prompter::Answer::No);
    h.Action("DeleteSnippet1")->trigger();
    QCOMPARE(h.prompter.confirmations(), QStringList{"Really delete snippet #2"});
    QCOMPARE(h.dir.Read("MISC.ZUP"), fixture::Build(Four()).zup);

    h.prompter.AddYesNo(Prompter::Answer::Yes);
    h.Action("DeleteSnippet1")->trigger();
    const auto want = fixture::Build(Without(Four(), 4));
    QCOMPARE(h.dir.Read("MISC.ZUP"), want.zup);
    QCOMPARE(h.dir.Read("MISC.IDX"), want.idx);
    // Reloaded and sorted as before.
    QVERIFY(h.Action("Subject2")->isChecked());
    // Bravo's 4 is gone and the other records keep their numbers because it was the last one:
    // Alpha 2, charlie 3, delta 1.
    QCOMPARE(Records(h), QStringList({"2", "3", "1"}));
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void pastRecord9999TheChosenSnippetIsTheOneDeleted() {
    // A packet made elsewhere with 10,001 snippets: the 10,000th and the
    // 10,001st both show record "1000", yet each is acted on as itself.
    FormHarness h;
    std::vector<Snip> many(10001);
    for (std::size_t i = 0; i < many.size(); ++i) many[i].subject = "S" + std::to_string(i + 1);
    fixture::WritePacket(h.dir, "MANY.ZUP", many);
    h.OpenShown({h.Path(h.dir.At("MANY.ZUP"))});
    QCOMPARE(Records(h).mid(9999), QStringList({"1000", "1000"}));
    Choose(h, "ListBox2", 10000);
    h.prompter.AddYesNo(Prompter::Answer::Yes);
    h.Action("DeleteSnippet1")->trigger();
    QCOMPARE(h.prompter.confirmations(), QStringList{"Really delete snippet #10001"});
    many.pop_back();
    const auto want = fixture::Build(many);
    QCOMPARE(h.dir.Read("MANY.IDX"), want.idx);
    QCOMPARE(h.dir.Read("MANY.ZUP"), want.zup);
  }

  void deletingTheOnlySnippetRemovesThePacket() {
    FormHarness h;
    fixture::WritePacket(h.dir, "ONE.ZUP", {Snip{}});
    // The second packet shows that only the emptied one is removed and that the packet list is
    // read again.
    fixture::WritePacket(h.dir, "TWO.ZUP", {Snip{}});
    TForm1& f = h.OpenShown({h.Path(h.dir.At("ONE.ZUP"))});
    h.prompter.AddYesNo(Prompter::Answer::Yes);
    h.Action("DeleteSnippet1")->trigger();
    QVERIFY(!h.dir.Exists("ONE.ZUP") && !h.dir.Exists("ONE.IDX"));
    QVERIFY(h.Items("ListBox2").isEmpty());
    QVERIFY(f.currentPacket().empty());
    QCOMPARE(h.Columns("ListBox1", 1, 8).mid(1), QStringList({"TWO.ZUP "}));  // after ".."
  }

  void moveAsksForTheDestinationAndRefusesAnExtension() {
    FormHarness h;
    OpenFour(h);
    Choose(h, "ListBox2", 2);
    QString caption, folder;
    // The script runs inside trigger(), so the locals it captures by reference are filled when
    // trigger() returns.
    h.prompter.AddDialog([&](QDialog& d) {
      caption = d.windowTitle();
      folder = Child<QLabel>(d, "Label4")->text();
      Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("other.zup"));
      return QDialog::Accepted;
    });
    h.Action("MoveSnippet1")->trigger();
    QCOMPARE(caption, QStringLiteral("Move snippet #3..."));
    QCOMPARE(folder, QDir::toNativeSeparators(h.Path(h.dir.path()) + "/"));
    QCOMPARE(h.prompter.messages().size(), 1);
    QCOMPARE(h.prompter.messages()[0].text, QStringLiteral("Please do not add an extension!"));
    QVERIFY(!h.dir.Exists("other.zup"));

    QString kept;
    h.prompter.AddDialog([&](QDialog& d) {
      kept = Child<QLineEdit>(d, "Edit1")->text();
      Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("Other"));
      return QDialog::Accepted;
    });
    h.Action("MoveSnippet1")->trigger();
    // The name box holds 8 characters, so the 9 of "other.zup" were cut to "other.zu". The dot is
    // still there, which is enough for the refusal, and the text is kept for the next use of the
    // dialog.
    QCOMPARE(kept, QStringLiteral("other.zup").left(8));
    // The new file keeps the case in which the name was typed, with ".zup" added, while the packet
    // list below shows it in capitals.
    QCOMPARE(h.dir.Read("Other.zup"), fixture::Build({Four()[2]}).zup);
    QCOMPARE(h.dir.Read("MISC.ZUP"), fixture::Build(Without(Four(), 3)).zup);
    // Record 3 has left the packet, so the old record 4 moves up and is now number 3.
    QCOMPARE(Records(h), QStringList({"1", "2", "3"}));
    QCOMPARE(h.Columns("ListBox1", 1, 9).mid(1), QStringList({"MISC.ZUP ", "OTHER.ZUP"}));
  }

  // The window acts on what the user saw: another program deleted snippet 1
  // after the list was shown, so the chosen row's record now holds another
  // snippet. Delete, move and edit header write nothing, say so, and show
  // the list again as the packet now is.
  void staleOperationsWriteNothingAndShowTheListAgain_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("delete") << "DeleteSnippet1";
    QTest::newRow("move") << "MoveSnippet1";
    QTest::newRow("edit header") << "EditHeader1";
  }
  void staleOperationsWriteNothingAndShowTheListAgain() {
    QFETCH(QString, operation);
    FormHarness h;
    OpenFour(h);
    if (operation == "EditHeader1") {
      h.DoubleClick("ListBox2", 2);  // snippet 3 in the view
      h.Action("EditHeader1")->trigger();
    } else {
      Choose(h, "ListBox2", 2);
    }
    // Another program deletes snippet 1.
    const auto now = fixture::Build(Without(Four(), 1));
    h.dir.Write("MISC.ZUP", now.zup);
    h.dir.Write("MISC.IDX", now.idx);

    if (operation == "DeleteSnippet1") {
      h.prompter.AddYesNo(Prompter::Answer::Yes);
      h.Action("DeleteSnippet1")->trigger();
    } else if (operation == "MoveSnippet1") {
      h.prompter.AddDialog([&](QDialog& d) {
        Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("OTHER"));
        return QDialog::Accepted;
      });
      h.Action("MoveSnippet1")->trigger();
    } else {
      h.Find<QLineEdit>("Author1")->setText(QStringLiteral("Stale"));
      LeaveBox(h, "Author1");
    }
    QCOMPARE(h.dir.Read("MISC.ZUP"), now.zup);
    QCOMPARE(h.dir.Read("MISC.IDX"), now.idx);
    QVERIFY(!h.dir.Exists("OTHER.ZUP"));
    QCOMPARE(h.prompter.messages().size(), 1);
    QCOMPARE(h.prompter.messages()[0].text,
             QStringLiteral("MISC.ZUP was changed by another program; the list is shown again"));
    QCOMPARE(Records(h), QStringList({"1", "2", "3"}));
    QVERIFY(h.Find<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
  }

  void editHeaderWritesTheBoxesWhenTheFocusLeavesThem() {
    FormHarness h;
    OpenFour(h);
    h.DoubleClick("ListBox2", 1);  // snippet 2 in the view
    QCOMPARE(h.Tabs()->currentIndex(), 2);
    auto* author = h.Find<QLineEdit>("Author1");
    QVERIFY(author->isReadOnly());
    h.Action("EditHeader1")->trigger();
    QVERIFY(h.Action("EditHeader1")->isChecked());
    QVERIFY(!author->isReadOnly());
    // Editing opens the author box but not the line count, which stays read-only.
    QVERIFY(h.Find<QLineEdit>("Lines1")->isReadOnly());
    // Typed text goes back through the table the boxes show bytes through
    // (DOS: an e acute is the byte 130).
    SetDisplayTable(TextTable::Dos);
    author->setText(QStringLiteral("New Caf\u00e9"));
    LeaveBox(h, "Author1");
    auto snips = Four();
    // The hex escape stands at the end of the literal; a following letter from a to f or a digit
    // would be read as part of it.
    snips[1].author = "New Caf\x82";
    QCOMPARE(h.dir.Read("MISC.ZUP"), fixture::Build(snips).zup);
    // The author is stored in the index as well as in the packet, so both files must change
    // together.
    QCOMPARE(h.dir.Read("MISC.IDX"), fixture::Build(snips).idx);

    // The second trigger unticks the action. setText works on a read-only box too, so the text
    // does change here and only the state of the action keeps it out of the file.
    h.Action("EditHeader1")->trigger();
    QVERIFY(author->isReadOnly());
    author->setText(QStringLiteral("Not written"));
    LeaveBox(h, "Author1");
    QCOMPARE(h.dir.Read("MISC.ZUP"), fixture::Build(snips).zup);
  }

  void editHeaderWritesNothingAfterADeleteOrForASearchHit() {
    FormHarness h;
    TForm1& f = OpenFour(h);
    h.DoubleClick("ListBox2", 0);
    h.Action("EditHeader1")->trigger();
    h.ClickTab(1);
    Choose(h, "ListBox2", 3);
    h.prompter.AddYesNo(Prompter::Answer::Yes);
    h.Action("DeleteSnippet1")->trigger();
    const std::string after = h.dir.Read("MISC.ZUP");
    QVERIFY(h.Find<QPlainTextEdit>("RichEdit1")->document()->isEmpty());
    h.Find<QLineEdit>("Author1")->setText(QStringLiteral("Stale"));
    LeaveBox(h, "Author1");
    QCOMPARE(h.dir.Read("MISC.ZUP"), after);

    // A hit is shown with editing still ticked: nothing is written for it.
    const std::string idx = h.dir.Read("MISC.IDX");
    h.dir.Write("searched", fixture::Hit("MISC.ZUP", idx.substr(0, 78)));
    f.snippetPane().Clear();
    h.ShowSearchHits();
    Choose(h, "ListBox2", 0);
    f.ListBox2DblClick();
    QVERIFY(h.Action("EditHeader1")->isChecked());
    QVERIFY(h.Find<QLineEdit>("Author1")->isReadOnly());
    h.Find<QLineEdit>("Author1")->setText(QStringLiteral("Hit"));
    LeaveBox(h, "Author1");
    QCOMPARE(h.dir.Read("MISC.ZUP"), after);
  }

  void removePacketAsksAndRebuildsThePacketList() {
    FormHarness h;
    h.dir.Mkdir("SUB");
    fixture::WritePacket(h.dir, "MISC.ZUP", Four());
    h.OpenShown();
    Choose(h, "ListBox1", 0);  // the folder item
    h.Action("RemovePacket1")->trigger();
    QCOMPARE(h.prompter.messages().size(), 1);
    QCOMPARE(h.prompter.messages()[0].text,
             QStringLiteral("You must first select a Packet by hi-lighting it."));
    const QStringList items = h.Items("ListBox1");
    int row = -1;
    // The row is looked up by name because the folder items come into the same list.
    for (int i = 0; i < items.size(); ++i)
      if (items[i].startsWith(QStringLiteral("MISC.ZUP"))) row = i;
    // This fails both for -1, when the packet was not found, and for row 0, the folder item.
    QVERIFY(row > 0);
    Choose(h, "ListBox1", row);
    // No reply is queued, so the prompter falls back to No but still records the question. That is
    // why the same question is expected twice below.
    h.Action("RemovePacket1")->trigger();  // No
    QVERIFY(h.dir.Exists("MISC.ZUP"));
    h.prompter.AddYesNo(Prompter::Answer::Yes);
    h.Action("RemovePacket1")->trigger();
    QCOMPARE(h.prompter.confirmations(),
             QStringList({"Really delete MISC.ZUP?", "Really delete MISC.ZUP?"}));
    QVERIFY(!h.dir.Exists("MISC.ZUP") && !h.dir.Exists("MISC.IDX"));
    for (const QString& item : h.Items("ListBox1")) QVERIFY(!item.startsWith("MISC.ZUP"));
  }

  void addProposesTheChosenPacketAndAdds() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MISC.ZUP", Four());
    h.dir.Write("new.bas", "PRINT \"new\"\n");
    h.OpenShown();
    Choose(h, "ListBox1", 1);  // after ".."
    QString proposed;
    h.prompter.AddDialog([&](QDialog& d) {
      proposed = Child<QLineEdit>(d, "Edit1")->text();
      Child<QLineEdit>(d, "Edit2")->setText(QStringLiteral("new.bas"));
      Child<QLineEdit>(d, "Edit3")->setText(QStringLiteral("Fresh"));
      Child<QLineEdit>(d, "Edit4")->setText(QStringLiteral("Me"));
      // The click opens the verification while this script is still running. The prompter takes a
      // script off its queue before calling it, so the nested dialog gets the next one, queued
      // below.
      Child<QPushButton>(d, "OKBtn")->click();  // the verification follows
      return QDialog::Rejected;                 // then "Cancel"
    });
    h.prompter.AddDialog([](QDialog&) { return QDialog::Accepted; });
    h.Action("AddtoPacket1")->trigger();
    QCOMPARE(proposed, QStringLiteral("MISC"));
    QCOMPARE(h.prompter.dialogsRun(), QStringList({"TAddCodeDlg", "TAddMessageDlg"}));
    QCOMPARE(h.prompter.messages().last().text, QStringLiteral("Successfully added toMISC.ZUP"));
    // Four entries were there and one was added: 5 times 78 bytes, or 390.
    QCOMPARE(h.dir.Read("MISC.IDX").size(), 5u * 78);
  }
};

QTEST_MAIN(TestAuthoring)
#include "tst_authoring.moc"
