#include "ui/common/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

#include "app/bytes.h"

namespace zup {

namespace {

bool IsNetworkShare(const QString& fs) {
  static const QStringList kShares = {QStringLiteral("nfs"),   QStringLiteral("nfs4"),
                                      QStringLiteral("cifs"),  QStringLiteral("smb3"),
                                      QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs")};
  return kShares.contains(fs);
}

// Folders of the system itself, never a place for packets; removable media
// under /run/media stay.
bool IsSystemFolder(const QString& root) {
  static const QStringList kSystem = {
      QStringLiteral("/boot"), QStringLiteral("/efi"), QStringLiteral("/snap"),
      QStringLiteral("/var"),  QStringLiteral("/sys"), QStringLiteral("/proc"),
      QStringLiteral("/dev"),  QStringLiteral("/run"), QStringLiteral("/tmp")};
  if (root.startsWith(QStringLiteral("/run/media/"))) return false;
  for (const QString& s : kSystem)
    if (root == s || root.startsWith(s + QLatin1Char('/'))) return true;
  return false;
}

QString Caption(const QString& root, const QString& name) {
  return name.isEmpty() ? root : root + QStringLiteral(" [") + name + QLatin1Char(']');
}

}  // namespace

QList<Drive> ChooseDrives(const QList<MountedVolume>& volumes, const QString& home) {
  QList<Drive> out;
  QSet<QString> roots;
  // "/" is always there, also where the mount table names no volume this
  // process can see (a chroot).
  QString rootName;
  for (const MountedVolume& v : volumes)
    if (v.root == QLatin1String("/")) rootName = v.name;
  out.push_back({Caption(QStringLiteral("/"), rootName), QStringLiteral("/")});
  roots.insert(QStringLiteral("/"));
  const QString homeRoot = QDir::cleanPath(home);
  if (!home.isEmpty() && !roots.contains(homeRoot)) {
    out.push_back({Caption(homeRoot, QStringLiteral("Home")), homeRoot});
    roots.insert(homeRoot);
  }

  // A device mounted twice is a bind mount the second time: the volume
  // counts once, at its shortest root. Subvolumes of one device are volumes
  // of their own.
  QList<MountedVolume> chosen;
  for (const MountedVolume& v : volumes) {
    if (!v.ready || v.root.isEmpty()) continue;
    const bool device = v.device.startsWith(QStringLiteral("/dev/"));
    if (!device && !IsNetworkShare(v.fileSystem)) continue;
    if (v.fileSystem == QLatin1String("squashfs")) continue;  // a mounted image
    if (IsSystemFolder(v.root)) continue;
    chosen.push_back(v);
  }
  std::stable_sort(
      chosen.begin(), chosen.end(),
      [](const MountedVolume& a, const MountedVolume& b) { return a.root.size() < b.root.size(); });
  QSet<QString> devices;
  QList<Drive> rest;
  for (const MountedVolume& v : chosen) {
    const QString key = v.device + QLatin1Char('\n') + v.subvolume;
    const bool seen = devices.contains(key);
    devices.insert(key);
    if (seen || roots.contains(v.root)) continue;
    roots.insert(v.root);
    rest.push_back({Caption(v.root, v.name), v.root});
  }
  std::sort(rest.begin(), rest.end(),
            [](const Drive& a, const Drive& b) { return a.root < b.root; });
  out.append(rest);
  return out;
}

QList<Drive> DriveList() {
#ifdef Q_OS_WIN
  QList<Drive> drives;
  for (const QFileInfo& root : QDir::drives()) {
    const QString path = root.absoluteFilePath();
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) {
      const QString letter = path.left(2).toLower();
      drives.push_back({letter, letter});
    }
  }
  std::sort(drives.begin(), drives.end(),
            [](const Drive& a, const Drive& b) { return a.root < b.root; });
  return drives;
#else
  QList<MountedVolume> volumes;
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
    if (!s.isValid()) continue;
    volumes.push_back({s.rootPath(), QString::fromLocal8Bit(s.device()), Latin1(s.fileSystemType()),
                       QString::fromLocal8Bit(s.subvolume()), s.name(), s.isReady()});
  }
  return ChooseDrives(volumes, QDir::homePath());
#endif
}

QString DriveFolder(const QString& root) {
  if (root.isEmpty()) return QString();
#ifdef Q_OS_WIN
  return root.left(1) + QLatin1Char(':');
#else
  return root;
#endif
}

int DriveIndexOf(const QStringList& roots, const QString& folder) {
  if (folder.isEmpty()) return -1;
#ifdef Q_OS_WIN
  for (int i = 0; i < roots.size(); ++i)
    if (!roots[i].isEmpty() && roots[i].front().toLower() == folder.front().toLower()) return i;
  return -1;
#else
  const QString path = QDir::cleanPath(folder);
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < roots.size(); ++i) {
    const QString root = QDir::cleanPath(roots[i]);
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
