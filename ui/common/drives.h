// The drives that the drive menus offer, and making one of them current.
// On Windows a drive is its letter, lower-cased, and a colon ("c:").
// Elsewhere the drives are what a user would pick: the root of the file
// system, the home folder, and the mounted volumes of real devices (disks,
// removable media) and network shares; bind mounts, pseudo file systems,
// loop-mounted images and system folders are left out.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zup {

struct Drive {
  QString caption;  // the menu item's text
  QString root;     // the folder made current
};

// One mounted volume as the system reports it.
struct MountedVolume {
  QString root;
  QString device;
  QString fileSystem;
  QString subvolume;
  QString name;
  bool ready = true;
};

// Windows: every drive letter in use, ready or not, in letter order.
// Elsewhere: "/" first, then the home folder, then the chosen volumes in
// the order of their roots, each root once.
QList<Drive> DriveList();

// The choice made from `volumes` for a user whose home folder is `home`
// (the part of DriveList that is not Windows').
QList<Drive> ChooseDrives(const QList<MountedVolume>& volumes, const QString& home);

// The folder that choosing the drive of `root` makes current: on Windows the
// drive's own current folder ("C:"), elsewhere its root; empty for no root.
QString DriveFolder(const QString& root);

// The position in `roots` of the drive that holds `folder`, -1 when none
// does. Windows: the first drive whose first character equals the folder's
// first character, case aside. Elsewhere: the drive whose root is the
// longest leading part of the folder's path.
int DriveIndexOf(const QStringList& roots, const QString& folder);

}  // namespace zup
