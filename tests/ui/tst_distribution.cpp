// The distribution dialogs driven by object name: creating a bundle, the
// catalogue and the browser question, installing with the create-folder and
// duplicate questions.
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "app/bytes.h"
#include "support/fixtures.h"
#include "tests/ui/find_child.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/dialogs/create_distro_dlg.h"
#include "ui/dialogs/dupe_dlg.h"
#include "ui/dialogs/install_dlg.h"
#include "ui/features/distribution.h"

using zup::Prompter;

// Checks inside a dialog script, which returns the dialog's result and so
// cannot use QVERIFY; each test ends by verifying that none failed.
static QStringList scriptFailures;
// A failed check is noted and the script goes on, so the dialog still ends with a result. The
// do/while makes the macro a single statement, usable as the body of a `for` without braces. What
// is noted is the condition as written, not the values compared.
#define CHECK(cond)                                       \
  do {                                                    \
    if (!(cond)) scriptFailures << QStringLiteral(#cond); \
  } while (0)
#define CHECK_EQ(a, b) CHECK((a) == (b))
using zup::test::Child;
using zup::test::ScriptedPrompter;

// Most tests run DistributionCommands against a Host that stands for the main window, with a
// ScriptedPrompter in place of the user. Dialog scripts and yes/no answers are queued before the
// command that uses them, because the command runs them before it returns. Two tests drive a
// dialog object directly instead.
class DistributionTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void noPacketsIsSaidAndNoDialogShown();
  void createWritesTheTickedPacketsWithTheNameTyped();
  void outputFolderIsOfferedForCreation();
  void catalogueIsWrittenAndOpenedOnYes();
  void installIntoANewFolderSwitchesToNewSnippets();
  void installDialogModesAndKeptTicks();
  void aDuplicateAsksAndQuitWritesNothing();

 private:
  // The window's side of the commands. A test fills `packets` and `bundles`; the other members
  // record what the commands asked for, as counts or as lists in the order of the calls.
  struct Host {
    std::vector<std::string> packets, bundles;
    int refreshed = 0, newOnly = 0;
    QList<QUrl> opened;
    QStringList help;
  };
  zup::DistributionHost MakeHost(Host& h);
  std::string Folder() const { return dir_->path(); }
  // Held by pointer so that init() can make a new folder for each test and cleanup() can remove it
  // at a set moment.
  std::unique_ptr<fixture::TempDir> dir_;
  QString previous_;
};

// The tests name packets and bundles without a path, such as ALGOR.ZUP, so the test's folder has
// to be the current one. The old folder is read before the change, for cleanup() to return to.
void DistributionTest::init() {
  dir_ = std::make_unique<fixture::TempDir>();
  previous_ = QDir::currentPath();
  QDir::setCurrent(zup::PathText(dir_->path()));
}

void DistributionTest::cleanup() {
  QVERIFY2(scriptFailures.isEmpty(), qPrintable(scriptFailures.join(QStringLiteral("; "))));
  scriptFailures.clear();
  // The folder is left before reset() destroys it, as some systems refuse to remove a folder that
  // is a process's current one.
  QDir::setCurrent(previous_);
  dir_.reset();
}

zup::DistributionHost DistributionTest::MakeHost(Host& h) {
  zup::DistributionHost host;
  host.currentFolder = [] { return zup::PathBytes(QDir::currentPath()); };
  host.packetFiles = [&h] { return h.packets; };
  host.bundleFiles = [&h] { return h.bundles; };
  host.packetExtension = [] { return std::string(".zup"); };
  host.contact = [] { return std::string("me@example.invalid"); };
  host.credit = [] { return std::string("Tester"); };
  host.showHelp = [&h](const QString& topic) { h.help << topic; };
  host.refreshPacketList = [&h] { ++h.refreshed; };
  host.changeFolder = [](const std::string& folder) { QDir::setCurrent(zup::PathText(folder)); };
  host.showNewOnly = [&h] { ++h.newOnly; };
  host.openUrl = [&h](const QUrl& url) { h.opened << url; };
  return host;
}

