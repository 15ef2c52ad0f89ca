// The authoring dialogs driven by object name: "Add to Packet..." with its
// verification, and "Move snippet #N...".
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/bytes.h"
#include "core/failure.h"
#include "support/fixtures.h"
#include "tests/ui/find_child.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/common/text_codec.h"
#include "ui/dialogs/add_code_dlg.h"
#include "ui/dialogs/add_message_dlg.h"
#include "ui/dialogs/move_confirm_dlg.h"

using namespace zup;
using zup::test::Child;
using zup::test::ScriptedPrompter;

class AuthoringDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void addDialogHasItsControlsAndLimits();
  void addVerifiesThenAddsAndStaysOpen();
  void binaryFilesCannotContinue();
  void refusalsAreShownAndNothingIsWritten();
  void browseAndHelp();
  void moveDialogCaptionFolderAndName();
  void typedTextIsStoredThroughTheTableInUse();

 private:
  struct Harness {
    ScriptedPrompter prompter;
    QList<Failure> reported;
    int helpOpened = 0;
    TAddCodeDlg dlg{prompter, [this](const Failure& f) { reported.push_back(f); },
                    [this] { ++helpOpened; }, [] { return zup::PathBytes(QDir::currentPath()); }};
  };
  void Fill(TAddCodeDlg& dlg, const QString& file);
  std::unique_ptr<fixture::TempDir> dir_;
  QString previous_;
};

// The old directory has to be noted before the change, or cleanup would have nothing to return to.
void AuthoringDialogsTest::init() {
  dir_ = std::make_unique<fixture::TempDir>();
  previous_ = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(dir_->path()));
}

// Leaves the folder before letting go of it, since some systems refuse to remove a directory that
// is a process's current one.
void AuthoringDialogsTest::cleanup() {
  QDir::setCurrent(previous_);
  dir_.reset();
}

// Fills in a form that can be added as it stands; tests then spoil or replace single fields.
// "misc.zup" just fits the 8 characters of its box. Setting Edit2 also fills Edit6 with the file's
// name part.
void AuthoringDialogsTest::Fill(TAddCodeDlg& dlg, const QString& file) {
  Child<QLineEdit>(dlg, "Edit1")->setText(QStringLiteral("misc.zup"));
  Child<QLineEdit>(dlg, "Edit2")->setText(file);
  Child<QLineEdit>(dlg, "Edit3")->setText(QStringLiteral("Subject"));
  Child<QLineEdit>(dlg, "Edit4")->setText(QStringLiteral("Author"));
}

void AuthoringDialogsTest::addDialogHasItsControlsAndLimits() {
  Harness h;
  TAddCodeDlg& dlg = h.dlg;
  QCOMPARE(dlg.windowTitle(), QStringLiteral("Add to Packet..."));
  const std::pair<const char*, int> limits[] = {{"Edit1", 8},  {"Edit6", 12}, {"Edit3", 31},
                                                {"Edit4", 31}, {"Edit5", 31}, {"Edit7", 23}};
  for (const auto& [name, limit] : limits)
    QCOMPARE(Child<QLineEdit>(dlg, name)->maxLength(), limit);
  QCOMPARE(Child<QPushButton>(dlg, "OKBtn")->text(), QStringLiteral("Add"));
  QVERIFY(Child<QPushButton>(dlg, "OKBtn")->isDefault());
  QCOMPARE(Child<QPushButton>(dlg, "CancelBtn")->text(), QStringLiteral("Cancel"));
  QCOMPARE(Child<QPushButton>(dlg, "SpeedButton1")->text(), QStringLiteral("Browse..."));
  QCOMPARE(Child<QPushButton>(dlg, "SpeedButton2")->text(), QStringLiteral("&Help"));
  QCOMPARE(Child<QCheckBox>(dlg, "CheckBox2")->text(), QStringLiteral("Mark Special"));
  QVERIFY(!Child<QCheckBox>(dlg, "CheckBox1")->isEnabled());

  auto* date = Child<QLineEdit>(dlg, "MaskEdit1");
  // displayText includes the mask's separators and blanks, so it shows what the user sees in an
  // empty box.
  QCOMPARE(date->displayText(), QStringLiteral("__-__-__ (__:__)"));
  date->setFocus();
  date->setCursorPosition(0);
  // The mask takes digits only: the "a" is dropped, the six digits fill the date, and the cursor
  // passes over the dashes by itself.
  QTest::keyClicks(date, QStringLiteral("0102a97"));
  QCOMPARE(date->displayText(), QStringLiteral("01-02-97 (__:__)"));

  // The extracted name follows the file's name part.
  Child<QLineEdit>(dlg, "Edit2")->setText(QStringLiteral("/some/where/LONGNAME1.BAS"));
  // "LONGNAME1.BAS" has 13 characters and Edit6 holds 12, so the last letter is cut off.
  QCOMPARE(Child<QLineEdit>(dlg, "Edit6")->text(), QStringLiteral("LONGNAME1.BA"));
}

