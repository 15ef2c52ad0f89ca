// The settings kept between runs (restored at start-up with their failure
// rule, saved at close), the font command and the option commands.
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/ui/form_harness.h"
#include "ui/common/view_fonts.h"

using namespace zup;
using namespace zup::test;

namespace {

// Runs the main form against a settings store that is cleared before each test, and checks both
// what the form takes from it and what it writes back. Values must be stored before the harness
// opens the form, because the restore happens at start-up, and the form must be closed before the
// store is read, because saving happens then. The font and option tests trigger menu actions
// instead, with the font dialog played by a callback queued in the prompter. A list of key and
// value pairs serves both as input to the store and as the expected content afterwards.
struct Stored {
  const char* key;
  // An invalid variant stands for a missing key; aFailureStopsTheRestore removes such a key after
  // storing the list.
  QVariant value;
};

// Writes into the same store the form reads, so call it before Open(). The sync pushes the values
// out before the form's own settings object looks for them.
void Store(const QList<Stored>& values) {
  auto s = OpenSettings();
  for (const Stored& v : values) s->setValue(QLatin1String(v.key), v.value);
  s->sync();
}

// Twenty values unlike the design's, in a folder `dir`.
QList<Stored> AllValues(const QString& dir) {
  // The order matters: aFailureStopsTheRestore reaches State as element 2. The font heights are
  // negated pixel heights that agree with the sizes at 96 dpi: 20 * 96 / 72 is 26.7, stored as
  // -27, while 6 points give -8 and 12 give -16. The colours carry red in the low byte, so the
  // three views get red, green and blue.
  return {{"Height", 500},
          {"Width", 700},
          {"State", 0},
          {"Directory", dir},
          {"LB1_FontName", "Courier New"},
          {"LB1_FontHeight", -27},
          {"LB1_FontSize", 20},
          {"LB1_FontColor", 0x0000FF},
          {"LB2_FontName", "Times New Roman"},
          {"LB2_FontHeight", -8},
          {"LB2_FontSize", 6},
          {"LB2_FontColor", 0x00FF00},
          {"RE1_FontName", "Arial"},
          {"RE1_FontHeight", -16},
          {"RE1_FontSize", 12},
          {"RE1_FontColor", 0xFF0000},
          {"AutoSelect", 0},
          {"DetectPostit", 0},
          {"Recase", 0},
          {"Extras", 0}};
}

// The name must belong to a widget of an opened form, since the search result is dereferenced at
// once.
QFont FontOf(const FormHarness& h, const char* name) {
  return h.form->findChild<QWidget*>(QLatin1String(name))->font();
}

}  // namespace