void DistributionTest::noPacketsIsSaidAndNoDialogShown() {
  ScriptedPrompter prompter;
  Host h;
  QWidget window;
  zup::DistributionCommands commands(&window, prompter, MakeHost(h));
  // `packets` was left empty, which must end the command with a message before any dialog is run.
  commands.CreateDistroClick();
  QCOMPARE(prompter.messages().size(), 1);
  QCOMPARE(prompter.messages()[0].text, QStringLiteral("No .ZUP Packets in current directory."));
  QVERIFY(prompter.dialogsRun().isEmpty());
}

void DistributionTest::createWritesTheTickedPacketsWithTheNameTyped() {
  const fixture::Packet a = fixture::WritePacket(*dir_, "ALGOR.ZUP", {fixture::Snip{}});
  // The packet's bytes are not kept, because it is left unticked below and must not turn up in the
  // bundle.
  fixture::WritePacket(*dir_, "MISC.ZUP", {fixture::Snip{}});
  const fixture::Packet m = fixture::WritePacket(*dir_, "MOUSE.ZUP", {fixture::Snip{}});
  ScriptedPrompter prompter;
  Host h;
  h.packets = {"ALGOR.ZUP", "MISC.ZUP", "MOUSE.ZUP"};
  QWidget window;
  zup::DistributionCommands commands(&window, prompter, MakeHost(h));
  prompter.AddDialog([](QDialog& d) {
    auto* list = Child<QListWidget>(d, "CheckListBox1");
    CHECK_EQ(list->count(), 3);
    for (int i = 0; i < 3; ++i) CHECK_EQ(list->item(i)->checkState(), Qt::Checked);
    auto* edit = Child<QLineEdit>(d, "Edit1");
    CHECK_EQ(edit->text(), QStringLiteral("ZUPPACK"));
    CHECK_EQ(edit->maxLength(), 8);
    // isVisibleTo() tells whether the label would show along with the dialog, so the answer does
    // not depend on the dialog being on screen.
    CHECK(!Child<QLabel>(d, "Label1")->isVisibleTo(&d));
    // All three start ticked, so one click clears them. Ticking rows 0 and 2 again leaves MISC.ZUP
    // out.
    QTest::mouseClick(Child<QPushButton>(d, "SpeedButton1"), Qt::LeftButton);  // all off
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    edit->setText(QStringLiteral("news "));
    return int(QDialog::Accepted);
  });
  commands.CreateDistroClick();
  QVERIFY(prompter.messages().isEmpty());
  // "news " gives NEWS.CDE, without the blank and in capitals. The bundle holds the ticked
  // packets' .ZUP contents first and then their .IDX contents, both in list order.
  QCOMPARE(dir_->Read("NEWS.CDE"), a.zup + m.zup + a.idx + m.idx);
  QVERIFY(dir_->Exists("NEWS.UPD"));
  QCOMPARE(h.refreshed, 1);
  // The name typed stays for the next time.
  prompter.AddDialog([](QDialog& d) {
    CHECK_EQ(Child<QLineEdit>(d, "Edit1")->text(), QStringLiteral("news "));
    return int(QDialog::Rejected);
  });
  commands.CreateDistroClick();
  // The second dialog was cancelled, so the count stays at 1: the packet list is refreshed only
  // after a bundle was made.
  QCOMPARE(h.refreshed, 1);
}

