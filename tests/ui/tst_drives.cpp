// The drives of the drive menus.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "ui/drives.h"

class DrivesTest : public QObject {
  Q_OBJECT
 private slots:
  void listsTheDrives();
  void makesADriveCurrent();
  void aDriveThatIsNotThereChangesNothing();
  void findsTheDriveOfAFolder_data();
  void findsTheDriveOfAFolder();
};

void DrivesTest::listsTheDrives() {
  const QStringList drives = zup::DriveList();
  QVERIFY(!drives.isEmpty());
  QStringList unique = drives;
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
  QStringList sorted = drives;
  sorted.sort();
  QCOMPARE(sorted, drives);
  for (const QString& drive : drives) QVERIFY2(QDir(drive).exists(), qPrintable(drive));
#endif
}

void DrivesTest::makesADriveCurrent() {
  const QString before = QDir::currentPath();
  const QString drive = zup::DriveList().first();
  QVERIFY(zup::MakeDriveCurrent(drive));
#ifndef Q_OS_WIN
  QCOMPARE(QDir::currentPath(), drive);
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
  QVERIFY(!zup::MakeDriveCurrent(missing));
  QVERIFY(!zup::MakeDriveCurrent(QString()));
  QCOMPARE(QDir::currentPath(), before);
}

void DrivesTest::findsTheDriveOfAFolder_data() {
  QTest::addColumn<QStringList>("drives");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<int>("index");
#ifdef Q_OS_WIN
  const QStringList drives = {"a:", "c:", "d:"};
  QTest::newRow("a folder on c") << drives << "C:\\PACKETS\\" << 1;
  QTest::newRow("a drive's root") << drives << "d:\\" << 2;
  QTest::newRow("a drive not listed") << drives << "e:\\zup\\" << -1;
#else
  const QStringList drives = {"/", "/home", "/media/usb"};
  QTest::newRow("a folder under the root only") << drives << "/usr/share/zup" << 0;
  QTest::newRow("a folder on a mounted volume") << drives << "/home/ann/packets/" << 1;
  QTest::newRow("the mounted volume's root itself") << drives << "/media/usb" << 2;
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

QTEST_MAIN(DrivesTest)
#include "tst_drives.moc"
