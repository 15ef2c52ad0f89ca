// The drives that the drive menus offer, and making one of them current.
// On Windows a drive is its letter, lower-cased, and a colon ("c:"); elsewhere
// it is the root folder of a mounted volume ("/", "/home", "/media/usb").
#pragma once

#include <QString>
#include <QStringList>

namespace zup {

// Windows: every drive letter in use, ready or not, in letter order.
// Elsewhere: the roots of the mounted volumes that are ready and valid,
// sorted, "/" first, each once.
QStringList DriveList();

// Makes the drive current: on Windows the drive's own current folder,
// elsewhere its root folder. False when the drive cannot be made current
// (no medium, no such drive); the current folder is then unchanged.
bool MakeDriveCurrent(const QString& drive);

// The position in `drives` of the drive that holds `folder`, -1 when none
// does. Windows: the first drive whose first character equals the folder's
// first character, case aside. Elsewhere: the drive whose root is the
// longest leading part of the folder's path.
int DriveIndexOf(const QStringList& drives, const QString& folder);

}  // namespace zup
