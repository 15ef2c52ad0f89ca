// The group-search dialog, its Pick menu and the progress window of a run,
// stopped by a mouse click anywhere in the program or its window closed.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "support/fixtures.h"
#include "tests/ui/find_child.h"
#include "ui/dialogs/group_search_dlg.h"
#include "ui/dialogs/search_dlg.h"
#include "ui/dialogs/search_run.h"

// Covers the query dialog, the Pick menu that fills its code box, and RunSearchWindow, which runs
// a search while a progress window shows its reports. The dialog tests set child widgets by name
// and read the result through Scope and TakeQuery. The run tests write small packets to a
// temporary folder, describe them in a SearchRequest and compare the outcome with the number of
// snippets written. Stopping is tested from inside the report callback, while the search is under
// way.
class GroupSearchDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void startsAsDesigned();
  void scopeListsThePacketsSorted();
  void pickMenuListsTheCheckedCodesInMenuOrder();
  void takingTheQueryTrimsTheBoxes();
  void aRunShowsItsProgressAndEnds();
  void aClickOrACloseAnywhereStopsTheRun();
};

using zup::TGroupSearchDlg;
using zup::test::Child;

void GroupSearchDlgTest::startsAsDesigned() {
  TGroupSearchDlg dlg;
  QCOMPARE(dlg.windowTitle(), QStringLiteral("ZUP Group Search"));
  QVERIFY(dlg.isModal());
  // Each pair is an object name and its caption, in which the ampersand marks the shortcut letter
  // and so is part of the text.
  const char* labels[][2] = {{"Label1", "Search &In:"}, {"Label2", "&Subject:"},
                             {"Label3", "&Author:"},    {"Label4", "&Origin:"},
                             {"Label5", "&Code of:"},   {"Label6", "Body &Text:"}};
  for (auto& l : labels) QCOMPARE(Child<QLabel>(dlg, l[0])->text(), QString::fromLatin1(l[1]));
  for (const char* e : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
    QVERIFY(Child<QLineEdit>(dlg, e)->text().isEmpty());
  const char* groups[][2] = {{"RadioGroup1", "Subject Match"},
                             {"RadioGroup2", "Author Match"},
                             {"RadioGroup3", "Text Match"}};
  for (auto& g : groups) {
    auto* box = Child<QGroupBox>(dlg, g[0]);
    QCOMPARE(box->title(), QString::fromLatin1(g[1]));
    // Index 0 is the rule All; takingTheQueryTrimsTheBoxes shows that 1 gives Any and 2 gives
    // Exact.
    QCOMPARE(TGroupSearchDlg::ItemIndex(box), 0);
    // The buttons are named after their group, as in "RadioGroup1Any". The joined string is a
    // temporary that lives until the end of the full expression, long enough for the lookup.
    QCOMPARE(Child<QRadioButton>(dlg, (std::string(g[0]) + "Any").c_str())->text(),
             QStringLiteral("Any"));
    QCOMPARE(Child<QRadioButton>(dlg, (std::string(g[0]) + "Exact").c_str())->text(),
             QStringLiteral("Exact"));
  }
  QCOMPARE(Child<QToolButton>(dlg, "SpeedButton1")->text(), QStringLiteral("Pick..."));
  auto* ok = Child<QPushButton>(dlg, "OKBtn");
  QCOMPARE(ok->text(), QStringLiteral("Search"));
  QVERIFY(ok->isDefault());
  QCOMPARE(Child<QPushButton>(dlg, "CancelBtn")->text(), QStringLiteral("Cancel"));
}

void GroupSearchDlgTest::scopeListsThePacketsSorted() {
  TGroupSearchDlg dlg;
  // The names are out of order and of mixed case on purpose: a case-sensitive sort would put
  // "algor.zup" last, while the list must have it before "GRAPHICS.ZUP".
  dlg.SetPackets(
      {QStringLiteral("MOUSE.ZUP"), QStringLiteral("algor.zup"), QStringLiteral("GRAPHICS.ZUP")});
  auto* combo = Child<QComboBox>(dlg, "ComboBox1");
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  QCOMPARE(items, (QStringList{"*.ZUP", "algor.zup", "GRAPHICS.ZUP", "MOUSE.ZUP"}));
  // The first entry stands for all packets and is selected without any action by the user.
  QCOMPARE(dlg.Scope(), QStringLiteral("*.ZUP"));
  combo->setCurrentIndex(2);
  QCOMPARE(dlg.Scope(), QStringLiteral("GRAPHICS.ZUP"));
}

void GroupSearchDlgTest::pickMenuListsTheCheckedCodesInMenuOrder() {
  TGroupSearchDlg dlg;
  auto* menu = Child<QMenu>(dlg, "PopupMenu1");
  const QList<QAction*> items = menu->actions();
  // The number and order of the entries matter, because the steps below pick them by index.
  QCOMPARE(items.size(), 14);
  const char* captions[] = {"&ASIC",       "&BasicBASIC", "&LibertyBASIC", "&QBasic",
                            "Q&uickBASIC", "PD&S",        "&PowerBASIC",   "PBCC",
                            "PB&DLL",      "&TrueBASIC",  "&VisualBASIC",  "&ZBasic",
                            "Ass&embly",   "Text &Only"};
  for (int i = 0; i < 14; ++i) {
    QCOMPARE(items[i]->text(), QString::fromLatin1(captions[i]));
    QVERIFY(items[i]->isCheckable());
  }
  auto* codes = Child<QLineEdit>(dlg, "Edit4");
  codes->setText(QStringLiteral("typed text is lost"));
  // The entries are checked in the order 6, 4, 13, but the box lists them by their place in the
  // menu: "QB", "PB", "Text", each followed by a blank. The first pick also discards what was
  // typed.
  items[6]->trigger();   // PowerBASIC
  items[4]->trigger();   // QuickBASIC
  items[13]->trigger();  // Text Only
  QCOMPARE(codes->text(), QStringLiteral("QB PB Text "));
  // A second trigger unchecks the entry, and the box is rebuilt from the two that remain.
  items[6]->trigger();
  QCOMPARE(codes->text(), QStringLiteral("QB Text "));

  // The menu opens 50 pixels right of the button, at its top.
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  auto* pick = Child<QToolButton>(dlg, "SpeedButton1");
  QTest::mouseClick(pick, Qt::LeftButton);
  // The menu may not be up as soon as the click returns, so this keeps processing events until it
  // is visible or the time runs out.
  QTRY_VERIFY(menu->isVisible());
  // A menu's position is in screen coordinates, so the point has to be mapped from the button's
  // own.
  QCOMPARE(menu->pos(), pick->mapToGlobal(QPoint(50, 0)));
  menu->hide();
}

void GroupSearchDlgTest::takingTheQueryTrimsTheBoxes() {
  TGroupSearchDlg dlg;
  // Only blanks at the end are dropped: the leading blank and the double blank between the words
  // stay. TakeQuery also writes the shortened text back to the box.
  Child<QLineEdit>(dlg, "Edit1")->setText(QStringLiteral(" mouse  driver  "));
  Child<QLineEdit>(dlg, "Edit4")->setText(QStringLiteral("QB "));
  // A tab is not trimmed: only the last blank goes, and "\\tCALL\\t" remains.
  Child<QLineEdit>(dlg, "Edit5")->setText(QStringLiteral("\tCALL\t "));
  TGroupSearchDlg::SetItemIndex(Child<QGroupBox>(dlg, "RadioGroup1"), 2);
  TGroupSearchDlg::SetItemIndex(Child<QGroupBox>(dlg, "RadioGroup3"), 1);
  const zup::SearchQuery q = dlg.TakeQuery();
  QCOMPARE(QString::fromStdString(q.subject), QStringLiteral(" mouse  driver"));
  QCOMPARE(Child<QLineEdit>(dlg, "Edit1")->text(), QStringLiteral(" mouse  driver"));
  QCOMPARE(QString::fromStdString(q.code), QStringLiteral("QB"));
  QCOMPARE(Child<QLineEdit>(dlg, "Edit5")->text(), QStringLiteral("\tCALL\t"));
  QVERIFY(q.subjectMatch == zup::MatchRule::Exact);
  QVERIFY(q.authorMatch == zup::MatchRule::All);
  QVERIFY(q.textMatch == zup::MatchRule::Any);
}

namespace {

// Two packets whose every snippet is a hit.
// Notes that its window has been sent a close.
class CloseSeen : public QObject {
 public:
  // Atomic because the event filter sets it in the GUI thread while the search's worker polls it.
  std::atomic<bool> seen{false};

 protected:
  // The event is only noted. The base class returns false, so the close still reaches the window
  // and takes effect.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) seen = true;
    return QObject::eventFilter(watched, event);
  }
};

// The subject is "Mouse" and the query "mouse", so the hits also rely on case being ignored. With
// a single job, the run tests expect B.ZUP to be reported last and a stop to take effect at an
// exact hit count.
zup::SearchRequest TwoPackets(const fixture::TempDir& dir, int snippets) {
  std::vector<fixture::Snip> snips(static_cast<std::size_t>(snippets));
  for (auto& s : snips) s.subject = "Mouse";
  fixture::WritePacket(dir, "A.ZUP", snips);
  fixture::WritePacket(dir, "B.ZUP", snips);
  zup::SearchRequest r;
  r.folder = dir.path();
  r.packets = {"A.ZUP", "B.ZUP"};
  r.listedPackets = 2;
  r.query.subject = "mouse";
  r.jobs = 1;
  return r;
}

}  // namespace

