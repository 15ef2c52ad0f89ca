#include "ui/drive_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>

#include "app/bytes.h"
#include "ui/common/drives.h"
#include "ui/window_context.h"

namespace zup {

DriveMenus::DriveMenus(WindowContext& context, QWidget* client, std::function<void()> refill)
    : QObject(client), context_(context), refill_(std::move(refill)) {
  PopupMenu1 = new QMenu(context_.window);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // The drive selector that the drive menus are built from.
  DriveComboBox1 = new QComboBox(client);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setEnabled(false);
  DriveComboBox1->setVisible(false);
}

void DriveMenus::Build(QMenu* fileMenu, const std::string& homeDir) {
  for (const Drive& drive : DriveList()) DriveComboBox1->addItem(drive.caption, drive.root);

  Drives1 = new QMenu(QStringLiteral("Drives"), fileMenu);
  Drives1->setObjectName(QStringLiteral("Drives1"));
  Drives1->menuAction()->setObjectName(QStringLiteral("Drives1"));
  Drives1->menuAction()->setStatusTip(QStringLiteral("Select a drive to change"));
  // value(0) is null for an empty menu, and insertMenu then appends.
  fileMenu->insertMenu(fileMenu->actions().value(0), Drives1);
  connect(Drives1, &QMenu::aboutToShow, this, [this] { SelectDrives(); });

  driveGroup_ = new QActionGroup(this);
  popupDriveGroup_ = new QActionGroup(this);
  QStringList roots;
  for (int i = 0; i < DriveComboBox1->count(); ++i) {
    const QString caption = DriveComboBox1->itemText(i);
    roots << DriveComboBox1->itemData(i).toString();
    QAction* item = Drives1->addAction(caption);
    QAction* popupItem = PopupMenu1->addAction(caption);
    for (QAction* a : {item, popupItem}) {
      a->setCheckable(true);
      a->setData(roots.last());
    }
    driveGroup_->addAction(item);
    popupDriveGroup_->addAction(popupItem);
    driveItems_.push_back(item);
    popupDriveItems_.push_back(popupItem);
    connect(item, &QAction::triggered, this, [this, i] { SelectDrive(i); });
    connect(popupItem, &QAction::triggered, this, [this, i] { SelectDrive(i); });
  }
  driveIndex_ = DriveIndexOf(roots, PathText(homeDir));
  if (driveIndex_ >= 0) {
    driveItems_[driveIndex_]->setChecked(true);
    popupDriveItems_[driveIndex_]->setChecked(true);
  }
}

void DriveMenus::SelectDrive(int index) {
  const QString folder = DriveFolder(DriveComboBox1->itemData(index).toString());
  // No medium, no such drive: the current folder stays.
  if (folder.isEmpty() || context_.reading.ChangeFolder(PathBytes(folder))) {
    context_.Message(Prompter::Icon::Warning,
                     QStringLiteral("Disk drive not ready!\nTry putting something in."));
    // The check marks stay where they were.
    for (QList<QAction*>* items : {&driveItems_, &popupDriveItems_}) {
      for (int i = 0; i < items->size(); ++i) (*items)[i]->setChecked(i == driveIndex_);
    }
    return;
  }
  refill_();
  driveIndex_ = index;
  popupDriveItems_[index]->setChecked(true);
}

// With no mark in PopupMenu1 the last drive is taken, index 2 of three. setChecked does not emit
// triggered, so opening the menu changes no drive.
void DriveMenus::SelectDrives() {
  if (driveItems_.isEmpty()) return;
  int checked = static_cast<int>(driveItems_.size()) - 1;
  for (int i = 0; i < popupDriveItems_.size(); ++i)
    if (popupDriveItems_[i]->isChecked()) checked = i;
  driveItems_[checked]->setChecked(true);
}

void DriveMenus::ListDrives() {
  PopupMenu1->popup(context_.window->frameGeometry().topLeft() + QPoint(50, 95));
}

}  // namespace zup
