// TForm1: start-up, the command line, hints, help, the about window and
// closing.
#include "ui/main_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/bytes.h"
#include "core/files.h"
#include "core/packet_list_item.h"
#include "ui/common/font_preload.h"
#include "ui/common/prompter.h"
#include "ui/common/resources.h"
#include "ui/common/startup_marks.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/help_window.h"
#include "ui/drive_menus.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/settings_binder.h"
#include "ui/widgets/tab_control.h"

namespace zup {

TForm1::TForm1(Prompter& prompter, QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      prompter_(prompter),
      arguments_(std::move(arguments)),
      context_{reading_, prompter_, this} {
  InitResources();
  // The font database fills on its thread while the menus and pictures,
  // which measure no text, are made.
  ContinueFontPreload();
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(QStringLiteral("The ZUP Reader 95 CA"));
  resize(580, 450);
  menus_.Build(*this);
  reading_.TakeProcessFolder();
  PrefetchNamedPacket();
  pictures_.Load();
  StartupMark("window: menus, pictures");
  BuildControls();
  snippets_->SetPrefetch(&listPrefetch_);
  ConnectCommands();
  StartupMark("window: panes");

  // FormCreate, in its order, but for the splash: it is shown right after
  // the window's first paint, which thus waits for no window of its own.
  settings_->Restore();
  reading_.homeDir = WithTrailingSeparator(reading_.folder());
  // Read again if the settings took the window to another folder or set
  // other options.
  PrefetchNamedPacket();
  drives_->Build(menus_.File1, reading_.homeDir);
  ResizeForm();
  snippets_->Clear();
  Init_SelectZUP();
  StartupMark("window: settings, packet list");
  // Hints: event() takes the status tip of every control and menu item of
  // the window to the visible status bar.
  // The dialogs are created at their first use, off the first paint, and
  // kept for the run, so that each keeps its last input; the panes own
  // theirs, the features make their own.
  InstallFeatures(*this);
  StartupMark("window: features");

  // The window starts as the "Select Packet" tab leaves it, without running
  // TabChange, the packet list ready for the keyboard.
  ShowPacketTabControls();
  packets_->FocusList();
}

TForm1::~TForm1() {
  FinishFontPreload();
}

void TForm1::BuildControls() {
  client_ = new QWidget(this);
  setCentralWidget(client_);
  client_->installEventFilter(this);

  LinePanel = new QFrame(client_);
  LinePanel->setObjectName(QStringLiteral("LinePanel"));
  LinePanel->setFrameStyle(QFrame::HLine | QFrame::Raised);
  LinePanel->setLineWidth(1);

  // Siblings stack in the order they are created, so what is added to client_ after the tab
  // control lies above it.
  TabControl1 = new TabControl(client_);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  TabControl1->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  TabControl1->addTab(QStringLiteral("Select Packet"));
  TabControl1->addTab(QStringLiteral("Select Snippet"));
  TabControl1->addTab(QStringLiteral("View Code"));

  // The three views share one rectangle; they lie over the tab control.
  packets_ = new PacketListPane(context_, pictures_, client_, TabControl1);
  snippets_ = new SnippetListPane(context_, menus_, pictures_, client_, TabControl1);
  code_ = new CodeViewPane(context_, menus_, client_, TabControl1);
  // Takes the three panes by dereferencing their pointers, so it has to follow them.
  settings_ = new SettingsBinder(*this, context_, menus_, *packets_, *snippets_, *code_);
  drives_ = new DriveMenus(context_, client_, [this] { Init_SelectZUP(); });
}

void TForm1::PrefetchNamedPacket() {
  if (arguments_.isEmpty()) return;
  const std::string named = PathBytes(arguments_.first());
  if (!ArgumentNamesPacket(named)) return;
  listPrefetch_.Start(named, ListLoadOptions(menus_, true),
                      {WithTrailingSeparator(reading_.folder()), reading_.folder(), {}});
}

int TForm1::packetItemHeight() const {
  return packets_->itemHeight();
}
int TForm1::snippetItemHeight() const {
  return snippets_->itemHeight();
}

void TForm1::Init_SelectZUP() {
  packets_->Reload();
}

void TForm1::LoadSnippetList(const std::string& source, bool showAll) {
  snippets_->LoadSnippetList(source, showAll);
}

void TForm1::ReloadSnippetList() {
  snippets_->Reload();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (!isMaximized()) {
    // Centred on the screen when first shown, and never larger than it: a
    // size saved at another scale or on a larger screen is cut to fit, so
    // that the title and the menu bar stay on the screen.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      const QRect room = screen->availableGeometry();
      const QMargins frame(geometry().left() - frameGeometry().left(),
                           geometry().top() - frameGeometry().top(),
                           frameGeometry().right() - geometry().right(),
                           frameGeometry().bottom() - geometry().bottom());
      const QSize most = room.size().shrunkBy(frame);
      if (width() > most.width() || height() > most.height())
        resize(std::min(width(), most.width()), std::min(height(), most.height()));
      QRect r = frameGeometry();
      r.moveCenter(room.center());
      r.moveTopLeft(QPoint(std::max(r.left(), room.left()), std::max(r.top(), room.top())));
      move(r.topLeft());
    }
  }
  StartupMark("window: placed on the screen");
  AfterFirstPaint([this] {
    ShowSplash();
    StartupMark("window: the splash");
  });
  ShowForm();
  StartupMark("window: command line (ShowForm)");
}

void TForm1::AfterFirstPaint(std::function<void()> step) {
  if (painted_) {
    step();
    return;
  }
  afterPaint_.push_back(std::move(step));
}

void TForm1::RunAfterFirstPaint() {
  // A step may add another: it runs at once, the window has painted.
  std::vector<std::function<void()>> steps;
  steps.swap(afterPaint_);
  for (const auto& step : steps) step();
  StartupMark("window: after the first paint");
}

void TForm1::ShowSplash() {
  // It takes no focus: the window keeps the keyboard.
  splash_ = TAboutBox::MakeSplash(prompter_, this, false);
  splash_->StartSplashTimer();
}

void TForm1::ShowForm() {
  if (arguments_.isEmpty()) return;
  const std::string a = PathBytes(arguments_.first());
  if (ArgumentNamesPacket(a)) {
    OpenPacketFile(a);
  } else if (ArgumentNamesBundle(a)) {
    if (commands_.InstallCDE) commands_.InstallCDE(a);
  } else if (std::error_code ec; std::filesystem::is_directory(a, ec)) {
    OpenFolder(a);
  }
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ShowHintText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  if (event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    StartupMark("window: first paint");
    // After the paint has reached the screen.
    QTimer::singleShot(0, this, [this] { RunAfterFirstPaint(); });
  }
  return QMainWindow::event(event);
}

void TForm1::ShowHintText(const QString& text) {
  // In the status bar of the pane shown.
  if (snippets_->isShown()) {
    snippets_->ShowHint(text);
  } else if (code_->isShown()) {
    code_->ShowHint(text);
  } else {
    packets_->ShowHint(text);
  }
}

void TForm1::Tutorials2Click() {
  menus_.Tutorials2->setChecked(true);
  packets_->SetPacketExtension(".tut");
  TabControl1->setTabText(kSelectSnippet, QStringLiteral("Select Tutorial"));
  TabControl1->setTabText(kViewCode, QStringLiteral("View Tutorial"));
  Init_SelectZUP();
}

void TForm1::ShowAbout() {
  if (!AboutBox) AboutBox = new TAboutBox(prompter_, this);
  prompter_.ExecDialog(*AboutBox);
}

void TForm1::ContentsClick() {
  if (!help_) help_ = new HelpWindow(this);
  help_->ShowTopic(QStringLiteral("contents"));
}

void TForm1::DeleteTempFiles() {
  // A missing file makes remove fail, which is ignored.
  std::remove(ViewTempPathOf(reading_.homeDir).c_str());
  std::remove(SearchResultPathOf(reading_.homeDir).c_str());
}

void TForm1::CloseForm() {
  settings_->SaveToReg();
  DeleteTempFiles();
}

void TForm1::closeEvent(QCloseEvent* event) {
  CloseForm();
  event->accept();
}

void TForm1::FormClose() {
  settings_->SaveToReg();
  DeleteTempFiles();
  // close() delivers a close event, and closeEvent runs CloseForm, so saving and deleting happen
  // twice on this path and must bear the repetition.
  close();
}

}  // namespace zup
