// TAboutBox: the about window (two pictures side by side, an OK button and
// two hidden buttons) and, made by MakeSplash, the start-up splash that shows
// only the left picture and closes itself at its timer's first tick.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
namespace zup {

class Prompter;

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  // The about window as designed; the easter egg's message goes through
  // `prompter`, which must outlive the window.
  explicit TAboutBox(Prompter& prompter, QWidget* parent = nullptr);

  // Creates the splash, shows it and paints it at once, or with `paintNow`
  // false when the event loop next paints. It deletes itself at the first
  // tick of its timer, which StartSplashTimer starts.
  static TAboutBox* MakeSplash(Prompter& prompter, QWidget* parent = nullptr, bool paintNow = true);
  void StartSplashTimer();

  void EnableNext();
  void EasterEgg1();
  // Closes the window and deletes it (only the splash's timer ever runs).
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CentreOnScreen();

  Prompter& prompter_;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QTimer* Timer1 = nullptr;
};

}  // namespace zup