void GroupSearchDlgTest::aRunShowsItsProgressAndEnds() {
  fixture::TempDir dir;
  const zup::SearchRequest r = TwoPackets(dir, 5);
  zup::TSearchDlg progress;
  QCOMPARE(progress.windowTitle(), QStringLiteral("Searching..."));
  QVERIFY(progress.windowFlags() & Qt::WindowStaysOnTopHint);
  QCOMPARE(Child<QLabel>(progress, "Label1")->text(), QStringLiteral("Searching:"));
  QCOMPARE(Child<QLabel>(progress, "Label3")->text(), QStringLiteral("Matches Found:"));
  QCOMPARE(Child<QToolButton>(progress, "SpeedButton1")->text(),
           QStringLiteral("Press left/right mouse button to stop"));
  const zup::Result<zup::SearchOutcome> out = zup::RunSearchWindow(progress, r);
  QVERIFY(out.ok());
  // Five snippets in each of two packets, all of them hits.
  QCOMPARE(out->count, 10u);
  QVERIFY(!progress.isVisible());
  // The last report stays on show: the second packet, all its entries.
  QCOMPARE(Child<QLabel>(progress, "Label2")->text(), QStringLiteral("B.ZUP       "));
  QCOMPARE(Child<QLabel>(progress, "Label4")->text(), QStringLiteral("10"));
  auto* upper = Child<QProgressBar>(progress, "ProgressBar1");
  // The upper bar counts the entries of the current packet, so it ends at 5 of 5, not at the 10 of
  // the whole run.
  QCOMPARE(upper->maximum(), 5);
  QCOMPARE(upper->value(), 5);
  auto* lower = Child<QProgressBar>(progress, "ProgressBar2");
  // The lower bar counts packets from 0: with two packets its maximum is 1, reached while the
  // second is searched.
  QCOMPARE(lower->maximum(), 1);
  QCOMPARE(lower->value(), 1);

  // In one packet's scope the lower bar does not move.
  zup::SearchRequest one = r;
  one.packets = {"B.ZUP"};
  one.allPackets = false;
  QVERIFY(zup::RunSearchWindow(progress, one).ok());
  // The window is used again after a run that left this bar at 1, so 0 also shows that it was set
  // back.
  QCOMPARE(lower->value(), 0);
}

