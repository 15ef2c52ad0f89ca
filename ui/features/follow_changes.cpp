#include "ui/features/follow_changes.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include "app/bytes.h"
#include "core/files.h"
#include "core/folder_listing.h"
#include "core/records.h"
#include "ui/common/work_progress.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/window_context.h"

namespace zup {

namespace {

constexpr int kSettleMs = 200;

// Whether two items stand for the same snippet as the user saw it: the
// subject, author, line count and Postit! flag of their index entries (its
// position moves when another program removes a snippet before it).
bool SameSnippet(const ListItem& a, const ListItem& b) {
  if (a.entry.size() != static_cast<std::size_t>(index_entry::kSize) ||
      b.entry.size() != a.entry.size())
    return a.text == b.text;
  for (const Field& f :
       {index_entry::LineCount, index_entry::PostitMark, index_entry::Subject, index_entry::Author})
    if (GetField(a.entry, f) != GetField(b.entry, f)) return false;
  return true;
}

}  // namespace

FollowChanges::FollowChanges(ReaderWindow& window)
    : QObject(window.context().window), window_(window) {
  setObjectName(QStringLiteral("FollowChanges"));
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
  connect(&settle_, &QTimer::timeout, this, [this] {
    // Not in the middle of the window's own work or a dialog: the lists are
    // what that work acts on. It looks again a moment later.
    if (WorkRunning() || QApplication::activeModalWidget()) {
      settle_.start();
      return;
    }
    CheckNow();
  });
  // What is watched follows what the lists show, from when they are read.
  connect(&window_.packetPane(), &PacketListPane::reloaded, this, [this] { Watch(); });
  connect(&window_.snippetPane(), &SnippetListPane::loaded, this, [this] { Watch(); });
  Watch();
}

FollowChanges::Stamp FollowChanges::StampOf(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  return {true, info.size(), info.lastModified()};
}

QStringList FollowChanges::ShownPair() const {
  const ReadingState& r = window_.context().reading;
  if (r.currentPacket.empty() || r.currentPacket == kSearchSource) return {};
  const std::string packet = ResolvePath(r.currentPacket, r.folder());
  return {PathText(packet), PathText(ResolvePath(IndexPathOf(r.currentPacket), r.folder()))};
}

void FollowChanges::Watch() {
  const ReadingState& r = window_.context().reading;
  watchedFolder_ = r.folder();
  watchedPacket_ = r.currentPacket;
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  // The folder, for packets that come and go or are replaced by a rename;
  // the pair, for appends in place.
  QStringList paths{PathText(watchedFolder_)};
  const QStringList pair = ShownPair();
  for (const QString& p : pair)
    if (QFileInfo::exists(p)) paths << p;
  watcher_.addPaths(paths);
  stamps_.clear();
  for (const QString& p : pair) stamps_[p] = StampOf(p);
}

void FollowChanges::CheckNow() {
  const ReadingState& r = window_.context().reading;
  if (r.folder() == watchedFolder_ && r.currentPacket == watchedPacket_) {
    ShowFolderAgain();
    bool changed = false;
    for (const auto& [path, stamp] : stamps_) changed = changed || StampOf(path) != stamp;
    if (changed) ShowListAgain();
  }
  // A file replaced by a rename is no longer watched: watch it anew.
  Watch();
}

void FollowChanges::ShowFolderAgain() {
  PacketListPane& packets = window_.packetPane();
  const ReadingState& r = window_.context().reading;
  const FolderListing now = ListPacketFolder(r.folder(), packets.packetExtension(), r.contact);
  if (now.folders == packets.folders() && now.bundleFiles == packets.bundleFiles() &&
      now.packetFiles == packets.packetFiles())
    return;
  const int row = packets.chosen();
  const std::string chosen = row >= 0 && row < packets.count() ? packets.item(row).text : "";
  packets.Reload();
  for (int i = 0; i < packets.count(); ++i)
    if (!chosen.empty() && packets.item(i).text == chosen) packets.SetChosen(i);
}

void FollowChanges::ShowListAgain() {
  ReadingState& r = window_.context().reading;
  SnippetListPane& list = window_.snippetPane();
  const QStringList pair = ShownPair();
  if (pair.isEmpty() || !QFileInfo::exists(pair.first())) {
    // The packet is gone: nothing of it is shown any more.
    list.Clear();
    window_.codePane().ClearSnippet();
    return;
  }
  const int row = list.chosen();
  const bool had = row >= 0 && row < list.count();
  const ListItem was = had ? list.item(row) : ListItem{};
  const bool viewed = r.state.LoadedStage == 2 && r.shown.ShownRecord != 0 &&
                      r.shown.ShownPacket == r.currentPacket;
  list.Reload();
  // The same snippet: at its record if it is still there, else where it
  // went.
  int found = -1;
  if (had) {
    for (int i = 0; i < list.count() && found < 0; ++i)
      if (list.item(i).record == was.record && SameSnippet(list.item(i), was)) found = i;
    for (int i = 0; i < list.count() && found < 0; ++i)
      if (SameSnippet(list.item(i), was)) found = i;
  }
  if (found >= 0) list.SetChosen(found);
  if (!viewed) return;
  if (found >= 0) {
    window_.ViewListItem(found);
  } else {
    window_.codePane().ClearSnippet();
  }
}

void InstallFollowChanges(ReaderWindow& window) {
  new FollowChanges(window);
}

}  // namespace zup
