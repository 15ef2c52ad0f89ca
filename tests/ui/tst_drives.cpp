// The drives of the drive menus.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "app/bytes.h"
#include "ui/common/drives.h"
#include "ui/window_context.h"

// Tests the drive functions at two levels. DriveList and MakeDriveCurrent run against the
// machine's real drives, so those tests check only properties that hold on any machine.
// DriveIndexOf and ChooseDrives get made-up lists, so their results can be compared exactly.
// Drives are letters such as "c:" on Windows and mount points elsewhere, hence the two sets of
// expectations. The current folder belongs to the whole process and is shared by the tests.
class DrivesTest : public QObject {
  Q_OBJECT
 private slots:
  void listsTheDrives();
  void makesADriveCurrent();
  void aDriveThatIsNotThereChangesNothing();
  void findsTheDriveOfAFolder_data();
  void findsTheDriveOfAFolder();
#ifndef Q_OS_WIN
  void offersWhatAUserWouldPick();
#endif
};

namespace {

// Keeps the order of the drives, which the tests compare along with the names.
QStringList Roots(const QList<zup::Drive>& drives) {
  QStringList out;
  for (const zup::Drive& d : drives) out << d.root;
  return out;
}

}  // namespace

void DrivesTest::listsTheDrives() {
  const QStringList drives = Roots(zup::DriveList());
  QVERIFY(!drives.isEmpty());
  QStringList unique = drives;
  // removeDuplicates keeps the first of equal entries and their order, so the lists are equal
  // exactly when no drive appears twice.
  unique.removeDuplicates();
  QCOMPARE(unique, drives);
#ifdef Q_OS_WIN
  for (const QString& drive : drives) {
    QCOMPARE(drive.size(), 2);
    QCOMPARE(drive[0], drive[0].toLower());
    QCOMPARE(drive[1], QLatin1Char(':'));
  }
#else
  QCOMPARE(drives.first(), QStringLiteral("/"));
  // The home folder is listed even when it is not a mount point of its own.
  QVERIFY(drives.contains(QDir::cleanPath(QDir::homePath())));
  for (const QString& drive : drives) QVERIFY2(QDir(drive).exists(), qPrintable(drive));
#endif
}

void DrivesTest::makesADriveCurrent() {
  const QString before = QDir::currentPath();
  const QString drive = zup::DriveList().first().root;
  zup::ReadingState reading;
  reading.TakeProcessFolder();
  QVERIFY(!reading.ChangeFolder(zup::PathBytes(zup::DriveFolder(drive))));
#ifndef Q_OS_WIN
  QCOMPARE(QDir::currentPath(), drive);
  QCOMPARE(zup::PathText(reading.folder()), drive);
#endif
  QDir::setCurrent(before);
}

void DrivesTest::aDriveThatIsNotThereChangesNothing() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString before = QDir::currentPath();
#ifdef Q_OS_WIN
  const QString missing = QStringLiteral("?:");
#else
  const QString missing = dir.filePath(QStringLiteral("not-mounted"));
#endif
  zup::ReadingState reading;
  reading.TakeProcessFolder();
  const std::string was = reading.folder();
  QVERIFY(reading.ChangeFolder(zup::PathBytes(zup::DriveFolder(missing))));
  QVERIFY(zup::DriveFolder(QString()).isEmpty());
  QCOMPARE(QDir::currentPath(), before);
  QCOMPARE(reading.folder(), was);
}

void DrivesTest::findsTheDriveOfAFolder_data() {
  QTest::addColumn<QStringList>("drives");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<int>("index");
#ifdef Q_OS_WIN
  const QStringList drives = {"a:", "c:", "d:"};
  // The letter is matched without regard to case: "C:" finds "c:" at index 1.
  QTest::newRow("a folder on c") << drives << "C:\\PACKETS\\" << 1;
  QTest::newRow("a drive's root") << drives << "d:\\" << 2;
  QTest::newRow("a drive not listed") << drives << "e:\\zup\\" << -1;
#else
  const QStringList drives = {"/", "/home", "/media/usb"};
  QTest::newRow("a folder under the root only") << drives << "/usr/share/zup" << 0;
  // Both "/" and "/home" contain this folder; the longer root wins, giving index 1 and not 0.
  QTest::newRow("a folder on a mounted volume") << drives << "/home/ann/packets/" << 1;
  QTest::newRow("the mounted volume's root itself") << drives << "/media/usb" << 2;
  // "/home" is a prefix of the text, but the next character is "w" and not a slash, so only "/" at
  // index 0 contains the folder.
  QTest::newRow("a name that only begins like a volume") << drives << "/homework/x" << 0;
  QTest::newRow("no root listed") << QStringList{"/home"} << "/usr" << -1;
#endif
  QTest::newRow("an empty folder") << drives << "" << -1;
}

