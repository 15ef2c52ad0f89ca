// The bundle commands from the main window: the menu item, the install
// button, a double click on a bundle item, and a bundle on the command line.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "tests/ui/find_child.h"
#include "tests/ui/form_harness.h"

using zup::test::Child;
using zup::test::FormHarness;

// Runs the real main window in a temporary folder and answers its dialogs from a script. A test
// writes a bundle or a packet, queues the dialog's answer, sets off the command, then checks the
// files on disk and the rows of the packet list. The answer has to be queued first, because the
// dialog runs inside the command. For an install, the answer presses the dialog's own button, so
// the files change through the program's own code.
class DistributionWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { zup::test::ClearSettings(); }
  void menuItemOpensTheCreateDialogOnTheFolder();
  void doubleClickOnABundleInstallsItAndShowsNewSnippets();
  void installButtonAndCommandLineInstallToo();
};

namespace {

// Writes NEWS.CDE and NEWS.UPD holding one packet MOUSE.ZUP of three snippets.
fixture::Packet WriteBundle(const fixture::TempDir& dir, const std::string& name) {
  const fixture::Packet p = fixture::Build(zup::test::ThreeSnippets());
  // The .CDE is the packet's bytes followed directly by those of its index. The size put in the
  // .UPD below is therefore also the offset at which the index begins.
  dir.Write(name + ".CDE", p.zup + p.idx);
  dir.Write(name + ".UPD", fixture::Pad("MOUSE", 15) + fixture::Pad("3", 14) +
                               std::to_string(p.zup.size()) + "\r\n");
  return p;
}

// Hands back the result the dialog itself arrived at, not a fixed Accepted. A click that fails to
// finish the dialog leaves QDialog's initial result, Rejected.
int Install(QDialog& d) {
  QTest::mouseClick(Child<QPushButton>(d, "SpeedButton1"), Qt::LeftButton);
  return d.result();
}

}  // namespace

void DistributionWindowTest::menuItemOpensTheCreateDialogOnTheFolder() {
  FormHarness h;
  fixture::WritePacket(h.dir, "MOUSE.ZUP", zup::test::ThreeSnippets());
  h.OpenShown();
  QString shownFolder;
  h.prompter.AddDialog([&shownFolder](QDialog& d) {
    shownFolder = Child<QLabel>(d, "Label1")->text();
    // Accepting without touching a field makes the command use its defaults, hence the name
    // ZUPPACK.CDE checked below.
    return int(QDialog::Accepted);
  });
  h.Action("ZUPPacket1")->trigger();
  QCOMPARE(h.prompter.dialogsRun(), QStringList{QStringLiteral("TCreateDistroDlg")});
  QCOMPARE(shownFolder, QDir::toNativeSeparators(FormHarness::Path(h.dir.path())));
  QVERIFY(h.dir.Exists("ZUPPACK.CDE"));
  // The new bundle shows in the packet list at once.
  QVERIFY(h.Columns("ListBox1", 1, 11).contains(QStringLiteral("ZUPPACK.CDE")));
}

void DistributionWindowTest::doubleClickOnABundleInstallsItAndShowsNewSnippets() {
  FormHarness h;
  const fixture::Packet p = WriteBundle(h.dir, "NEWS");
  h.OpenShown();
  // indexOf compares whole strings, so the column width must be the length of the name: 8 for
  // NEWS.CDE, 9 for MOUSE.ZUP, 11 for ZUPPACK.CDE.
  const int row = static_cast<int>(h.Columns("ListBox1", 1, 8).indexOf(QStringLiteral("NEWS.CDE")));
  QVERIFY(row >= 0);
  h.prompter.AddDialog(Install);
  h.DoubleClick("ListBox1", row);
  QCOMPARE(h.prompter.dialogsRun(), QStringList{QStringLiteral("TInstallDlg")});
  QVERIFY(h.prompter.messages().isEmpty());
  QCOMPARE(h.dir.Read("MOUSE.ZUP"), p.zup);
  QVERIFY(!h.dir.Exists("NEWS.CDE"));
  QVERIFY(h.Action("New1")->isChecked());
  // isVisibleTo asks whether the button was hidden within the form, whatever the state of the form
  // on screen.
  QVERIFY(!h.Find<QToolButton>("NewfilesButton1")->isVisibleTo(h.form.get()));
  QVERIFY(h.Columns("ListBox1", 1, 9).contains(QStringLiteral("MOUSE.ZUP")));
  QVERIFY(!h.Columns("ListBox1", 1, 8).contains(QStringLiteral("NEWS.CDE")));
}

void DistributionWindowTest::installButtonAndCommandLineInstallToo() {
  {
    // Each block has its own harness, so the second window starts with a fresh folder and an empty
    // script.
    FormHarness h;
    const fixture::Packet p = WriteBundle(h.dir, "NEWS");
    h.OpenShown();
    auto* button = h.Find<QToolButton>("InstallButton1");
    QVERIFY(button->isEnabled());
    h.prompter.AddDialog(Install);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(h.dir.Read("MOUSE.ZUP"), p.zup);
    QVERIFY(!button->isEnabled());  // no bundle left
  }
  {
    FormHarness h;
    h.dir.Mkdir("in");
    const fixture::Packet p = WriteBundle(h.dir, "in/NEWS");
    h.prompter.AddDialog([](QDialog& d) {
      // A wrong title rejects the dialog, so nothing is installed and the checks after OpenShown
      // fail.
      return d.windowTitle() == QStringLiteral("Install in/NEWS.CDE...") ? Install(d)
                                                                         : int(QDialog::Rejected);
    });
    h.OpenShown({QStringLiteral("in/NEWS.CDE")});
    QCOMPARE(h.prompter.dialogsRun(), QStringList{QStringLiteral("TInstallDlg")});
    // The bundle lay in the folder "in", but its packet is unpacked into the harness folder.
    QCOMPARE(h.dir.Read("MOUSE.ZUP"), p.zup);
    QVERIFY(!h.dir.Exists("in/NEWS.CDE"));  // deleted where it was named
    QVERIFY(!h.dir.Exists("in/NEWS.UPD"));
  }
}

QTEST_MAIN(DistributionWindowTest)
#include "tst_distribution_window.moc"
