#include "ui/features/publish_site.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QUrl>
#include <algorithm>
#include <thread>

#include "app/bytes.h"
#include "core/files.h"
#include "ops/site/site_builder.h"
#include "ops/site/site_text.h"
#include "ui/common/prompter.h"
#include "ui/common/work_progress.h"
#include "ui/dialogs/publish_site_dlg.h"
#include "ui/main_menus.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/window_context.h"

namespace zup {

namespace {

void Publish(ReaderWindow& window, TPublishSiteDlg& dialog, QString& lastFolder,
             QString& lastTitle) {
  WindowContext& c = window.context();
  const std::vector<std::string> packets = window.packetPane().packetFiles();
  if (packets.empty()) {
    c.prompter.Message(c.window, Prompter::Icon::Warning,
                       QStringLiteral("This folder holds no packets to publish."));
    return;
  }
  const QString folder =
      c.prompter.ExistingFolder(c.window, QStringLiteral("Publish as Website"),
                                lastFolder.isEmpty() ? PathText(c.reading.folder()) : lastFolder);
  if (folder.isEmpty()) return;
  dialog.Prepare(QDir::toNativeSeparators(folder),
                 lastTitle.isEmpty()
                     ? QString::fromUtf8(site::kDefaultTitle.data(),
                                         static_cast<qsizetype>(site::kDefaultTitle.size()))
                     : lastTitle);
  if (c.prompter.ExecDialog(dialog) != QDialog::Accepted) return;
  lastFolder = folder;
  lastTitle = dialog.Title();

  site::SiteRequest request;
  request.folder = c.reading.folder();
  request.packets = packets;
  request.outputFolder = PathBytes(folder);
  request.title = site::ValidUtf8(lastTitle.toStdString());
  request.date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")).toStdString();
  request.contact = c.reading.contact;
  request.jobs = std::max(1u, std::thread::hardware_concurrency());
  const Result<site::SiteReport> built = RunWithProgressFor<Result<site::SiteReport>>(
      c.window, QStringLiteral("Publishing the website..."),
      [&request](const Progress& progress) { return site::BuildSite(request, progress); });
  if (!built) {
    c.Report(built.failure());
    return;
  }
  const QString index = PathText(built->indexPath);
  if (c.prompter.YesNo(c.window, QDir::toNativeSeparators(index) +
                                     QStringLiteral(" successfully created!\nOpen it in the web "
                                                    "browser?")) == Prompter::Answer::Yes)
    QDesktopServices::openUrl(QUrl::fromLocalFile(index));
}

}  // namespace

void InstallPublishSite(ReaderWindow& window) {
  MainMenus& menus = window.menus();
  QWidget* parent = window.context().window;
  auto* dialog = new TPublishSiteDlg(parent);
  auto* action = new QAction(QStringLiteral("Publish as Website..."), menus.File1);
  action->setObjectName(QStringLiteral("PublishSite1"));
  action->setStatusTip(QStringLiteral("Write the folder's packets as a website"));
  // With the other added items, after the designed ones.
  menus.File1->addAction(action);
  // What was chosen last, offered again in this run.
  auto* lastFolder = new QString;
  auto* lastTitle = new QString;
  QObject::connect(action, &QObject::destroyed, [lastFolder, lastTitle] {
    delete lastFolder;
    delete lastTitle;
  });
  QObject::connect(action, &QAction::triggered, dialog, [&window, dialog, lastFolder, lastTitle] {
    Publish(window, *dialog, *lastFolder, *lastTitle);
  });
}

}  // namespace zup
