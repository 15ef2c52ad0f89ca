#include "ui/features/view_basic.h"

#include <QFileInfo>

#include "app/bytes.h"
#include "core/files.h"
#include "core/snippet_append.h"
#include "ops/qb/decode.h"
#include "ui/panes/code_view_pane.h"
#include "ui/reader_window.h"
#include "ui/window_commands.h"
#include "ui/window_context.h"

namespace zup {

namespace {

constexpr int kViewCodeTab = 2;

void ViewBasicFile(ReaderWindow& window) {
  WindowContext& context = window.context();
  const QString chosen = context.prompter.OpenFileName(
      context.window, QStringLiteral("View BASIC File"), PathText(context.reading.folder()),
      QStringLiteral("BASIC Code (*.bas);;All files (*)"));
  if (chosen.isEmpty()) return;
  const Result<std::string> bytes = ReadWholeFile(PathBytes(chosen));
  if (!bytes) {
    context.Report(bytes.failure());
    return;
  }
  int unreadable = 0;
  const std::vector<std::string> lines = BasicFileLines(*bytes, unreadable);
  window.SelectTab(kViewCodeTab);
  // Shown as a snippet is, so that the tab does not load one over it.
  context.reading.state.LoadedStage = 2;
  window.TabChange();
  window.codePane().ShowFile(QFileInfo(chosen).fileName(), lines);
  if (unreadable > 0)
    context.Message(
        Prompter::Icon::Warning,
        QStringLiteral("%1: %2 of the binary save could not be read; the text marks %3 with "
                       "' [unreadable: ...].")
            .arg(QFileInfo(chosen).fileName(),
                 unreadable == 1 ? QStringLiteral("1 part")
                                 : QStringLiteral("%1 parts").arg(unreadable),
                 unreadable == 1 ? QStringLiteral("it") : QStringLiteral("them")));
}

}  // namespace

std::vector<std::string> BasicFileLines(const std::string& bytes, int& unreadable) {
  unreadable = 0;
  if (std::optional<qb::Decoded> decoded = qb::Decode(bytes)) {
    unreadable = decoded->unreadable;
    return std::move(decoded->lines);
  }
  return SplitSourceLines(bytes);
}

void InstallViewBasicFile(ReaderWindow& window) {
  window.commands().ViewBasicFileClick = [&window] { ViewBasicFile(window); };
}

}  // namespace zup