void DistributionTest::outputFolderIsOfferedForCreation() {
  ScriptedPrompter prompter;
  TCreateDistroDlg dlg(prompter);
  dlg.Prepare(QStringLiteral("/start"), {QStringLiteral("A.ZUP")});
  const QString fresh = zup::PathText(dir_->At("out"));
  // Makes a script that types `folder` and accepts. The script runs later, inside
  // DirectoryClick(), so it keeps its own copy of the text.
  const auto typeFolder = [](QString folder) {
    return [folder](QDialog& d) {
      Child<QLineEdit>(d, "Edit1")->setText(folder);
      return int(QDialog::Accepted);
    };
  };
  prompter.AddDialog(typeFolder(fresh));
  prompter.AddYesNo(Prompter::Answer::No);
  dlg.DirectoryClick();
  QCOMPARE(prompter.confirmations().last(),
           fresh + QStringLiteral(" does not exists.\nCreate new directory?"));
  // Answering No keeps the folder given to Prepare().
  QCOMPARE(dlg.OutputFolder(), QStringLiteral("/start"));
  // The two blanks at the end must be dropped, as the folder is expected under its plain name.
  prompter.AddDialog(typeFolder(fresh + QStringLiteral("  ")));
  prompter.AddYesNo(Prompter::Answer::Yes);
  dlg.DirectoryClick();
  QCOMPARE(dlg.OutputFolder(), fresh);
  QVERIFY(QDir(fresh).exists());
  // Two levels are missing here, `no` and `such`. Creation fails even after Yes, and the folder
  // chosen before stays in force.
  prompter.AddDialog(typeFolder(fresh + QStringLiteral("/no/such")));
  prompter.AddYesNo(Prompter::Answer::Yes);
  dlg.DirectoryClick();
  QCOMPARE(prompter.messages().last().text,
           QStringLiteral("Error in creating directory, process halted."));
  QCOMPARE(dlg.OutputFolder(), fresh);
}

