// The about window's hidden buttons and easter egg, and the splash.
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/ui/find_child.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/dialogs/about_box.h"

// Drives the about window through a scripted prompter and finds its controls by object name. Each
// test makes its prompter before the window that refers to it, so on the stack the prompter also
// goes last. The first three tests use an ordinary window, the last two a heap window from
// MakeSplash. They hold that one in a QPointer, which turns null once the window is destroyed and
// so shows whether the splash is still there.
class AboutBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void showsItsPicturesAndOkButton();
  void okButtonClosesIt();
  void hiddenButtonsAndEasterEgg();
  void splashShowsTheLeftPictureOnly();
  void splashClosesAtItsTimersFirstTick();
};

using zup::TAboutBox;
using zup::test::Child;

// What the user sees: the two pictures side by side filling the window, the
// OK button over the right picture, and two buttons that show nothing.
void AboutBoxTest::showsItsPicturesAndOkButton() {
  zup::test::ScriptedPrompter prompter;
  TAboutBox box(prompter);
  QCOMPARE(box.objectName(), QStringLiteral("TAboutBox"));
  QCOMPARE(box.windowTitle(), QStringLiteral("About"));
  QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QCOMPARE(box.size(), QSize(451, 154));

  // QImage equality takes the pixel format into account, so the grab and both pictures are brought
  // to the same format before they are compared.
  const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage left =
      QImage(QStringLiteral(":/pictures/about_left.png")).convertToFormat(QImage::Format_RGB32);
  const QImage right =
      QImage(QStringLiteral(":/pictures/about_right.png")).convertToFormat(QImage::Format_RGB32);
  // The widths add up while the height is the left picture's own, so with the 451 by 154 window
  // the left picture must be 154 high.
  QCOMPARE(left.size() + QSize(right.width(), 0), box.size());
  // Away from the buttons the window shows the pictures pixel for pixel.
  const QRect leftPart(0, 0, left.width(), 60);
  // The right strip covers rows 30 to 114 of its picture; the left one covers rows 0 to 59.
  const QRect rightPart(0, 30, right.width(), 85);
  QCOMPARE(shown.copy(leftPart), left.copy(leftPart));
  // In the window the strip is shifted by the left picture's width; in the picture's own
  // coordinates it is not.
  QCOMPARE(shown.copy(rightPart.translated(left.width(), 0)), right.copy(rightPart));

  auto* ok = Child<QPushButton>(box, "BitBtn1");
  QVERIFY(ok->isVisible());
  QCOMPARE(ok->text(), QStringLiteral("OK"));
  QVERIFY(ok->font().bold());
  QVERIFY(ok->isDefault());
  const QRect rightPicture(left.width(), 0, right.width(), right.height());
  QVERIFY(rightPicture.contains(ok->geometry()));
  // The hidden buttons: no caption, no glyph, each over its own picture.
  auto* hiddenLeft = Child<QToolButton>(box, "SpeedButton1");
  auto* hiddenRight = Child<QToolButton>(box, "SpeedButton2");
  for (QToolButton* b : {hiddenLeft, hiddenRight}) {
    QVERIFY(b->text().isEmpty());
    QVERIFY(b->icon().isNull());
    QVERIFY(b->autoRaise());
  }
  QVERIFY(QRect(QPoint(0, 0), left.size()).contains(hiddenLeft->geometry()));
  QVERIFY(rightPicture.contains(hiddenRight->geometry()));

  auto* timer = box.findChild<QTimer*>(QStringLiteral("Timer1"));
  QVERIFY(timer);
  QCOMPARE(timer->interval(), 500);
  // The timer exists in an ordinary about window too, but it must be idle there, or it would tick
  // while the user is reading.
  QVERIFY(!timer->isActive());
}

void AboutBoxTest::okButtonClosesIt() {
  zup::test::ScriptedPrompter prompter;
  TAboutBox box(prompter);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QTest::mouseClick(Child<QPushButton>(box, "BitBtn1"), Qt::LeftButton);
  QVERIFY(!box.isVisible());
  // QCOMPARE needs the same type on both sides, hence the cast of the enum value to the int that
  // result() returns.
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
  // A size of 1 also shows that the earlier click on the disabled button left nothing behind to be
  // delivered later.
  QCOMPARE(prompter.messages().size(), 1);
  QCOMPARE(prompter.messages()[0].icon, zup::Prompter::Icon::Information);
  QCOMPARE(prompter.messages()[0].text,
           QStringLiteral("Easter Egg 1 Enabled!\nYou need to find 2 more."));

  // The left button is a toggle: the first click enabled the right one, this second click disables
  // it, and the third enables it again before the window is hidden.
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
  // The window is frameless, so its frame geometry is the bare window: 157 pixels narrower than
  // the full 451, at the same height.
  QCOMPARE(splash->frameGeometry().size(), QSize(294, 154));
  QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(!Child<QPushButton>(*splash, "BitBtn1")->isVisible());
  QVERIFY(!Child<QToolButton>(*splash, "SpeedButton1")->isVisible());
  QVERIFY(Child<QLabel>(*splash, "Image1")->isVisible());
  // Without its timer started the splash stays.
  QTest::qWait(700);
  // The wait of 700 ms is longer than the timer's 500 ms interval, so a running timer would have
  // ticked by now.
  QVERIFY(!splash.isNull());
  // Nothing else ends this splash, so the test deletes it.
  delete splash.data();
}

void AboutBoxTest::splashClosesAtItsTimersFirstTick() {
  zup::test::ScriptedPrompter prompter;
  QPointer<TAboutBox> splash = TAboutBox::MakeSplash(prompter);
  QElapsedTimer clock;
  clock.start();
  splash->StartSplashTimer();
  // The macro keeps the event loop running while it polls, which the timer needs in order to tick.
  QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 3000);
  // The limit lies below the 500 ms interval because Qt's coarse timers may fire up to 5 percent
  // early. The clock starts before the timer, so it cannot measure less than the timer's own run.
  QVERIFY(clock.elapsed() >= 450);
}

QTEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