void DrivesTest::findsTheDriveOfAFolder() {
  QFETCH(QStringList, drives);
  QFETCH(QString, folder);
  QFETCH(int, index);
  QCOMPARE(zup::DriveIndexOf(drives, folder), index);
}

#ifndef Q_OS_WIN
// From a mount table like a desktop's: the root, the home folder, a second
// disk, a USB stick and a network share, but no pseudo file system, bind
// mount, loop-mounted image or system folder.
void DrivesTest::offersWhatAUserWouldPick() {
  // Each row left out fails in its own way. /boot/efi is a real disk in a system place; /etc/hosts
  // and /srv/bind repeat the devices of "/" and "/data", whose earlier rows are kept; the CDROM
  // row is the only one with false in its last field. /run/media/ann/CARD is kept although
  // /run/user/1000 is not, so "/run" as such is no reason to drop a row.
  const QList<zup::MountedVolume> volumes = {
      {"/", "/dev/sda2", "ext4", "", "", true},
      {"/proc", "proc", "proc", "", "", true},
      {"/dev/shm", "tmpfs", "tmpfs", "", "", true},
      {"/sys/fs/cgroup", "cgroup2", "cgroup2", "", "", true},
      {"/boot/efi", "/dev/sda1", "vfat", "", "", true},
      {"/data", "/dev/sdb1", "ext4", "", "Data", true},
      {"/etc/hosts", "/dev/sda2", "ext4", "", "", true},
      {"/srv/bind", "/dev/sdb1", "ext4", "", "Data", true},
      {"/snap/core/1", "/dev/loop3", "squashfs", "", "", true},
      {"/media/ann/STICK", "/dev/sdc1", "vfat", "", "STICK", true},
      {"/media/ann/CDROM", "/dev/sr0", "iso9660", "", "", false},
      {"/mnt/share", "//server/share", "cifs", "", "", true},
      {"/run/user/1000", "tmpfs", "tmpfs", "", "", true},
      {"/run/media/ann/CARD", "/dev/mmcblk0p1", "exfat", "", "CARD", true},
  };
  const QList<zup::Drive> drives = zup::ChooseDrives(volumes, QStringLiteral("/home/ann"));
  // /home/ann is in no row of the table. It comes from the second argument and takes the place
  // right after the root; the volumes follow in table order.
  QCOMPARE(Roots(drives), QStringList({"/", "/home/ann", "/data", "/media/ann/STICK", "/mnt/share",
                                       "/run/media/ann/CARD"}));
  // A caption is the root plus a note in brackets: "Home" for the home folder, otherwise the
  // volume's label. Without a label, as for the share at index 4, it is the bare root.
  QCOMPARE(drives[1].caption, QStringLiteral("/home/ann [Home]"));
  QCOMPARE(drives[2].caption, QStringLiteral("/data [Data]"));
  QCOMPARE(drives[4].caption, QStringLiteral("/mnt/share"));

  // A home folder that is a volume of its own is listed once; btrfs
  // subvolumes of one device are volumes of their own.
  const QList<zup::MountedVolume> btrfs = {
      {"/", "/dev/nvme0n1p2", "btrfs", "/@", "", true},
      {"/home", "/dev/nvme0n1p2", "btrfs", "/@home", "", true},
  };
  // Both rows have the same device, which would make the second a bind mount as with /srv/bind
  // above; the differing fourth fields, "/@" and "/@home", keep them apart.
  QCOMPARE(Roots(zup::ChooseDrives(btrfs, QStringLiteral("/home"))), QStringList({"/", "/home"}));
  // No readable mount table: the root and the home folder still.
  QCOMPARE(Roots(zup::ChooseDrives({}, QStringLiteral("/home/ann"))),
           QStringList({"/", "/home/ann"}));
}
#endif

QTEST_MAIN(DrivesTest)
#include "tst_drives.moc"
