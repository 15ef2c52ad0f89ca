// The about window's hidden buttons and easter egg, and the splash.
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/ui/find_child.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/about_box.h"

class AboutBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void looksAsDesigned();
  void okButtonClosesIt();
  void hiddenButtonsAndEasterEgg();
  void splashShowsTheLeftPictureOnly();
  void splashClosesAtItsTimersFirstTick();
};

using zup::test::Child;

void AboutBoxTest::looksAsDesigned() {
  zup::test::ScriptedPrompter prompter;
  TAboutBox box(prompter);
  QCOMPARE(box.objectName(), QStringLiteral("TAboutBox"));
  QCOMPARE(box.windowTitle(), QStringLiteral("About"));
  QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
  QCOMPARE(box.size(), QSize(451, 154));

  struct Row {
    const char* name;
    QRect geometry;
  };
  const Row rows[] = {
      {"Image1", QRect(0, 0, 296, 154)},        {"Image2", QRect(296, 0, 155, 154)},
      {"BitBtn1", QRect(312, 120, 121, 24)},    {"SpeedButton1", QRect(56, 64, 22, 41)},
      {"SpeedButton2", QRect(300, 3, 148, 21)},
  };
  for (const Row& row : rows) QCOMPARE(Child<QWidget>(box, row.name)->geometry(), row.geometry);
  QCOMPARE(Child<QLabel>(box, "Image1")->pixmap().size(), QSize(296, 154));
  QCOMPARE(Child<QLabel>(box, "Image2")->pixmap().size(), QSize(155, 154));

  auto* ok = Child<QPushButton>(box, "BitBtn1");
  QCOMPARE(ok->text(), QStringLiteral("OK"));
  QVERIFY(ok->font().bold());
  QVERIFY(Child<QToolButton>(box, "SpeedButton1")->text().isEmpty());
  QVERIFY(Child<QToolButton>(box, "SpeedButton2")->text().isEmpty());
  QVERIFY(Child<QToolButton>(box, "SpeedButton1")->autoRaise());

  auto* timer = box.findChild<QTimer*>(QStringLiteral("Timer1"));
  QVERIFY(timer);
  QCOMPARE(timer->interval(), 500);
  QVERIFY(!timer->isActive());
}

void AboutBoxTest::okButtonClosesIt() {
  zup::test::ScriptedPrompter prompter;
  TAboutBox box(prompter);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QTest::mouseClick(Child<QPushButton>(box, "BitBtn1"), Qt::LeftButton);
  QVERIFY(!box.isVisible());
  QCOMPARE(box.result(), int(QDialog::Accepted));
}

void AboutBoxTest::hiddenButtonsAndEasterEgg() {
  zup::test::ScriptedPrompter prompter;
  TAboutBox box(prompter);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  auto* left = Child<QToolButton>(box, "SpeedButton1");
  auto* right = Child<QToolButton>(box, "SpeedButton2");

  QVERIFY(!right->isEnabled());
  QTest::mouseClick(right, Qt::LeftButton);  // disabled: nothing happens
  QVERIFY(prompter.messages().isEmpty());

  QTest::mouseClick(left, Qt::LeftButton);
  QVERIFY(right->isEnabled());
  QTest::mouseClick(right, Qt::LeftButton);
  QCOMPARE(prompter.messages().size(), 1);
  QCOMPARE(prompter.messages()[0].icon, zup::Prompter::Icon::Information);
  QCOMPARE(prompter.messages()[0].text,
           QStringLiteral("Easter Egg 1 Enabled!\nYou need to find 2 more."));

  QTest::mouseClick(left, Qt::LeftButton);
  QVERIFY(!right->isEnabled());

  // The window lives on between showings, and so does the right button's state.
  QTest::mouseClick(left, Qt::LeftButton);
  box.hide();
  box.show();
  QVERIFY(right->isEnabled());
}

void AboutBoxTest::splashShowsTheLeftPictureOnly() {
  zup::test::ScriptedPrompter prompter;
  QPointer<TAboutBox> splash = TAboutBox::MakeSplash(prompter);
  QVERIFY(splash->isVisible());
  QCOMPARE(splash->frameGeometry().size(), QSize(294, 154));
  QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(!Child<QPushButton>(*splash, "BitBtn1")->isVisible());
  QVERIFY(!Child<QToolButton>(*splash, "SpeedButton1")->isVisible());
  QVERIFY(Child<QLabel>(*splash, "Image1")->isVisible());
  // Without its timer started the splash stays.
  QTest::qWait(700);
  QVERIFY(!splash.isNull());
  delete splash.data();
}

void AboutBoxTest::splashClosesAtItsTimersFirstTick() {
  zup::test::ScriptedPrompter prompter;
  QPointer<TAboutBox> splash = TAboutBox::MakeSplash(prompter);
  QElapsedTimer clock;
  clock.start();
  splash->StartSplashTimer();
  QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 3000);
  QVERIFY(clock.elapsed() >= 450);
}

QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