class TestSettings : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and each data row. Without it, the values saved
  // by one form's close would be restored by the next test.
  void init() { ClearSettings(); }

  void firstStartUsesTheDesignValues() {
    FormHarness h;
    TForm1& f = h.Open();
    QCOMPARE(f.size(), QSize(580, 450));
    QVERIFY(!f.isMaximized());
    QCOMPARE(FontOf(h, "ListBox1").family(), QStringLiteral("Arial"));
    QCOMPARE(FontOf(h, "ListBox1").pointSize(), 9);
    QCOMPARE(FontOf(h, "ListBox2").pointSize(), 9);
    QCOMPARE(FontOf(h, "RichEdit1").pointSize(), 10);
    QCOMPARE(f.packetItemHeight(), 16);
    QCOMPARE(f.snippetItemHeight(), 14);
    for (const char* option : {"AutoSelect1", "DetectPostit1", "Subjectrecase1", "Extras1"})
      QVERIFY2(h.Action(option)->isChecked(), option);
    QCOMPARE(QDir::currentPath(), h.Path(h.dir.path()));

    f.close();
    auto s = OpenSettings();
    // The designed twenty values and the recent folders.
    QCOMPARE(s->allKeys().size(), 21);
    QCOMPARE(s->value("Height").toInt(), 450);
    QCOMPARE(s->value("Width").toInt(), 580);
    QCOMPARE(s->value("State").toInt(), 0);
    QCOMPARE(s->value("Directory").toString(), h.Path(h.dir.path()));
    QCOMPARE(s->value("LB1_FontName").toString(), QStringLiteral("Arial"));
    QCOMPARE(s->value("LB1_FontHeight").toInt(), -12);
    QCOMPARE(s->value("LB1_FontSize").toInt(), 9);
    QCOMPARE(s->value("LB1_FontColor").toInt(), 0);
    // The window-text system colour, 0x80000008, as a 32-bit integer.
    QCOMPARE(static_cast<quint32>(s->value("LB2_FontColor").toInt()), 0x80000008u);
    QCOMPARE(s->value("RE1_FontHeight").toInt(), -13);
    QCOMPARE(s->value("RE1_FontSize").toInt(), 10);
    for (const char* option : {"AutoSelect", "DetectPostit", "Recase", "Extras"})
      QCOMPARE(s->value(option).toInt(), 1);
  }

  void storedValuesAreRestored() {
    FormHarness h;
    // The folder has to exist before the form opens, because a saved folder that is gone ends the
    // restore.
    const std::string sub = h.dir.Mkdir("SUB");
    Store(AllValues(h.Path(sub)));
    TForm1& f = h.Open();
    QCOMPARE(f.size(), QSize(700, 500));
    QCOMPARE(QDir::currentPath(), h.Path(sub));
    QCOMPARE(f.homeDir(), sub + "/");
    QCOMPARE(FontOf(h, "ListBox1").family(), QStringLiteral("Courier New"));
    QCOMPARE(FontOf(h, "ListBox1").pointSize(), 20);
    QCOMPARE(f.packetItemHeight(), 25);  // 20 + 5
    QCOMPARE(FontOf(h, "ListBox2").pointSize(), 6);
    QCOMPARE(f.snippetItemHeight(), 14);  // 6 + 6, raised to 14
    QCOMPARE(FontOf(h, "RichEdit1").family(), QStringLiteral("Arial"));
    QCOMPARE(FontOf(h, "RichEdit1").pointSize(), 12);
    // The stored 0xFF0000 has its set byte in the blue position, so it reads as pure blue and not
    // as red.
    QCOMPARE(h.Find<QPlainTextEdit>("RichEdit1")->palette().color(QPalette::Text),
             QColor(0, 0, 255));
    for (const char* option : {"AutoSelect1", "DetectPostit1", "Subjectrecase1", "Extras1"})
      QVERIFY2(!h.Action(option)->isChecked(), option);
    QVERIFY(!f.state().AutoSelect);
    // These three commands depend on the Extras option, which was stored as 0.
    for (const char* item : {"QuickBASICCode1", "QBasicCode1", "PowerBASICCode1"})
      QVERIFY2(!h.Action(item)->isEnabled(), item);

    // Saved again as restored.
    f.close();
    auto s = OpenSettings();
    // Compared as text, so that a number the store hands back as a string still matches: 500 and
    // "500" are equal here.
    for (const Stored& v : AllValues(h.Path(sub)))
      QCOMPARE(s->value(v.key).toString(), v.value.toString());
  }

  // A packet named by its bare name is read from the folder, and with the
  // options, that the settings restore, not as the window found them at its
  // launch (where it starts reading); one that is missing is reported with
  // the stored contact.
  void theCommandLinePacketIsReadAsTheSettingsLeaveTheWindow() {
    FormHarness h;
    const std::string sub = h.dir.Mkdir("SUB");
    fixture::Snip shouting;
    shouting.subject = "hELLO wORLD";
    fixture::WritePacket(h.dir, "SUB/MIXED.ZUP", {shouting, shouting});
    fixture::Snip other;
    other.subject = "Launch folder";
    fixture::WritePacket(h.dir, "MIXED.ZUP", {other});
    Store(AllValues(h.Path(sub)));  // "Subject case" off
    h.OpenShown({QStringLiteral("MIXED.ZUP")});
    QCOMPARE(h.Columns("ListBox2", 5, 35),
             QStringList(2, QString("hELLO wORLD").leftJustified(31)));
    QVERIFY(h.prompter.messages().isEmpty());
  }
  void aMissingCommandLinePacketNamesTheStoredContact() {
    FormHarness h;
    Store({{"Contact", "keeper@example.invalid"}});
    h.OpenShown({QStringLiteral("GONE.ZUP")});
    QCOMPARE(h.prompter.messages().size(), 1);
    QVERIFY(h.prompter.messages().first().text.contains(QStringLiteral("keeper@example.invalid")));
    QVERIFY(h.Items("ListBox2").isEmpty());
  }

  // The first value that fails ends the restore: what came before stays, the
  // size becomes 580 x 450, everything after keeps its design value.
  void aFailureStopsTheRestore_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");  // invalid: removed
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QString>("packetFont");
    QTest::addColumn<bool>("inSub");
    QTest::newRow("the saved folder no longer exists")
        << "Directory" << QVariant("/no/such/folder") << true << "Arial" << false;
    // An invalid variant makes the test remove the key, which is a different case from a folder
    // that is stored but does not exist.
    QTest::newRow("no saved folder") << "Directory" << QVariant() << true << "Arial" << false;
    // Height comes before State in the restore, so this is the one row in which the stored
    // maximized state is not reached.
    QTest::newRow("a height that is no integer")
        << "Height" << QVariant("tall") << false << "Arial" << false;
    // The family is already Courier New when the size turns out to be missing. The folder, read
    // earlier still, stays in effect too.
    QTest::newRow("a missing font size: its name and height stay")
        << "LB1_FontSize" << QVariant() << true << "Courier New" << true;
    QTest::newRow("a missing option: the fonts stay")
        << "Extras" << QVariant() << true << "Courier New" << true;
  }
  // One value of the full set is spoiled, and the form must show stored values up to that key and
  // design values after it. The expected columns say on which side of the failure the maximized
  // state, the packet list's font and the folder lie.
  void aFailureStopsTheRestore() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, maximized);
    QFETCH(QString, packetFont);
    QFETCH(bool, inSub);
    FormHarness h;
    const std::string sub = h.dir.Mkdir("SUB");
    QList<Stored> values = AllValues(h.Path(sub));
    // Comparing a char pointer with a QString compares the characters, not addresses.
    for (Stored& v : values)
      if (v.key == key) v.value = value;
    // Done by position, so it relies on State being third in AllValues. The value 1 differs from
    // the design's normal window, which makes it visible whether State was read.
    values[2].value = 1;  // State: maximized
    Store(values);
    // Storing an invalid variant would still leave an entry under the key, so the key is taken out
    // to make it really absent.
    if (!value.isValid()) OpenSettings()->remove(key);

    TForm1& f = h.Open();
    // Expected even in the rows where 700 x 500 was read without trouble before the failure.
    QCOMPARE(f.size(), QSize(580, 450));
    QCOMPARE(f.windowState().testFlag(Qt::WindowMaximized), maximized);
    QCOMPARE(FontOf(h, "ListBox1").family(), packetFont);
    QCOMPARE(QDir::currentPath(), h.Path(inSub ? sub : h.dir.path()));
    QCOMPARE(f.homeDir(), (inSub ? sub : h.dir.path()) + "/");
    // Later values keep the design's.
    const bool fontsRestored = key == QLatin1String("Extras");
    // Extras is the last key, so when it is missing both lists' fonts have already been applied.
    // The other rows fail at LB1_FontSize or earlier and never get to the second list.
    QCOMPARE(FontOf(h, "ListBox2").family(),
             fontsRestored ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
    QCOMPARE(FontOf(h, "ListBox2").pointSize(), fontsRestored ? 6 : 9);
    // AutoSelect is stored as 0, so it is off only if the restore got that far; otherwise the
    // design's on remains.
    QCOMPARE(f.state().AutoSelect, !fontsRestored);
    // Checked in every row: the stored 0 is either not reached or is itself the missing value.
    QVERIFY(h.Action("Extras1")->isChecked());
    QVERIFY(h.Action("QuickBASICCode1")->isEnabled());
    // A failed restore is silent; the user gets no message.
    QVERIFY(h.prompter.messages().isEmpty());
  }

  void colourValues_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("color");
    const QPalette pal;
    QTest::newRow("black") << 0x00000000u << QColor(0, 0, 0);
    QTest::newRow("red in the low byte") << 0x000000FFu << QColor(255, 0, 0);
    // Reading from the low byte up, 0x20 is red, 0x40 green and 0x80 blue.
    QTest::newRow("then green, then blue") << 0x00804020u << QColor(0x20, 0x40, 0x80);
    // With the top bit set, the value names a system colour, which is looked up in the palette and
    // not split into bytes.
    QTest::newRow("the window-text system colour") << 0x80000008u << pal.color(QPalette::Text);
    QTest::newRow("the highlight system colour") << 0x8000000Du << pal.color(QPalette::Highlight);
  }
  void colourValues() {
    QFETCH(quint32, value);
    QFETCH(QColor, color);
    QCOMPARE(ColorOfValue(value, QPalette()), color);
  }

  // The font goes to the visible view; the lists' item heights follow it.
  void fontCommand_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("byApply");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("itemHeight");  // of that list; 0 for the code view
    // The packet list's rule is points + 5, with 16 as the floor: 20 gives 25, while 6 gives 11
    // and is raised to 16.
    QTest::newRow("packet list, 20 pt") << 0 << 20 << false << "ListBox1" << 25;
    QTest::newRow("packet list, 6 pt: at least 16") << 0 << 6 << false << "ListBox1" << 16;
    // The snippet list's rule is points + 6, with 14 as the floor: 12 gives 18, while 6 gives 12
    // and is raised to 14.
    QTest::newRow("snippet list, 12 pt") << 1 << 12 << false << "ListBox2" << 18;
    QTest::newRow("snippet list, 6 pt: at least 14") << 1 << 6 << false << "ListBox2" << 14;
    QTest::newRow("code view") << 2 << 14 << false << "RichEdit1" << 0;
    // The view must keep the applied font although the dialog ends as rejected.
    QTest::newRow("Apply, then Cancel") << 0 << 20 << true << "ListBox1" << 25;
  }
  void fontCommand() {
    QFETCH(int, tab);
    QFETCH(int, points);
    QFETCH(bool, byApply);
    QFETCH(QString, view);
    QFETCH(int, itemHeight);
    FormHarness h;
    TForm1& f = h.Open();
    // The tab decides which view is visible and so which one receives the font.
    h.ClickTab(tab);
    QFont chosen = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    chosen.setPointSize(points);
    chosen.setBold(true);
    int openedWith = 0;
    // Queued before the command is triggered, because the callback plays the user while the dialog
    // runs. It writes to locals of this test by reference, and its return value becomes the
    // dialog's result.
    h.prompter.AddDialog([&](QDialog& d) {
      auto& dialog = static_cast<QFontDialog&>(d);
      openedWith = dialog.currentFont().pointSize();
      dialog.setCurrentFont(chosen);
      // The font as the dialog offers it, in a style it has.
      chosen = dialog.currentFont();
      if (!byApply) return int(QDialog::Accepted);
      dialog.findChild<QPushButton*>(QStringLiteral("ApplyButton"))->click();
      return int(QDialog::Rejected);
    });
    h.Action("Fonts1")->trigger();
    QCOMPARE(h.prompter.dialogsRun(), QStringList({"FontDialog1"}));
    // It opened with its own font, not the view's.
    QCOMPARE(openedWith, 8);
    const QFont font = FontOf(h, view.toLatin1().constData());
    QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.family(), chosen.family());
    QCOMPARE(font.bold(), chosen.bold());
    // The code view has no item height, so its row's 0 is never compared.
    if (view == QLatin1String("ListBox1")) QCOMPARE(f.packetItemHeight(), itemHeight);
    if (view == QLatin1String("ListBox2")) QCOMPARE(f.snippetItemHeight(), itemHeight);
    // The other views keep theirs.
    const struct {
      const char* name;
      int points;
    } design[] = {{"ListBox1", 9}, {"ListBox2", 9}, {"RichEdit1", 10}};
    for (const auto& other : design)
      if (view != QLatin1String(other.name))
        QCOMPARE(FontOf(h, other.name).pointSize(), other.points);

    // A bold font comes back regular at the next start.
    f.close();
    // A second form reads what the first saved on closing. The stored keys hold a font's name,
    // height, size and colour but no weight, so the size survives and bold does not.
    FormHarness next;
    next.Open();
    QVERIFY(!FontOf(next, view.toLatin1().constData()).bold());
    QCOMPARE(FontOf(next, view.toLatin1().constData()).pointSize(), points);
  }

  void subjectCaseRewritesTheList() {
    FormHarness h;
    fixture::Snip s;
    s.subject = "hELLO wORLD";
    s.mark = static_cast<char>(251);
    fixture::Snip other;
    other.subject = "second ONE";
    fixture::WritePacket(h.dir, "MIXED.ZUP", {s, other});
    TForm1& f = h.OpenShown();
    // Row 0 is the ".." entry, so the single packet is row 1.
    h.List("ListBox1")->setItemIndex(1);
    h.ClickTab(1);
    h.List("ListBox2")->setItemIndex(1);
    // Snapshot taken before the toggles, used below to show that nothing outside the subject
    // columns changes.
    const QStringList loaded = h.Items("ListBox2");
    // Columns 5 to 35 are the 31 characters of the subject. The freshly loaded first row is all
    // lower case, while switching the option off and on again later gives it a capital.
    QCOMPARE(h.Columns("ListBox2", 5, 35).first(), QString("hello world").leftJustified(31));

    // Switching off puts the subjects in capitals; the mixed case stored in the packet does not
    // come back.
    h.Action("Subjectrecase1")->trigger();  // off
    QCOMPARE(h.Columns("ListBox2", 5, 35), QStringList({QString("HELLO WORLD").leftJustified(31),
                                                        QString("SECOND ONE").leftJustified(31)}));
    h.Action("Subjectrecase1")->trigger();  // on
    QCOMPARE(h.Columns("ListBox2", 5, 35), QStringList({QString("Hello world").leftJustified(31),
                                                        QString("Second one").leftJustified(31)}));
    // Number, author and everything after stay; so do pictures and the choice.
    const QStringList now = h.Items("ListBox2");
    for (int i = 0; i < now.size(); ++i) {
      QCOMPARE(now[i].size(), loaded[i].size());
      QCOMPARE(now[i].left(4), loaded[i].left(4));
      // mid() counts from 0, so 35 is column 36, the first one after the subject.
      QCOMPARE(now[i].mid(35), loaded[i].mid(35));
    }
    const QAbstractItemModel* m = h.List("ListBox2")->model();
    QCOMPARE(m->index(0, 0).data(Qt::UserRole + 1).toInt(), static_cast<int>(Picture::New));
    QCOMPARE(h.List("ListBox2")->itemIndex(), 1);
    QVERIFY(!f.currentPacket().empty());
  }

  void subjectCaseBeforeAnyPacketOnlyTogglesItsMark() {
    FormHarness h;
    h.Open();
    // No snippet list is loaded yet, so there are no rows to rewrite and the command must cope
    // with the empty list.
    h.Action("Subjectrecase1")->trigger();
    QVERIFY(!h.Action("Subjectrecase1")->isChecked());
    QVERIFY(h.Items("ListBox2").isEmpty());
  }

  void extrasReloadsTheList() {
    FormHarness h;
    fixture::WritePacket(h.dir, "GRAPHICS.ZUP", ThreeSnippets());
    h.OpenShown();
    h.List("ListBox1")->setItemIndex(1);
    h.ClickTab(1);
    QCOMPARE(h.Columns("ListBox2", 71, 73), QStringList({"110", "100", "001"}));
    // Triggered before the reload, so that Index1 being checked afterwards is the reload's doing.
    h.Action("Subject2")->trigger();

    h.Action("Extras1")->trigger();  // off
    QVERIFY(h.Action("Index1")->isChecked());
    for (const char* item : {"QuickBASICCode1", "QBasicCode1", "PowerBASICCode1"})
      QVERIFY2(!h.Action(item)->isEnabled(), item);
    // With Extras off, the three flag columns read as zeros for every snippet, whatever its
    // dialect.
    QCOMPARE(h.Columns("ListBox2", 71, 73), QStringList({"000", "000", "000"}));

    h.Action("Extras1")->trigger();  // on
    for (const char* item : {"QuickBASICCode1", "QBasicCode1", "PowerBASICCode1"})
      QVERIFY2(h.Action(item)->isEnabled(), item);
    QCOMPARE(h.Columns("ListBox2", 71, 73), QStringList({"110", "100", "001"}));
    // The rows are back in index order after both reloads.
    QCOMPARE(h.Columns("ListBox2", 1, 4), QStringList({"0001", "0002", "0003"}));
  }

  void optionsToggleTheirMarks() {
    FormHarness h;
    TForm1& f = h.Open();
    h.Action("AutoSelect1")->trigger();
    QVERIFY(!h.Action("AutoSelect1")->isChecked());
    QVERIFY(!f.state().AutoSelect);
    h.Action("AutoSelect1")->trigger();
    QVERIFY(f.state().AutoSelect);
    // Toggled once and left off, while AutoSelect went off and on again. The close must therefore
    // save 0 for one and 1 for the other.
    h.Action("DetectPostit1")->trigger();
    QVERIFY(!h.Action("DetectPostit1")->isChecked());
    f.close();
    QCOMPARE(OpenSettings()->value("DetectPostit").toInt(), 0);
    QCOMPARE(OpenSettings()->value("AutoSelect").toInt(), 1);
  }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
