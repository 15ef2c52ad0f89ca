// The window follows changes made by other programs: the watcher notices
// them, and the lists and the view are shown again, nothing written.
#include <QPlainTextEdit>
#include <QTest>

#include "core/files.h"
#include "tests/ui/form_harness.h"

using namespace zup;
using namespace zup::test;
using fixture::Snip;

namespace {

std::vector<Snip> Four() {
  std::vector<Snip> s(4);
  const char* subjects[] = {"delta", "Alpha", "charlie", "Bravo"};
  for (int i = 0; i < 4; ++i) {
    s[i].subject = subjects[i];
    s[i].lines = {"PRINT \"" + std::string(subjects[i]) + "\""};
  }
  return s;
}

QStringList Subjects(const FormHarness& h) {
  QStringList out;
  for (const QString& c : h.Columns("ListBox2", 5, 35)) out << c.trimmed();
  return out;
}

QString Shown(const FormHarness& h) {
  return h.Find<QPlainTextEdit>("RichEdit1")->toPlainText();
}

}  // namespace

class TestFollowChanges : public QObject {
  Q_OBJECT

 private slots:
  void init() { ClearSettings(); }

  // Another program adds a packet to the folder shown: the packet list shows
  // it, the chosen packet still chosen.
  void thePacketListFollowsTheFolder() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MISC.ZUP", Four());
    h.OpenShown();
    h.List("ListBox1")->setItemIndex(static_cast<int>(h.Items("ListBox1").size()) - 1);
    const QString chosen = h.Items("ListBox1").last();
    fixture::WritePacket(h.dir, "ADDED.ZUP", {Snip{}});
    QTRY_VERIFY_WITH_TIMEOUT(h.Items("ListBox1").join(' ').contains("ADDED.ZUP"), 5000);
    const int row = h.List("ListBox1")->itemIndex();
    QVERIFY(row >= 0);
    QCOMPARE(h.Items("ListBox1")[row], chosen);
    QVERIFY(h.prompter.messages().isEmpty());
  }

  // Another program deletes the first snippet of the packet shown, while the
  // third is in the view: the list and the view are shown again, the third
  // still chosen and shown, and not a byte of the folder is written.
  void theListAndTheViewFollowThePacketKeepingTheChosenSnippet() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MISC.ZUP", Four());
    h.OpenShown({h.Path(h.dir.At("MISC.ZUP"))});
    h.DoubleClick("ListBox2", 2);
    QVERIFY(Shown(h).contains("PRINT \"charlie\""));

    std::vector<Snip> less = Four();
    less.erase(less.begin());
    const auto now = fixture::Build(less);
    h.dir.Write("MISC.ZUP", now.zup);
    h.dir.Write("MISC.IDX", now.idx);
    QTRY_COMPARE_WITH_TIMEOUT(Subjects(h), QStringList({"Alpha", "charlie", "Bravo"}), 5000);
    QCOMPARE(h.List("ListBox2")->itemIndex(), 1);
    QTRY_VERIFY(Shown(h).contains("PRINT \"charlie\""));
    QCOMPARE(h.form->shownSnippet().ShownRecord, std::uint64_t(2));
    QCOMPARE(h.dir.Read("MISC.ZUP"), now.zup);
    QCOMPARE(h.dir.Read("MISC.IDX"), now.idx);
    QVERIFY(h.prompter.messages().isEmpty());

    // The shown snippet deleted too: the view is emptied.
    less.erase(less.begin() + 1);
    const auto after = fixture::Build(less);
    h.dir.Write("MISC.ZUP", after.zup);
    h.dir.Write("MISC.IDX", after.idx);
    QTRY_COMPARE_WITH_TIMEOUT(Subjects(h), QStringList({"Alpha", "Bravo"}), 5000);
    QTRY_VERIFY(Shown(h).isEmpty());
    QVERIFY(h.prompter.messages().isEmpty());
  }
};

QTEST_MAIN(TestFollowChanges)
#include "tst_follow_changes.moc"
