#include "ui/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace zup {

QStringList DriveList() {
  QStringList drives;
#ifdef Q_OS_WIN
  for (const QFileInfo& root : QDir::drives()) {
    const QString path = root.absoluteFilePath();
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) drives << path.left(2).toLower();
  }
  std::sort(drives.begin(), drives.end());
#else
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const QString root = volume.rootPath();
    if (!root.isEmpty()) drives << root;
  }
  // The root of the file system is always there, also where the mount table
  // cannot be read or names no volume this process can see (a chroot).
  if (!drives.contains(QStringLiteral("/"))) drives << QStringLiteral("/");
  std::sort(drives.begin(), drives.end());  // "/" sorts before every other root
#endif
  drives.removeDuplicates();
  return drives;
}

bool MakeDriveCurrent(const QString& drive) {
  if (drive.isEmpty()) return false;
#ifdef Q_OS_WIN
  return QDir::setCurrent(drive.left(1) + QLatin1Char(':'));
#else
  return QDir::setCurrent(drive);
#endif
}

int DriveIndexOf(const QStringList& drives, const QString& folder) {
  if (folder.isEmpty()) return -1;
#ifdef Q_OS_WIN
  for (int i = 0; i < drives.size(); ++i)
    if (!drives[i].isEmpty() && drives[i].front().toLower() == folder.front().toLower()) return i;
  return -1;
#else
  const QString path = QDir::cleanPath(folder);
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < drives.size(); ++i) {
    const QString root = QDir::cleanPath(drives[i]);
    const bool holds =
        root == QLatin1String("/") || path == root || path.startsWith(root + QLatin1Char('/'));
    if (holds && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  return best;
#endif
}

}  // namespace zup