void GroupSearchDlgTest::aClickOrACloseAnywhereStopsTheRun() {
  // After the third hit: a click on another window of the program, the
  // window the run belongs to closed (from its title bar, say), or another
  // window closed on its own (the splash on its timer), which must leave
  // the run going. The worker waits until the window has seen it.
  enum class Act { ClickElsewhere, CloseOwner, CloseElsewhere };
  const std::pair<const char*, Act> cases[] = {
      {"a click elsewhere", Act::ClickElsewhere},
      {"its window closed", Act::CloseOwner},
      {"another window closed", Act::CloseElsewhere},
  };
  for (const auto& c : cases) {
    const char* what = c.first;
    const Act act = c.second;
    fixture::TempDir dir;
    const zup::SearchRequest r = TwoPackets(dir, 40);
    QWidget owner, elsewhere;
    owner.show();
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    // The owner is the parent of the progress window; this is what sets its closing apart from
    // that of any other window.
    zup::TSearchDlg progress(&owner);
    CloseSeen closed;
    // Only the unrelated window is watched. When the owner is closed, "seen" stays false and the
    // wait below ends through "stop".
    elsewhere.installEventFilter(&closed);
    bool acted = false;
    const auto heard = [&](const zup::ProgressReport& rep, const std::atomic<bool>& stop) {
      // Reports go on coming after the third hit when nothing stops the run, so the flag keeps the
      // action to one time.
      if (acted || rep.found < 3) return;
      acted = true;
      // This runs in the worker, and widgets may be touched only in the GUI thread. The click is
      // therefore posted, with the event queue taking ownership of the event, and the close is
      // queued with its own copy of the pointer.
      QWidget* target = act == Act::CloseOwner ? &owner : &elsewhere;
      if (act == Act::ClickElsewhere)
        QCoreApplication::postEvent(
            target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                    Qt::RightButton, Qt::RightButton, Qt::NoModifier));
      else
        QMetaObject::invokeMethod(
            target, [target] { target->close(); }, Qt::QueuedConnection);
      // Holding the worker here keeps it from finding more hits before the GUI thread has handled
      // the event; otherwise the count could pass 3. The limit of 5000 steps of at least a
      // millisecond, some five seconds, keeps a lost event from hanging the test.
      for (int i = 0; i < 5000 && !stop && !closed.seen; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const zup::Result<zup::SearchOutcome> out = zup::RunSearchWindow(progress, r, heard);
    QVERIFY2(out.ok(), what);
    if (act == Act::CloseElsewhere) {
      // This rules out a wait that merely timed out: the window did get its close, and the run
      // went on regardless.
      QVERIFY2(closed.seen, what);
      QVERIFY2(!out->stopped, what);
      // Both packets were searched to the end, 2 times 40 snippets.
      QCOMPARE(out->count, 80u);
    } else {
      QVERIFY2(out->stopped, what);
      // The stop came while the third hit was being reported, so no fourth was counted. A stopped
      // run still returns an ok result with the hits so far.
      QCOMPARE(out->count, 3u);
    }
    QVERIFY(!Child<QToolButton>(progress, "SpeedButton1")->isDown());
  }
}

QTEST_MAIN(GroupSearchDlgTest)
#include "tst_group_search_dlg.moc"