void AuthoringDialogsTest::addVerifiesThenAddsAndStaysOpen() {
  Harness h;
  // Two lines of 9 bytes each, line ends included, give the size of 18 expected in the
  // verification.
  dir_->Write("prog.bas", "PRINT 1\r\nPRINT 2\r\n");
  Fill(h.dlg, QStringLiteral("prog.bas"));
  // The ten digits spread over the mask as 12-31-96 (12:00), the text looked for in the packet
  // further down.
  Child<QLineEdit>(h.dlg, "MaskEdit1")->setText(QStringLiteral("1231961200"));
  Child<QCheckBox>(h.dlg, "CheckBox2")->setChecked(true);
  QStringList shown;
  bool canContinue = false;
  h.prompter.AddDialog([&](QDialog& d) {
    // The labels are read while the verification is open. The temporary byte array that holds each
    // name lives until the end of the full expression, so the pointer is valid throughout the call
    // of Child.
    for (int i = 7; i <= 12; ++i)
      shown << Child<QLabel>(d, QStringLiteral("Label%1").arg(i).toLatin1().constData())->text();
    canContinue = Child<QPushButton>(d, "OKBtn")->isEnabled();
    return QDialog::Accepted;
  });
  h.dlg.show();
  QTest::mouseClick(Child<QPushButton>(h.dlg, "OKBtn"), Qt::LeftButton);

  QCOMPARE(h.prompter.dialogsRun(), QStringList{QStringLiteral("TAddMessageDlg")});
  QCOMPARE(shown, (QStringList{"MISC.ZUP (New Packet)", "PROG.BAS", "18", "ASCII (Unknown)", "N/A",
                               "None"}));
  QVERIFY(canContinue);
  QVERIFY(h.reported.isEmpty());
  QCOMPARE(h.prompter.messages().size(), 1);
  QCOMPARE(h.prompter.messages()[0].text, QStringLiteral("Successfully added toMISC.ZUP"));
  // The extension typed with the packet name has been removed from the box after the add.
  QCOMPARE(Child<QLineEdit>(h.dlg, "Edit1")->text(), QStringLiteral("misc"));
  QVERIFY(h.dlg.isVisible());

  const std::string zup = dir_->Read("MISC.ZUP");
  // The date takes 16 characters and is padded with 7 blanks to the field's 23, the same number as
  // the limit of Edit7.
  QCOMPARE(QByteArray::fromStdString(zup.substr(93, 23)), QByteArray("12-31-96 (12:00)       "));
  // The name is stored as typed, in small letters and padded to 12, although the verification
  // showed it in capitals.
  QCOMPARE(QByteArray::fromStdString(zup.substr(153, 12)), QByteArray("prog.bas    "));
  // The cast makes both sides plain char; where char is signed, 175 would otherwise never equal
  // the byte read.
  QCOMPARE(dir_->Read("MISC.IDX")[0], static_cast<char>(175));

  // "Abort" writes nothing more.
  h.prompter.AddDialog([](QDialog&) { return QDialog::Rejected; });
  QTest::mouseClick(Child<QPushButton>(h.dlg, "OKBtn"), Qt::LeftButton);
  // The form still holds valid entries after the first add, so it is the rejected verification
  // that stops a second record from being written.
  QCOMPARE(dir_->Read("MISC.ZUP"), zup);
}

