#include "ui/dialogs/about_box.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "ui/common/list_pictures.h"
#include "ui/common/prompter.h"
#include "ui/common/resources.h"

namespace zup {

namespace {

// Without text or icon an auto-raise button draws no frame until the mouse is over it, and with no
// focus policy Tab cannot reach it. Create it after the pictures: later siblings lie on top and so
// receive the clicks.
QToolButton* HiddenButton(const QString& name, const QRect& geometry, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

TAboutBox::TAboutBox(Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      prompter_(prompter) {
  InitResources();
  setObjectName(QStringLiteral("TAboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(451, 154);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 296, 154);
  Image1->setPixmap(Pictures::LoadSharp(QStringLiteral("about_left")));
  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(296, 0, 155, 154);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  QFont bold = BitBtn1->font();
  bold.setBold(true);
  BitBtn1->setFont(bold);
  BitBtn1->setGeometry(312, 120, 121, 24);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  SpeedButton1 = HiddenButton(QStringLiteral("SpeedButton1"), QRect(56, 64, 22, 41), this);
  connect(SpeedButton1, &QToolButton::clicked, this, &TAboutBox::EnableNext);
  SpeedButton2 = HiddenButton(QStringLiteral("SpeedButton2"), QRect(300, 3, 148, 21), this);
  SpeedButton2->setEnabled(false);
  connect(SpeedButton2, &QToolButton::clicked, this, &TAboutBox::EasterEgg1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
}

TAboutBox* TAboutBox::MakeSplash(Prompter& prompter, QWidget* parent, bool paintNow) {
  auto* splash = new TAboutBox(prompter, parent);
  // Shown over a window that keeps the keyboard.
  splash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus);
  splash->setAttribute(Qt::WA_ShowWithoutActivating);
  splash->BitBtn1->hide();
  splash->SpeedButton1->hide();
  splash->setFixedSize(294, 154);
  splash->show();
  if (!paintNow) return splash;
  // Let the window system map the window, then paint it now: the work that
  // follows does not serve the event loop.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  splash->repaint();
  return splash;
}

void TAboutBox::StartSplashTimer() {
  Timer1->start();
}

void TAboutBox::EnableNext() {
  // This is a toggle: the first click on SpeedButton1 makes SpeedButton2 clickable, the second
  // disables it again.
  SpeedButton2->setEnabled(!SpeedButton2->isEnabled());
}

void TAboutBox::EasterEgg1() {
  prompter_.Message(this, Prompter::Icon::Information,
                    QStringLiteral("Easter Egg 1 Enabled!\nYou need to find 2 more."));
}

void TAboutBox::Timer1Timer() {
  Timer1->stop();
  close();
  // The slot runs inside a signal of Timer1, a child of this window, so deletion waits for the
  // event loop instead of destroying the sender here.
  deleteLater();
}

void TAboutBox::changeEvent(QEvent* event) {
  // A window system that activates every window it shows (the offscreen
  // one) gives the splash the keyboard anyway: it goes back to the window.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      (windowFlags() & Qt::WindowDoesNotAcceptFocus) && parentWidget())
    parentWidget()->window()->activateWindow();
  QDialog::changeEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // The right picture when it shows: the splash is too narrow for it.
  if (Image2->pixmap().isNull() && width() > Image2->x())
    Image2->setPixmap(Pictures::LoadSharp(QStringLiteral("about_right")));
  CentreOnScreen();
  QDialog::showEvent(event);
}

void TAboutBox::CentreOnScreen() {
  QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = frameGeometry();
  // With an available area of 1920 x 1040 at the origin, the centre is (959, 519) and the 451 x
  // 154 window lands at (734, 443).
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

}  // namespace zup
