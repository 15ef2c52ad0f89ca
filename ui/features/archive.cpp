#include "ui/features/archive.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QObject>

#include "app/bytes.h"
#include "core/files.h"
#include "ops/archive/export.h"
#include "ops/archive/import.h"
#include "ui/common/work_progress.h"
#include "ui/dialogs/add_folder_dlg.h"
#include "ui/main_menus.h"
#include "ui/reader_window.h"
#include "ui/widgets/tool_widgets.h"
#include "ui/window_context.h"

namespace zup {

namespace {

// An action inserted before `before` in `menu` (at its end when null).
QAction* InsertAction(QMenu* menu, QAction* before, const char* name, const QString& caption,
                      const QString& hint) {
  QAction* a = MakeAction(menu, name, caption, hint);
  if (before) {
    menu->removeAction(a);
    menu->insertAction(before, a);
  }
  return a;
}

class Archive final : public QObject {
 public:
  explicit Archive(ReaderWindow& w) : QObject(w.context().window), w_(w) {
    MainMenus& m = w_.menus();
    const QList<QAction*> authoring = m.Authoring1->actions();
    const qsizetype at = authoring.indexOf(m.AddtoPacket1);
    QAction* afterAdd = at >= 0 && at + 1 < authoring.size() ? authoring[at + 1] : nullptr;
    QAction* addFolder =
        InsertAction(m.Authoring1, afterAdd, "AddFolder1", QStringLiteral("Add &Folder..."),
                     QStringLiteral("Add every file of a folder tree as a snippet"));
    QAction* exportPacket =
        InsertAction(m.File1, nullptr, "ExportPacket1", QStringLiteral("&Export Packet..."),
                     QStringLiteral("Write the shown packet's snippets as plain files"));
    connect(addFolder, &QAction::triggered, this, [this] { AddFolder(); });
    connect(exportPacket, &QAction::triggered, this, [this] { ExportPacket(); });
  }

 private:
  WindowContext& Context() const { return w_.context(); }

  void AddFolder() {
    // The dialogs are made at their first use and kept, each with its last
    // input.
    WindowContext& c = Context();
    if (!addFolder_) {
      addFolder_ = new TAddFolderDlg(c.prompter, c.window);
      report_ = new TImportReportDlg(c.window);
    }
    if (addFolder_->folder().isEmpty()) addFolder_->SetFolder(PathText(Context().reading.folder()));
    if (Context().prompter.ExecDialog(*addFolder_) != QDialog::Accepted) return;
    QString problem;
    std::optional<archive::ImportOptions> o = addFolder_->Options(problem);
    if (!o) {
      Context().Message(Prompter::Icon::Plain, problem);
      return;
    }
    o->folder = Context().reading.folder();
    o->tree = ResolvePath(PathBytes(addFolder_->folder()), o->folder);
    o->checkDecoded = archive::CheckDecodedQuickSave;
    const archive::ImportOptions options = *o;
    const archive::ImportResult result = RunWithProgressFor<archive::ImportResult>(
        Context().window, QStringLiteral("Adding the folder's files..."),
        [&](const Progress& p) { return archive::ImportTree(options, p); });
    if (result.failure) {
      Context().Report(*result.failure);
      return;
    }
    report_->Show(result);
    Context().prompter.ExecDialog(*report_);
    w_.Init_SelectZUP();
  }

  void ExportPacket() {
    const std::string packet = Context().reading.currentPacket;
    if (packet.empty() || packet == kSearchSource) {
      Context().Message(Prompter::Icon::Plain,
                        QStringLiteral("Open a packet first: its snippets are exported."));
      return;
    }
    const QString out = Context().prompter.ExistingFolder(
        Context().window, QStringLiteral("Export Packet"), PathText(Context().reading.folder()));
    if (out.isEmpty()) return;
    archive::ExportOptions o;
    o.folder = Context().reading.folder();
    o.packets = {packet};
    o.out = PathBytes(out);
    o.contact = Context().reading.contact;
    Result<archive::ExportOutcome> done = Run(o);
    if (!done && done.failure().message.find("--force") != std::string::npos) {
      if (Context().prompter.YesNo(
              Context().window,
              QStringLiteral("Files of this packet are in that folder already. Replace them?")) !=
          Prompter::Answer::Yes)
        return;
      o.force = true;
      done = Run(o);
    }
    if (!done) {
      Context().Report(done.failure());
      return;
    }
    Context().Message(Prompter::Icon::Information, QStringLiteral("%1 snippets exported to %2.")
                                                       .arg(done->snippets)
                                                       .arg(QDir::toNativeSeparators(out)));
  }

  Result<archive::ExportOutcome> Run(const archive::ExportOptions& o) {
    return RunWithProgressFor<Result<archive::ExportOutcome>>(
        Context().window, QStringLiteral("Exporting the packet..."),
        [&](const Progress& p) { return archive::ExportPackets(o, p); });
  }

  ReaderWindow& w_;
  TAddFolderDlg* addFolder_ = nullptr;
  TImportReportDlg* report_ = nullptr;
};

}  // namespace

void InstallArchive(ReaderWindow& window) {
  new Archive(window);
}

}  // namespace zup