void AuthoringDialogsTest::binaryFilesCannotContinue() {
  Harness h;
  // The content starts with PK and the rest is control bytes, so neither the name nor the data
  // looks like text.
  dir_->Write("prog.zip", "PK" + std::string(40, '\x01'));
  Fill(h.dlg, QStringLiteral("prog.zip"));
  QString mode, errors;
  // Starts out true so that the check below fails if the script never runs.
  bool canContinue = true;
  h.prompter.AddDialog([&](QDialog& d) {
    mode = Child<QLabel>(d, "Label10")->text();
    errors = Child<QLabel>(d, "Label12")->text();
    canContinue = Child<QPushButton>(d, "OKBtn")->isEnabled();
    return QDialog::Rejected;
  });
  h.dlg.AddClick();
  QCOMPARE(mode, QStringLiteral("Binary (ZIP?)"));
  QCOMPARE(errors, QStringLiteral("Can't add binary files"));
  QVERIFY(!canContinue);
  QVERIFY(!dir_->Exists("MISC.ZUP"));
}

// Each case spoils one field of an otherwise valid form, so the message reported can only come
// from that field.
void AuthoringDialogsTest::refusalsAreShownAndNothingIsWritten() {
  struct Case {
    const char* field;
    QString text;
    std::string message;
  } cases[] = {
      {"Edit4", QString(), "Author's name must be specified."},
      {"Edit3", QStringLiteral("Snowman \u2603"),
       "The subject holds a character that a packet cannot store (only the characters of the "
       "table in use, DOS or Latin-1, can be stored)."},
      // A Latin-1 letter that code page 437 lacks, while the DOS table is in use.
      {"Edit4", QStringLiteral("Jo\u00e3o"),
       "The author's name holds a character that a packet cannot store (only the characters of "
       "the table in use, DOS or Latin-1, can be stored)."},
      {"Edit2", QStringLiteral("missing.bas"), "missing.bas file not found."},
  };
  dir_->Write("prog.bas", "PRINT\r\n");
  for (const Case& c : cases) {
    // A new harness for each case keeps the list of failures at exactly one entry.
    Harness h;
    Fill(h.dlg, QStringLiteral("prog.bas"));
    Child<QLineEdit>(h.dlg, c.field)->setText(c.text);
    h.dlg.AddClick();
    QCOMPARE(h.reported.size(), 1);
    QCOMPARE(h.reported[0].message, c.message);
    // The refusal comes before the verification: no dialog may have been opened.
    QVERIFY(h.prompter.dialogsRun().isEmpty());
    QVERIFY(!dir_->Exists("MISC.ZUP"));
  }
}

