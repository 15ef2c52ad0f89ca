// TForm1: start-up, the command line, hints and closing.
#include "ui/main_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusTipEvent>
#include <cstdio>

#include "core/files.h"
#include "core/text.h"
#include "ui/about_box.h"
#include "app/bytes.h"
#include "app/settings_store.h"
#include "ui/current_folder.h"
#include "ui/find_snip_dlg.h"
#include "ui/find_text_dialog.h"
#include "ui/help_window.h"
#include "ui/item_list_model.h"
#include "ui/list_delegates.h"
#include "ui/prompter.h"
#include "ui/resources.h"
#include "ui/run_app_dlg.h"
#include "ui/status_bar.h"
#include "ui/tab_control.h"

namespace zup {

TForm1::TForm1(Prompter& prompter, QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      prompter_(prompter),
      arguments_(std::move(arguments)),
      packetExtension_(".zup") {
  InitResources();
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(QStringLiteral("The ZUP Reader 95 CA"));
  resize(580, 450);
  BuildControls();
  BuildMenus();
  ConnectActions();

  // FormCreate, in its order.
  MakeSplash();
  settings_ = OpenSettings();
  contact_ = Bytes(ContactAddress(*settings_));
  RestoreSettings();
  homeDir_ = WithTrailingSeparator(CurrentFolder());
  BuildDriveMenus();
  ResizeForm();
  snippets_->clear();
  pictures_.Load();
  Init_SelectZUP();
  // Hints: event() takes the status tip of every control and menu item of
  // the window to the visible status bar.
  StartSplashTimer();
  CreateDialogs();

  // The window starts as the "Select Packet" tab leaves it, without running
  // TabChange.
  ShowPacketTabControls();
}

TForm1::~TForm1() = default;

int TForm1::packetItemHeight() const {
  return packetDelegate_->itemHeight();
}
int TForm1::snippetItemHeight() const {
  return snippetDelegate_->itemHeight();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (!isMaximized()) {
    // Centred on the screen when first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect r = frameGeometry();
      r.moveCenter(screen->availableGeometry().center());
      move(r.topLeft());
    }
  }
  ShowForm();
}

void TForm1::ShowForm() {
  if (arguments_.isEmpty()) return;
  const std::string a = PathBytes(arguments_.first());
  const std::string lower = LowerAZ(a);
  if (lower.find(".zup") != std::string::npos) {
    currentPacket_ = a;
    SelectTab(kSelectSnippet);
    state_.AutoSelect = false;
    TabChange();
    state_.AutoSelect = AutoSelect1->isChecked();
    snippets_->clear();
    LoadSnippetList(currentPacket_, true);
    ShowSnippetCount(currentPacket_);
    StatusBar2->setPanelText(0, Latin1(FileNamePart(a)));
  } else if (lower.find(".cde") != std::string::npos) {
    InstallCDE(a);
  }
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ShowHintText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void TForm1::DeleteTempFiles() {
  std::remove(ViewTempPathOf(homeDir_).c_str());
  std::remove(SearchResultPathOf(homeDir_).c_str());
}

void TForm1::CloseForm() {
  SaveToReg();
  DeleteTempFiles();
}

void TForm1::closeEvent(QCloseEvent* event) {
  CloseForm();
  event->accept();
}

void TForm1::FormClose() {
  SaveToReg();
  DeleteTempFiles();
  close();
}

void TForm1::Report(const Failure& failure) {
  Prompter::Icon icon = Prompter::Icon::Warning;
  switch (failure.kind) {
    case MessageKind::Warning:
      icon = Prompter::Icon::Warning;
      break;
    case MessageKind::Plain:
      icon = Prompter::Icon::Plain;
      break;
    case MessageKind::Error:
      icon = Prompter::Icon::Error;
      break;
  }
  prompter_.Message(this, icon, Latin1(failure.message));
}

void TForm1::MakeSplash() {
  splash_ = TAboutBox::MakeSplash(prompter_, this);
}

void TForm1::StartSplashTimer() {
  if (splash_) splash_->StartSplashTimer();
}

// The dialogs are created once and kept for the run, so that each keeps its
// last input; the ones of commands still to come join them in their place.
void TForm1::CreateDialogs() {
  AboutBox = new TAboutBox(prompter_, this);
  FindSnipDlg = new TFindSnipDlg(this);
  RunAppDlg = new TRunAppDlg(prompter_, this);
}

void TForm1::ShowAbout() {
  prompter_.ExecDialog(*AboutBox);
}

void TForm1::ContentsClick() {
  if (!help_) help_ = new HelpWindow(this);
  help_->ShowTopic(QStringLiteral("contents"));
}

// Installs a bundle into the current folder.
void TForm1::InstallCDE(const std::string&) {}

// The find-text dialog is closed when the code view is left.
void TForm1::CloseFindDialog() {
  if (FindDialog1->isVisible()) FindDialog1->close();
}

// Group search over the packets of the current folder.
void TForm1::GroupSearchClick() {}

}  // namespace zup