void DistributionTest::catalogueIsWrittenAndOpenedOnYes() {
  fixture::WritePacket(*dir_, "ALGOR.ZUP", {fixture::Snip{.subject = "Quick sort"}});
  ScriptedPrompter prompter;
  Host h;
  h.packets = {"ALGOR.ZUP"};
  QWidget window;
  zup::DistributionCommands commands(&window, prompter, MakeHost(h));
  prompter.AddYesNo(Prompter::Answer::Yes);
  prompter.AddDialog([](QDialog& d) {
    // In this dialog SpeedButton3 writes the catalogue. The script then cancels, so the page is
    // made without a bundle being created.
    QTest::mouseClick(Child<QPushButton>(d, "SpeedButton3"), Qt::LeftButton);
    return int(QDialog::Rejected);
  });
  commands.CreateDistroClick();
  // Built from the current folder and not from dir_, since the system may spell the same folder
  // differently, for example with a symbolic link resolved.
  const QString page = QDir::current().absoluteFilePath(QStringLiteral("preview.html"));
  QCOMPARE(prompter.confirmations().size(), 1);
  QCOMPARE(prompter.confirmations()[0],
           QDir::toNativeSeparators(page) +
               QStringLiteral(" successfully created!\nOpen it in the web browser?"));
  QCOMPARE(h.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
  QVERIFY(dir_->Read("preview.html").find("Quick sort") != std::string::npos);
  // The name comes from the host's credit callback.
  QVERIFY(dir_->Read("preview.html").find("By Tester</FONT>") != std::string::npos);
}

void DistributionTest::installIntoANewFolderSwitchesToNewSnippets() {
  const fixture::Packet a = fixture::WritePacket(*dir_, "ALGOR.ZUP", {fixture::Snip{}});
  dir_->Mkdir("src");
  dir_->Write("src/ALGOR.ZUP", a.zup);
  dir_->Write("src/ALGOR.IDX", a.idx);
  // Bundle and packet now lie in `src`, apart from the target `dst`, so the installed files cannot
  // be mistaken for the sources.
  QDir::setCurrent(zup::PathText(dir_->At("src")));
  ScriptedPrompter prompter;
  Host h;
  h.packets = {"ALGOR.ZUP"};
  QWidget window;
  zup::DistributionCommands commands(&window, prompter, MakeHost(h));
  prompter.AddDialog([](QDialog&) { return int(QDialog::Accepted); });  // create, as it is
  commands.CreateDistroClick();
  CHECK(dir_->Exists("src/ZUPPACK.CDE"));

  const QString target = zup::PathText(dir_->At("dst"));
  h.bundles = {"ZUPPACK.CDE"};
  // `dst` does not exist yet, so the install button leads to one question, which takes this
  // answer.
  prompter.AddYesNo(Prompter::Answer::Yes);  // create the folder
  prompter.AddDialog([target](QDialog& d) {
    CHECK_EQ(d.windowTitle(), QStringLiteral("Install ZUPPACK.CDE..."));
    CHECK(Child<QRadioButton>(d, "RadioGroup1Item1")->isChecked());
    CHECK_EQ(Child<QRadioButton>(d, "RadioGroup1Item1")->text(),
             QStringLiteral("Install ZUPPACK.CDE"));
    CHECK(Child<QCheckBox>(d, "CheckBox2")->isEnabled());
    CHECK_EQ(Child<QLineEdit>(d, "Edit1")->text(), QDir::toNativeSeparators(QDir::currentPath()));
    Child<QLineEdit>(d, "Edit1")->setText(target);
    // In this dialog SpeedButton1 installs and ends the dialog itself. The script therefore hands
    // back the result already set instead of choosing one.
    QTest::mouseClick(Child<QPushButton>(d, "SpeedButton1"), Qt::LeftButton);
    return d.result();
  });
  commands.InstallCDE("ZUPPACK.CDE");
  QCOMPARE(prompter.confirmations().last(),
           target + QStringLiteral(" does no exists\nCreate new folder?"));
  QVERIFY(prompter.messages().isEmpty());
  QCOMPARE(dir_->Read("dst/ALGOR.ZUP"), a.zup);
  // The packet must arrive unchanged, but of the index only the first byte is compared, with the
  // value an installed one has to carry.
  QCOMPARE(dir_->Read("dst/ALGOR.IDX").at(0), static_cast<char>(251));
  QCOMPARE(QDir::currentPath(), target);
  QCOMPARE(h.newOnly, 1);
  // The script left the dialog's ticks alone, and with those the bundle is removed after
  // installing.
  QVERIFY(!dir_->Exists("src/ZUPPACK.CDE"));
}

void DistributionTest::installDialogModesAndKeptTicks() {
  ScriptedPrompter prompter;
  QStringList help;
  TInstallDlg dlg(prompter, [&help](const QString& t) { help << t; });
  // With two bundles the dialog starts in the mode for all of them, where CheckBox2 is disabled.
  // Choosing the single bundle enables it.
  dlg.Prepare(QStringLiteral("A.CDE"), 2, QDir::currentPath());
  QVERIFY(dlg.AllMode());
  QVERIFY(!Child<QCheckBox>(dlg, "CheckBox2")->isEnabled());
  Child<QCheckBox>(dlg, "CheckBox1")->setChecked(false);
  Child<QRadioButton>(dlg, "RadioGroup1Item1")->setChecked(true);
  QVERIFY(Child<QCheckBox>(dlg, "CheckBox2")->isEnabled());
  dlg.Prepare(QStringLiteral("B.CDE"), 1, QDir::currentPath());
  QVERIFY(!dlg.AllMode());
  QVERIFY(!dlg.DeleteAfter());  // kept between installations
  // SpeedButton3 is the help button here, unlike in the create dialog.
  QTest::mouseClick(Child<QPushButton>(dlg, "SpeedButton3"), Qt::LeftButton);
  QCOMPARE(help, QStringList{QStringLiteral("install")});
  // A folder that cannot be made: the message, and the dialog ends with Cancel.
  Child<QLineEdit>(dlg, "Edit1")->setText(zup::PathText(dir_->At("no/such")));
  prompter.AddYesNo(Prompter::Answer::Yes);
  QTest::keyClick(Child<QLineEdit>(dlg, "Edit1"), Qt::Key_Return);  // Enter there installs
  QCOMPARE(prompter.messages().last().text,
           QStringLiteral("Error in creating ") + zup::PathText(dir_->At("no/such")));
  QCOMPARE(dlg.result(), int(QDialog::Rejected));
  // The tree lists folders only.
  dir_->Mkdir("sub");
  dir_->Write("file.txt", "x");
  auto* tree = Child<QTreeView>(dlg, "DirTree1");
  auto* folders = qobject_cast<QFileSystemModel*>(tree->model());
  QVERIFY(folders != nullptr);
  const QModelIndex at = folders->index(zup::PathText(dir_->path()));
  QVERIFY(at.isValid());
  // QFileSystemModel reads a folder in the background, so its rows are asked for here and waited
  // for below. `names` is a function because QTRY_VERIFY2 has to read the list afresh at each try.
  if (folders->canFetchMore(at)) folders->fetchMore(at);
  const auto names = [&] {
    QStringList out;
    for (int r = 0; r < folders->rowCount(at); ++r)
      out << folders->index(r, 0, at).data().toString();
    return out;
  };
  QTRY_VERIFY2(names().contains(QStringLiteral("sub")), qPrintable(names().join(u',')));
  // Checked only after "sub" has arrived: a list not yet loaded would lack file.txt as well and
  // prove nothing.
  QVERIFY2(!names().contains(QStringLiteral("file.txt")), qPrintable(names().join(u',')));
}

void DistributionTest::aDuplicateAsksAndQuitWritesNothing() {
  const fixture::Packet a = fixture::WritePacket(*dir_, "ALGOR.ZUP", {fixture::Snip{}});
  ScriptedPrompter prompter;
  Host h;
  h.packets = {"ALGOR.ZUP"};
  QWidget window;
  zup::DistributionCommands commands(&window, prompter, MakeHost(h));
  prompter.AddDialog([](QDialog&) { return int(QDialog::Accepted); });
  commands.CreateDistroClick();
  h.bundles = {"ZUPPACK.CDE"};
  // Into the same folder, which holds the bundle's last entry already.
  prompter.AddDialog([](QDialog& d) {
    QTest::mouseClick(Child<QPushButton>(d, "SpeedButton1"), Qt::LeftButton);
    return d.result();
  });
  prompter.AddDialog([](QDialog& d) {
    auto* quit = Child<QPushButton>(d, "CancelBtn");
    CHECK(quit->isDefault());
    CHECK_EQ(d.windowTitle(), QStringLiteral("Duplicate packet"));
    // A dialog's result starts at 0, which is also the value of Rejected. Set to -1 first, it
    // shows that Escape really ended the dialog.
    d.setResult(-1);
    QTest::keyClick(&d, Qt::Key_Escape);  // Escape quits as well
    CHECK_EQ(d.result(), int(QDialog::Rejected));
    return d.result();
  });
  commands.InstallCDE("ZUPPACK.CDE");
  // The parentheses round the list keep the commas between its braces from being read as further
  // arguments of the macro.
  QCOMPARE(prompter.dialogsRun(),
           (QStringList{QStringLiteral("TCreateDistroDlg"), QStringLiteral("TInstallDlg"),
                        QStringLiteral("TDupeDlg")}));
  QCOMPARE(dir_->Read("ALGOR.ZUP"), a.zup);
  QCOMPARE(dir_->Read("ALGOR.IDX"), a.idx);
  // After quitting, the bundle is still there, and the window is not switched to the new snippets.
  QVERIFY(dir_->Exists("ZUPPACK.CDE"));
  QCOMPARE(h.newOnly, 0);
}

QTEST_MAIN(DistributionTest)
#include "tst_distribution.moc"