// "é" is byte 130 in the DOS table and 233 in Latin-1; the header gets the
// byte of the table the window shows its texts through.
void AuthoringDialogsTest::typedTextIsStoredThroughTheTableInUse() {
  for (const auto& [table, byte] :
       {std::pair(zup::TextTable::Dos, '\x82'), std::pair(zup::TextTable::Latin1, '\xe9')}) {
    zup::SetDisplayTable(table);
    dir_->Write("prog.bas", "PRINT 1\r\n");
    // Without this the second round would append to the first round's packet, and the offset read
    // below would still show the first record. In the first round there is nothing to remove and
    // the calls just return false.
    QFile::remove("MISC.ZUP");
    QFile::remove("MISC.IDX");
    Harness h;
    Fill(h.dlg, QStringLiteral("prog.bas"));
    Child<QLineEdit>(h.dlg, "Edit3")->setText(QStringLiteral(u"Caf\u00e9"));
    h.prompter.AddDialog([](QDialog&) { return QDialog::Accepted; });
    h.dlg.AddClick();
    QVERIFY(h.reported.isEmpty());
    const std::string zup = dir_->Read("MISC.ZUP");
    // The subject starts at offset 31; three letters and the one byte under test make up the 4
    // bytes read.
    QCOMPARE(QByteArray::fromStdString(zup.substr(31, 4)), QByteArray("Caf") + byte);
  }
  // The table is shared by the whole program, so it is put back for the tests that run after this
  // one.
  zup::SetDisplayTable(zup::TextTable::Dos);
}

void AuthoringDialogsTest::browseAndHelp() {
  Harness h;
  const QString before = QDir::currentPath();
  // The dialog only takes over the path the prompter returns, so the file does not have to exist.
  h.prompter.AddFileName(QStringLiteral("/tmp/chosen.txt"));
  QTest::mouseClick(Child<QPushButton>(h.dlg, "SpeedButton1"), Qt::LeftButton);
  QCOMPARE(Child<QLineEdit>(h.dlg, "Edit2")->text(), QDir::toNativeSeparators("/tmp/chosen.txt"));
  QCOMPARE(Child<QLineEdit>(h.dlg, "Edit6")->text(), QStringLiteral("chosen.txt"));
  QCOMPARE(h.prompter.fileQuestions().size(), 1);
  // Two separators mean three file filters.
  QCOMPARE(h.prompter.fileQuestions()[0].filter.count(QStringLiteral(";;")), 2);
  QVERIFY(h.prompter.fileQuestions()[0].filter.startsWith(QStringLiteral("BASIC Code (*.bas)")));
  // Browsing must not change the current directory, since bare file names are looked up there.
  QCOMPARE(QDir::currentPath(), before);
  QTest::mouseClick(Child<QPushButton>(h.dlg, "SpeedButton2"), Qt::LeftButton);
  QCOMPARE(h.helpOpened, 1);
}

void AuthoringDialogsTest::moveDialogCaptionFolderAndName() {
  TMoveConfirmDlg dlg;
  // Prepare counts from 0 and the caption from 1, so 4 becomes #5. The folder comes without a
  // final separator and is shown with one.
  dlg.Prepare(4, QStringLiteral("/data/packets"));
  QCOMPARE(dlg.windowTitle(), QStringLiteral("Move snippet #5..."));
  QCOMPARE(Child<QLabel>(dlg, "Label1")->text(), QStringLiteral("Destination:"));
  QCOMPARE(Child<QLabel>(dlg, "Label2")->text(), QStringLiteral(".ZUP"));
  QCOMPARE(Child<QLabel>(dlg, "Label3")->text(), QStringLiteral("Current Path:"));
  QCOMPARE(Child<QLabel>(dlg, "Label4")->text(),
           QDir::toNativeSeparators(QStringLiteral("/data/packets/")));
  auto* name = Child<QLineEdit>(dlg, "Edit1");
  QCOMPARE(name->maxLength(), 8);
  // The 11 letters are cut to the box's 8.
  name->setText(QStringLiteral("DESTINATION"));
  QCOMPARE(dlg.Destination(), QStringLiteral("DESTINAT"));
  // This folder already ends in a separator and must not get a second one.
  dlg.Prepare(0, QStringLiteral("/data/packets/"));
  QCOMPARE(dlg.Destination(), QStringLiteral("DESTINAT"));  // kept between uses
  QCOMPARE(Child<QLabel>(dlg, "Label4")->text(),
           QDir::toNativeSeparators(QStringLiteral("/data/packets/")));
}

QTEST_MAIN(AuthoringDialogsTest)
#include "tst_authoring_dialogs.moc"
