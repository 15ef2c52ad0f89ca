// Find Snippet through the window: the dialog comes back after every search
// until it is cancelled; each search moves the chosen item of the snippet
// list, or says the text was not found.
#include <QCheckBox>
#include <QToolButton>
#include <QtTest>

#include "tests/ui/form_harness.h"
#include "ui/dialogs/find_snippet_dialog.h"

using namespace zup;
using namespace zup::test;

namespace {

fixture::Snip Snip(const char* subject, const char* author) {
  fixture::Snip s;
  s.subject = subject;
  s.author = author;
  return s;
}

// Rows 0 to 4 of the list.
std::vector<fixture::Snip> Snippets() {
  return {Snip("Mouse driver", "Zed"), Snip("Bubble sort", "Amy"), Snip("Quick sort", "Zed"),
          Snip("Sorted lists", "Bob"), Snip("Bubbles", "amy")};
}

struct Search {
  QString text;
  bool down = true;
  bool inSubject = true;
  bool inAuthor = true;
};

}  // namespace

class TestFindSnippet : public QObject {
  Q_OBJECT

 private slots:
  void init() { ClearSettings(); }

  // Each row chooses an item (-1: none), then runs the searches in one
  // session of the dialog; `chosen` is the chosen item after each.
  void searches_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<Search>>("searches");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QStringList>("messages");
    const Search sortDown{QStringLiteral("SORT")};
    QTest::newRow("down from none starts at the first item, case ignored")
        << -1 << QList<Search>{sortDown} << QList<int>{1} << QStringList{};
    QTest::newRow("down again moves on, then not found without wrap")
        << -1 << QList<Search>{sortDown, sortDown, sortDown, sortDown} << QList<int>{1, 2, 3, 3}
        << QStringList{"\"SORT\" not found."};
    QTest::newRow("the chosen item itself is not tested")
        << 1 << QList<Search>{sortDown} << QList<int>{2} << QStringList{};
    const Search zedUp{QStringLiteral("zed"), false};
    QTest::newRow("up through the authors")
        << 4 << QList<Search>{zedUp, zedUp, zedUp} << QList<int>{2, 0, 0}
        << QStringList{"\"zed\" not found."};
    QTest::newRow("up from none finds nothing")
        << -1 << QList<Search>{zedUp} << QList<int>{-1} << QStringList{"\"zed\" not found."};
    QTest::newRow("an author is found only in the author field")
        << -1 << QList<Search>{{QStringLiteral("Amy"), true, true, false}} << QList<int>{-1}
        << QStringList{"\"Amy\" not found."};
    QTest::newRow("a subject is found only in the subject field")
        << -1 << QList<Search>{{QStringLiteral("Bubble"), true, false, true}} << QList<int>{-1}
        << QStringList{"\"Bubble\" not found."};
    QTest::newRow("the phrase is one text, padding blanks included")
        << -1 << QList<Search>{{QStringLiteral("sort  ")}, {QStringLiteral("Quick  sort")}}
        << QList<int>{1, 1} << QStringList{"\"Quick  sort\" not found."};
  }
  void searches() {
    QFETCH(int, start);
    QFETCH(QList<Search>, searches);
    QFETCH(QList<int>, chosen);
    QFETCH(QStringList, messages);
    FormHarness h;
    fixture::WritePacket(h.dir, "FIND.ZUP", Snippets());
    TForm1& f = h.OpenShown({h.Path(h.dir.At("FIND.ZUP"))});
    h.List("ListBox2")->setItemIndex(start);

    // Each showing of the dialog notes the chosen item, the result of the
    // search before it; the showing after the last search is cancelled.
    QList<int> seen;
    QList<QPoint> places;
    for (const Search& s : searches) {
      h.prompter.AddDialog([&, s](QDialog& d) {
        auto& dlg = static_cast<TFindSnipDlg&>(d);
        seen << h.List("ListBox2")->itemIndex();
        places << dlg.pos();
        dlg.SetText(s.text);
        dlg.SetDirection(s.down ? 1 : 0);
        dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->setChecked(s.inSubject);
        dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->setChecked(s.inAuthor);
        return int(QDialog::Accepted);
      });
    }
    h.prompter.AddDialog([&](QDialog&) {
      seen << h.List("ListBox2")->itemIndex();
      return int(QDialog::Rejected);
    });
    h.Find<QToolButton>("FindSnipButton1")->click();

    QCOMPARE(h.prompter.dialogsRun().size(), searches.size() + 1);
    QCOMPARE(seen.mid(1), chosen);
    QStringList texts;
    for (const auto& m : h.prompter.messages()) {
      QCOMPARE(m.icon, Prompter::Icon::Plain);
      texts << m.text;
    }
    QCOMPARE(texts, messages);
    for (const QPoint& p : places) QCOMPARE(p, f.frameGeometry().topLeft() + QPoint(155, 3));
    // Found items are chosen, not opened.
    QCOMPARE(h.Tabs()->currentIndex(), 1);
    QCOMPARE(f.state().LoadedStage, 1);
  }
};

QTEST_MAIN(TestFindSnippet)
#include "tst_find_snippet.moc"
