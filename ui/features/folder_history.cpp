#include "ui/features/folder_history.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QSettings>
#include <functional>
#include <memory>

#include "app/bytes.h"
#include "app/settings_store.h"
#include "ui/main_menus.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/window_context.h"

namespace zup {

QStringList WithRecentFolder(QStringList recent, const QString& folder) {
  recent.removeAll(folder);
  recent.prepend(folder);
  while (recent.size() > kRecentFolderCount) recent.removeLast();
  return recent;
}

namespace {

QStringList StoredRecentFolders() {
  return OpenSettings()->value(QLatin1String(kRecentFoldersKey)).toStringList();
}

void StoreRecentFolders(const QStringList& folders) {
  auto settings = OpenSettings();
  settings->setValue(QLatin1String(kRecentFoldersKey), folders);
  settings->sync();
}

// The menu's items anew from the stored list; a folder that is gone is
// still offered, and opening it says why it cannot be listed.
void FillRecentMenu(ReaderWindow& window) {
  QMenu* menu = window.menus().RecentFolders1;
  menu->clear();
  const QStringList folders = StoredRecentFolders();
  int n = 0;
  for (const QString& folder : folders) {
    ++n;
    QAction* item =
        menu->addAction(QStringLiteral("&%1 %2").arg(n).arg(QDir::toNativeSeparators(folder)));
    item->setObjectName(QStringLiteral("RecentFolder%1").arg(n));
    item->setData(folder);
    QObject::connect(item, &QAction::triggered, menu,
                     [&window, folder] { window.OpenFolder(PathBytes(folder)); });
  }
  menu->setEnabled(!folders.isEmpty());
}

// Runs a step when the watched window gets its close event.
class CloseWatch : public QObject {
 public:
  CloseWatch(QObject* parent, std::function<void()> step)
      : QObject(parent), step_(std::move(step)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) step_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> step_;
};

}  // namespace

void InstallFolderHistory(ReaderWindow& window) {
  MainMenus& menus = window.menus();
  QObject::connect(menus.OpenFolder1, &QAction::triggered, menus.OpenFolder1, [&window] {
    WindowContext& context = window.context();
    const QString folder = context.prompter.ExistingFolder(
        context.window, QStringLiteral("Open Folder"), PathText(context.reading.folder()));
    if (!folder.isEmpty()) window.OpenFolder(PathBytes(folder));
  });
  // The folder the window starts on was listed before the features were
  // installed. Storing it writes the settings file, which the window's first
  // paint does not wait for; whatever reads or adds to the list first
  // stores it first.
  auto startFolder = std::make_shared<QString>(PathText(window.context().reading.folder()));
  auto storeStartFolder = [startFolder] {
    if (startFolder->isNull()) return;
    StoreRecentFolders(WithRecentFolder(StoredRecentFolders(), *startFolder));
    *startFolder = QString();
  };
  window.AfterFirstPaint(storeStartFolder);
  // Or when the window closes first.
  window.context().window->installEventFilter(
      new CloseWatch(menus.RecentFolders1, storeStartFolder));
  for (QMenu* menu : {menus.File1, menus.RecentFolders1}) {
    QObject::connect(menu, &QMenu::aboutToShow, menus.RecentFolders1, [&window, storeStartFolder] {
      storeStartFolder();
      FillRecentMenu(window);
    });
  }
  QObject::connect(&window.packetPane(), &PacketListPane::folderListed, menus.RecentFolders1,
                   [&window, storeStartFolder](const QString& folder) {
                     storeStartFolder();
                     StoreRecentFolders(WithRecentFolder(StoredRecentFolders(), folder));
                     FillRecentMenu(window);
                   });
}

}  // namespace zup
