#include "ui/features/distribution.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <optional>

#include "app/bytes.h"
#include "app/settings_store.h"
#include "core/text.h"
#include "ops/bundle/create.h"
#include "ops/bundle/install.h"
#include "ops/catalogue/html_catalogue.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/prompter.h"
#include "ui/common/work_progress.h"
#include "ui/dialogs/create_cde_dlg.h"
#include "ui/dialogs/create_distro_dlg.h"
#include "ui/dialogs/dupe_dlg.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/install_dlg.h"
#include "ui/dialogs/install_dlg2.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/window_commands.h"
#include "ui/window_context.h"

namespace zup {

namespace {

// Asks the duplicate question on the window's thread and waits for it.
class DupeQuestion final : public Questions {
 public:
  DupeQuestion(QObject* context, std::function<bool()> ask) : context_(context), ask_(ask) {}
  bool Ask(const Question& q) override {
    if (q.kind != QuestionKind::Duplicate) return false;
    bool answer = false;
    QMetaObject::invokeMethod(
        context_, [&] { answer = ask_(); }, Qt::BlockingQueuedConnection);
    return answer;
  }

 private:
  QObject* context_;
  std::function<bool()> ask_;
};

QString WithoutTrailingBlanks(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

}  // namespace

DistributionCommands::DistributionCommands(QWidget* window, Prompter& prompter,
                                           DistributionHost host)
    : QObject(window), window_(window), prompter_(prompter), host_(std::move(host)) {
  if (!host_.openUrl) host_.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

// The dialogs wait for their command's first use, off the window's start,
// and are kept from then on so that each keeps its last input.
void DistributionCommands::MakeCreateDialogs() {
  if (createDlg_) return;
  createDlg_ = new TCreateDistroDlg(prompter_, window_);
  connect(createDlg_, &TCreateDistroDlg::ZUP2HTMLClick, this, &DistributionCommands::ZUP2HTMLClick);
  createProgress_ = new TCreateCDEDlg(window_);
}

void DistributionCommands::MakeInstallDialogs() {
  if (installDlg_) return;
  installDlg_ = new TInstallDlg(prompter_, host_.showHelp, window_);
  installProgress_ = new TInstallDlg2(window_);
  dupeDlg_ = new TDupeDlg(window_);
}

DistributionCommands::~DistributionCommands() = default;

void DistributionCommands::CreateDistroClick() {
  const std::vector<std::string> packets = host_.packetFiles();
  if (packets.empty()) {
    prompter_.Message(window_, Prompter::Icon::Plain,
                      QStringLiteral("No .ZUP Packets in current directory."));
    return;
  }
  QStringList names;
  for (const std::string& p : packets) names << PathText(p);
  MakeCreateDialogs();
  createDlg_->Prepare(QDir::toNativeSeparators(PathText(host_.currentFolder())), names);
  if (prompter_.ExecDialog(*createDlg_) != QDialog::Accepted) return;
  const std::vector<bool> ticks = createDlg_->Ticks();
  if (std::find(ticks.begin(), ticks.end(), true) == ticks.end()) return;

  BusyCursor busy;
  BundleRequest request;
  request.folder = host_.currentFolder();
  const QStringList items = createDlg_->Items();
  for (int i = 0; i < items.size(); ++i)
    request.packets.push_back({PathBytes(items[i]), ticks[static_cast<std::size_t>(i)]});
  request.outputFolder = PathBytes(createDlg_->OutputFolder());
  request.baseName = BundleBaseName(Bytes(createDlg_->BundleName()));
  QString shownPath = createDlg_->OutputFolder();
  if (!shownPath.endsWith(QDir::separator())) shownPath += QDir::separator();
  shownPath += Latin1(request.baseName) + QStringLiteral(".CDE");

  createProgress_->Start(QStringLiteral("Creating ") + shownPath, static_cast<int>(items.size()));
  createProgress_->show();
  std::optional<Result<BundleWritten>> written;
  {
    ProgressRelay relay([this](const ProgressReport& r) {
      createProgress_->SetPosition(static_cast<int>(r.done));
      if (!r.label.empty()) createProgress_->SetLabel(Latin1(r.label));
    });
    const Progress progress = relay.progress();
    RunOnWorker([&] { written.emplace(CreateBundle(request, progress)); });
  }
  createProgress_->SetPosition(static_cast<int>(items.size()));
  createProgress_->hide();
  if (!written->ok()) prompter_.Report(window_, written->failure());
  host_.refreshPacketList();
}

void DistributionCommands::ZUP2HTMLClick() {
  const QStringList items = createDlg_->Items();
  if (items.isEmpty()) return;
  const std::vector<bool> ticks = createDlg_->Ticks();
  CatalogueRequest request;
  request.folder = host_.currentFolder();
  for (int i = 0; i < items.size(); ++i)
    if (ticks[static_cast<std::size_t>(i)]) request.packets.push_back(PathBytes(items[i]));
  request.outputFolder = PathBytes(createDlg_->OutputFolder());
  request.date = Bytes(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  request.credit = host_.credit();
  request.contact = host_.contact();
  std::optional<Result<std::string>> page;
  {
    BusyCursor busy;
    RunOnWorker([&] { page.emplace(WriteCatalogue(request, Progress{})); });
  }
  if (!page->ok()) {
    prompter_.Report(createDlg_, page->failure());
    return;
  }
  const QString path = PathText(page->value());
  if (prompter_.YesNo(createDlg_, QDir::toNativeSeparators(path) +
                                      QStringLiteral(" successfully created!\nOpen it in the web "
                                                     "browser?")) == Prompter::Answer::Yes)
    host_.openUrl(QUrl::fromLocalFile(path));
}

void DistributionCommands::InstallCDE(const std::string& fileName) {
  const std::string start = host_.currentFolder();
  const QString shown = PathText(fileName);
  const std::vector<std::string> listed = host_.bundleFiles();
  MakeInstallDialogs();
  installDlg_->Prepare(shown, static_cast<int>(listed.size()), PathText(start));
  if (prompter_.ExecDialog(*installDlg_) != QDialog::Accepted) return;

  const QString target = WithoutTrailingBlanks(installDlg_->Target());
  InstallOptions options;
  options.startFolder = start;
  options.targetFolder = PathBytes(target);
  options.packetExtension = host_.packetExtension();
  options.checkDuplicates = installDlg_->CheckDuplicates();
  options.deleteAfter = installDlg_->DeleteAfter();
  options.contact = host_.contact();
  std::vector<BundleToInstall> bundles;
  if (installDlg_->AllMode()) {
    for (const std::string& b : listed) bundles.push_back({b, b});
  } else {
    bundles.push_back({fileName, fileName});
  }

  QString shownTarget = QDir::toNativeSeparators(target);
  if (!shownTarget.isEmpty() && !shownTarget.endsWith(QDir::separator()))
    shownTarget += QDir::separator();
  installProgress_->setWindowTitle(QStringLiteral("Installing ") + shown + QStringLiteral("..."));
  installProgress_->SetTarget(shownTarget);
  installProgress_->SetLabel(QStringLiteral("Updating"));
  installProgress_->SetGauge(0, 0);
  installProgress_->show();

  std::optional<Result<InstallOutcome>> outcome;
  {
    BusyCursor busy;
    ProgressRelay relay([this](const ProgressReport& r) {
      if (r.label.rfind("Installing ", 0) == 0)
        installProgress_->setWindowTitle(Latin1(r.label));
      else
        installProgress_->SetLabel(Latin1(r.label));
      installProgress_->SetGauge(static_cast<qint64>(r.done), static_cast<qint64>(r.total));
    });
    const Progress progress = relay.progress();
    DupeQuestion question(installProgress_,
                          [this] { return prompter_.ExecDialog(*dupeDlg_) == QDialog::Accepted; });
    RunOnWorker([&] { outcome.emplace(InstallBundles(bundles, options, progress, question)); });
  }
  installProgress_->hide();
  if (!outcome->ok()) {
    prompter_.Report(window_, outcome->failure());
  } else if (!outcome->value().quit) {
    // The folder installed into becomes the current one, and its new
    // snippets are what the snippet list shows next.
    if (!target.isEmpty())
      host_.changeFolder(PathBytes(QDir(PathText(start)).absoluteFilePath(target)));
    for (const std::string& p : outcome->value().notDeleted)
      prompter_.Message(window_, Prompter::Icon::Warning,
                        QStringLiteral("Could not delete ") + PathText(p));
    host_.showNewOnly();
  }
  host_.refreshPacketList();
}

void InstallDistribution(ReaderWindow& window) {
  WindowContext& context = window.context();
  PacketListPane& packets = window.packetPane();
  SnippetListPane& snippets = window.snippetPane();
  auto* help = new QPointer<HelpWindow>();
  DistributionHost host;
  host.currentFolder = [&context] { return context.reading.folder(); };
  host.packetFiles = [&packets] { return packets.packetFiles(); };
  host.bundleFiles = [&packets] { return packets.bundleFiles(); };
  host.packetExtension = [&packets] { return packets.packetExtension(); };
  host.contact = [&context] { return context.reading.contact; };
  host.credit = [] { return Bytes(AuthorCredit(*OpenSettings())); };
  host.showHelp = [&context, help](const QString& topic) {
    if (!*help) *help = new HelpWindow(context.window);
    (*help)->ShowTopic(topic);
  };
  host.refreshPacketList = [&window] { window.Init_SelectZUP(); };
  host.changeFolder = [&context](const std::string& folder) {
    // A target that cannot be entered leaves the folder as it was.
    (void)context.reading.ChangeFolder(folder);
  };
  host.showNewOnly = [&snippets] { snippets.ShowNewOnlyState(); };
  auto* commands = new DistributionCommands(context.window, context.prompter, std::move(host));
  // The help window's pointer goes with the commands.
  QObject::connect(commands, &QObject::destroyed, [help] { delete help; });

  WindowCommands& cmds = window.commands();
  cmds.CreateDistroClick = [commands] { commands->CreateDistroClick(); };
  cmds.InstallCDE = [commands](const std::string& bundle) { commands->InstallCDE(bundle); };
  cmds.InstallButtClk = [commands, &packets, &window] {
    if (packets.bundleFiles().empty()) return;
    commands->InstallCDE(packets.bundleFiles().front());
    window.Init_SelectZUP();
  };
}

}  // namespace zup
