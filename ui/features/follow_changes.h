// The window follows changes by other programs: while a folder or a packet's
// list is shown, a file-system watcher notices a packet, index or folder
// entry changed by someone else, and the packet list, the snippet list and
// the view are shown again as the files now are, the chosen snippet kept
// where it is still there. Nothing is written by this.
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <string>

namespace zup {

class ReaderWindow;

class FollowChanges : public QObject {
  Q_OBJECT

 public:
  explicit FollowChanges(ReaderWindow& window);

  // Looks at the files now, as a change noticed does (for tests, which need
  // not wait for the watcher).
  void CheckNow();

 private:
  struct Stamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  static Stamp StampOf(const QString& path);
  // The packet and index the snippet list shows; empty for none or for
  // search hits (the window's own file).
  QStringList ShownPair() const;
  // Watches the folder shown and the pair of the list shown.
  void Watch();
  void ShowFolderAgain();
  void ShowListAgain();

  ReaderWindow& window_;
  QFileSystemWatcher watcher_;
  // A burst of changes (a writer's rename and append) is taken as one.
  QTimer settle_;
  std::string watchedFolder_;
  std::string watchedPacket_;
  std::map<QString, Stamp> stamps_;
};

void InstallFollowChanges(ReaderWindow& window);

}  // namespace zup
