// The window and its dialogs from the keyboard and through the
// accessibility interface: Tab walks every control of each tab and dialog
// in reading order and comes round again, every control has a name, list
// items speak their text and mark, and Escape leaves a dialog.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "tests/ui/form_harness.h"
#include "ui/common/keyboard_access.h"

using namespace zup;
using namespace zup::test;

namespace {

QString NameOf(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// The controls Tab visits from `first`, until it comes back to it.
QList<QWidget*> WalkTabs(QWidget* window, QWidget* first) {
  QList<QWidget*> seen;
  first->setFocus(Qt::TabFocusReason);
  if (!first->hasFocus()) return seen;
  QWidget* start = QApplication::focusWidget();
  seen << start;
  for (int i = 0; i < 100; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (now == start || !now) break;
    seen << now;
  }
  (void)window;
  return seen;
}

// A group of radio buttons is one stop, named by its group.
QString StopName(const QWidget* w) {
  if (qobject_cast<const QRadioButton*>(w)) return w->parentWidget()->objectName() + "/radio";
  return w->objectName();
}

QStringList Names(const QList<QWidget*>& widgets) {
  QStringList out;
  for (QWidget* w : widgets) out << StopName(w);
  return out;
}

// The controls of `root` a user can reach with Tab now: shown, enabled,
// taking Tab; a group of radio buttons once (the arrow keys move within it).
QList<QWidget*> Reachable(QWidget* root) {
  QList<QWidget*> out;
  for (QWidget* w : ReadingOrder(root)) {
    if (!w->isVisibleTo(root) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (!out.isEmpty() && qobject_cast<QRadioButton*>(w) && StopName(out.last()) == StopName(w))
      continue;
    out << w;
  }
  return out;
}

}  // namespace

class TestKeyboardAccess : public QObject {
  Q_OBJECT

 private slots:
  void init() { ClearSettings(); }

  void tabWalksEachTabOfTheWindowInReadingOrder_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Select Packet")
        << 0 << QStringList{"TabControl1", "DriveButton1", "SearchButton1", "ListBox1"};
    QTest::newRow("Select Snippet")
        << 1
        << QStringList{"TabControl1",   "SortButton1",     "NewfilesButton1", "FindSnipButton1",
                       "IndexButton1",  "SubjectButton1",  "AuthorButton1",   "LinesButton1",
                       "QBCodeButton1", "QBasCodeButton1", "PBCodeButton1",   "OptionsButton1",
                       "ListBox2"};
    QTest::newRow("View Code") << 2 << QStringList{"TabControl1",  "FirstButton3",   "LeftButton1",
                                                   "RightButton1", "LastButton2",    "FindButton1",
                                                   "PrintButton1", "ExtractButton1", "RunButton1",
                                                   "RichEdit1"};
  }
  void tabWalksEachTabOfTheWindowInReadingOrder() {
    QFETCH(int, tab);
    QFETCH(QStringList, order);
    FormHarness h;
    fixture::WritePacket(h.dir, "ART.ZUP", ThreeSnippets());
    h.OpenShown({h.Path(h.dir.At("ART.ZUP"))});
    h.ClickTab(tab);
    QTRY_VERIFY(h.form->isActiveWindow());
    const QList<QWidget*> walked = WalkTabs(h.form.get(), h.Tabs());
    QCOMPARE(Names(walked), order);
    QCOMPARE(walked, Reachable(h.form->centralWidget()));
    for (QWidget* w : walked) QVERIFY2(!NameOf(w).isEmpty(), qPrintable(w->objectName()));
    // The flat buttons show no focus of their own; a frame goes round the one
    // that has it.
    QWidget* button = walked.at(1);
    button->setFocus(Qt::TabFocusReason);
    auto* frame = h.form->findChild<QFocusFrame*>(QStringLiteral("FocusFrame"));
    QVERIFY(frame);
    QTRY_VERIFY(frame->isVisible());
    const QRect around(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    QVERIFY(around.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    walked.last()->setFocus(Qt::TabFocusReason);  // a list shows its own
    QTRY_VERIFY(!frame->isVisible());
  }

  void everyControlHasAName() {
    FormHarness h;
    h.OpenShown();
    QList<QWidget*> all = h.form->findChildren<QWidget*>();
    int named = 0;
    for (QWidget* w : all) {
      if (!(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QAbstractItemView*>(w) || w->objectName() == "RichEdit1"))
        continue;
      // Qt's own parts (the menu bar's overflow button) are Qt's business.
      if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") ||
          w->window() != h.form.get())
        continue;
      QVERIFY2(!NameOf(w).isEmpty(), qPrintable(w->objectName()));
      ++named;
    }
    QVERIFY(named > 30);
    // Glyph buttons are named by their hints, boxes by their labels.
    QCOMPARE(NameOf(h.Find<QWidget>("RunButton1")), QStringLiteral("Run Snippet"));
    QCOMPARE(NameOf(h.Find<QWidget>("Author1")), QStringLiteral("From"));
    QCOMPARE(NameOf(h.Find<QWidget>("IndexButton1")), QStringLiteral("Index"));
  }

  void listItemsSpeakTheirTextAndMark() {
    FormHarness h;
    fixture::WritePacket(h.dir, "ART.ZUP", ThreeSnippets());
    h.OpenShown({h.Path(h.dir.At("ART.ZUP"))});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(h.List("ListBox2"));
    QVERIFY(list);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Select a snippet"));
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessibleInterface* item = list->child(i);
      if (item->role() == QAccessible::ListItem) items << item->text(QAccessible::Name);
    }
    QCOMPARE(items, QStringList({"0001, Bouncing ball, by Marta, 2 lines, QuickBASIC, QBasic",
                                 "0002, Starfield, by Dale, 1 lines, QuickBASIC, new",
                                 "0003, Palette fade, by Ingrid, 3 lines, PowerBASIC, special"}));
    const QModelIndex special = h.List("ListBox2")->model()->index(2, 0);
    QCOMPARE(special.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("special"));

    QAccessibleInterface* packets = QAccessible::queryAccessibleInterface(h.List("ListBox1"));
    QStringList packetItems;
    for (int i = 0; i < packets->childCount(); ++i)
      if (packets->child(i)->role() == QAccessible::ListItem)
        packetItems << packets->child(i)->text(QAccessible::Name);
    QVERIFY2(packetItems.join('|').contains("ART.ZUP, packet"), qPrintable(packetItems.join('|')));
  }

  // Each dialog the window keeps: Tab goes round all its controls in
  // reading order, each with a name, and Escape closes it.
  void dialogsWalkInReadingOrderAndCloseOnEscape() {
    FormHarness h;
    fixture::WritePacket(h.dir, "MOUSE.ZUP", ThreeSnippets());
    h.dir.Write("NEWS.CDE", "");
    h.OpenShown();
    // The dialogs are made at their command's first use: each command is
    // given once, as a user would, and the scripted answer cancels it.
    h.Action("About1")->trigger();
    QTest::mouseClick(h.Find<QToolButton>("SearchButton1"), Qt::LeftButton);
    h.Action("ZUPPacket1")->trigger();
    QTest::mouseClick(h.Find<QToolButton>("InstallButton1"), Qt::LeftButton);
    h.Action("AddtoPacket1")->trigger();
    h.DoubleClick("ListBox1",
                  static_cast<int>(
                      h.Items("ListBox1")
                          .indexOf(h.Items("ListBox1").filter(QStringLiteral("MOUSE")).value(0))));
    h.Action("MoveSnippet1")->trigger();
    h.DoubleClick("ListBox2", 0);
    QCOMPARE(h.Tabs()->currentIndex(), 2);
    QTest::mouseClick(h.Find<QToolButton>("ExtractButton1"), Qt::LeftButton);
    h.Action("AddFolder1")->trigger();  // its dialog and the report's, cancelled
    // The start-up splash deletes itself while the others are walked.
    QList<QPointer<QDialog>> dialogs;
    QStringList names;
    for (QDialog* d : h.form->findChildren<QDialog*>())
      if (d->windowType() != Qt::SplashScreen) {
        dialogs << d;
        names << d->objectName();
      }
    for (const char* name :
         {"TAboutBox", "TGroupSearchDlg", "TSearchDlg", "TCreateDistroDlg", "TCreateCDEDlg",
          "TInstallDlg", "TInstallDlg2", "TDupeDlg", "TAddCodeDlg", "TMoveConfirmDlg", "SaveCode1",
          "TAddFolderDlg", "TImportReportDlg"})
      QVERIFY2(names.contains(QLatin1String(name)), name);
    int walkedDialogs = 0;
    for (const QPointer<QDialog>& d : dialogs) {
      if (!d || d->objectName().isEmpty() || d->objectName().startsWith("qt_")) continue;
      d->show();
      QVERIFY(QTest::qWaitForWindowExposed(d));
      d->activateWindow();
      QTRY_VERIFY(d->isActiveWindow());
      const QList<QWidget*> reachable = Reachable(d);
      if (reachable.isEmpty()) {
        d->hide();
        continue;
      }
      const QList<QWidget*> walked = WalkTabs(d, reachable.first());
      // Qt's own dialogs keep Qt's order; all their controls are visited.
      QStringList walkedNames = Names(walked), reachableNames = Names(reachable);
      if (IsQtsOwnDialog(d)) {
        walkedNames.sort();
        reachableNames.sort();
      }
      QVERIFY2(walkedNames == reachableNames,
               qPrintable(d->objectName() + ": " + Names(walked).join(',') + " / " +
                          Names(reachable).join(',')));
      for (QWidget* w : walked)
        QVERIFY2(!NameOf(w).isEmpty(), qPrintable(d->objectName() + "/" + w->objectName() + " " +
                                                  w->metaObject()->className()));
      // Enter presses the dialog's default button, where it has buttons; the
      // install dialog has none by design: Enter in its folder box installs
      // (tested with the dialog).
      if (!IsQtsOwnDialog(d) && d->objectName() != QLatin1String("TInstallDlg")) {
        const QList<QPushButton*> buttons = d->findChildren<QPushButton*>();
        const bool hasDefault = std::any_of(buttons.begin(), buttons.end(),
                                            [](const QPushButton* b) { return b->isDefault(); });
        QVERIFY2(buttons.isEmpty() || hasDefault, qPrintable(d->objectName()));
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QTRY_VERIFY2(!d->isVisible(), qPrintable(d->objectName()));
      ++walkedDialogs;
    }
    QVERIFY(walkedDialogs >= 2);
  }
};

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboard_access.moc"
