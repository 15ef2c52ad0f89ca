// The drive menus: "Drives" at the top of the File menu and PopupMenu1 of
// the packet list, one radio item per drive of DriveComboBox1, and choosing
// a drive.
#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <string>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QWidget;

namespace zup {

struct WindowContext;

class DriveMenus : public QObject {
  Q_OBJECT

 public:
  // `refill` fills the packet list anew after a drive was made current.
  DriveMenus(WindowContext& context, QWidget* client, std::function<void()> refill);

  // Creates "Drives" as the first item of `fileMenu` and the drive items of
  // both menus, the drive of `homeDir` checked.
  void Build(QMenu* fileMenu, const std::string& homeDir);
  // ListDrives: PopupMenu1 at the window's left + 50, top + 95.
  void ListDrives();

  QMenu* Drives1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QComboBox* DriveComboBox1 = nullptr;

 private:
  void SelectDrive(int index);
  // Opening "Drives" copies PopupMenu1's check mark into it.
  void SelectDrives();

  WindowContext& context_;
  std::function<void()> refill_;
  QActionGroup* driveGroup_ = nullptr;
  QActionGroup* popupDriveGroup_ = nullptr;
  QList<QAction*> driveItems_;
  QList<QAction*> popupDriveItems_;
  int driveIndex_ = -1;  // the drive checked in PopupMenu1
};

}  // namespace zup
