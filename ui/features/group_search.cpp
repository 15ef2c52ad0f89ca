#include "ui/features/group_search.h"

#include <QCursor>
#include <QPointer>
#include <memory>

#include "app/bytes.h"
#include "core/atomic_file.h"
#include "core/files.h"
#include "core/snippet_list.h"
#include "ops/search/group_search.h"
#include "ui/common/busy_cursor.h"
#include "ui/dialogs/group_search_dlg.h"
#include "ui/dialogs/search_dlg.h"
#include "ui/dialogs/search_run.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/window_commands.h"
#include "ui/window_context.h"

namespace zup {

void InstallGroupSearch(ReaderWindow& window) {
  // The dialogs wait for the command's first use, off the window's start,
  // and are kept from then on so that the search keeps its last input.
  struct Dialogs {
    QPointer<TGroupSearchDlg> dialog;
    QPointer<TSearchDlg> progress;
  };
  auto dialogs = std::make_shared<Dialogs>();
  window.commands().GroupSearchClick = [&window, dialogs] {
    if (!dialogs->dialog) {
      QWidget* parent = window.context().window;
      dialogs->dialog = new TGroupSearchDlg(parent);
      dialogs->progress = new TSearchDlg(parent);
    }
    GroupSearchClick(window, *dialogs->dialog, *dialogs->progress);
  };
}

void GroupSearchClick(ReaderWindow& window, TGroupSearchDlg& dialog, TSearchDlg& progress) {
  WindowContext& context = window.context();
  PacketListPane& packets = window.packetPane();
  SnippetListPane& snippets = window.snippetPane();

  QStringList names;
  for (const std::string& p : packets.packetFiles()) names << PathText(p);
  dialog.SetPackets(names);
  if (context.prompter.ExecDialog(dialog) != QDialog::Accepted) return;
  snippets.Clear();
  const SearchQuery query = dialog.TakeQuery();
  if (QueryIsEmpty(query)) return;

  SearchRequest request;
  request.folder = context.reading.folder();
  request.query = query;
  request.listedPackets = packets.packetFiles().size();
  const QString scope = dialog.Scope();
  if (scope ==
      QLatin1String(kAllPacketsScope.data(), static_cast<qsizetype>(kAllPacketsScope.size()))) {
    request.packets = packets.packetFiles();
  } else {
    request.packets = {PathBytes(scope)};
    request.allPackets = false;
  }

  const Result<SearchOutcome> found = RunSearchWindow(progress, request);
  // The window was closed during the run, which stopped it: its temporary
  // files are gone with it, and nothing is written or shown any more.
  if (context.window && !context.window->isVisible()) return;
  if (!found) {
    context.Report(found.failure());
    return;
  }
  // The hits so far, also after a stop; none leaves the file empty.
  const Status written =
      WriteFileAtomically(SearchResultPathOf(context.reading.homeDir), found->hits);
  if (!written) {
    context.Report(written.failure());
    return;
  }
  if (found->count == 0) {
    context.Message(Prompter::Icon::Plain, QStringLiteral("No Matches found."));
    return;
  }

  context.reading.currentPacket = std::string(kSearchSource);
  window.SelectTab(kSelectSnippet);
  context.reading.state.LoadedStage = 1;
  packets.SetShown(false);
  snippets.SetShown(true);
  snippets.ShowSourceName(QStringLiteral("SEARCHED"));
  snippets.ShowCount(Latin1(SnippetCountText(found->count)));
  snippets.FocusList();
  const BusyCursor busy;
  snippets.LoadSnippetList(std::string(kSearchSource), true);
}

}  // namespace zup
