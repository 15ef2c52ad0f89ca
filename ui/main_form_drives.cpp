// The drive menus ("Drives" in the File menu and PopupMenu1), the hints in
// the visible status bar, and the tutorials reader mode.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include "app/bytes.h"
#include "ui/drives.h"
#include "ui/main_form.h"
#include "ui/prompter.h"
#include "ui/status_bar.h"
#include "ui/tab_control.h"

namespace zup {

// Fills DriveComboBox1 first, then builds both menus from its rows. A drive has the same index in
// the combo box, driveItems_ and popupDriveItems_, and the lambdas capture that index, so the
// three must keep one order.
void TForm1::BuildDriveMenus() {
  for (const QString& drive : DriveList()) DriveComboBox1->addItem(drive);

  Drives1 = new QMenu(QStringLiteral("Drives"), File1);
  Drives1->setObjectName(QStringLiteral("Drives1"));
  Drives1->menuAction()->setObjectName(QStringLiteral("Drives1"));
  Drives1->menuAction()->setStatusTip(QStringLiteral("Select a drive to change"));
  // value(0) gives a null action when File1 is still empty, and insertMenu then appends instead of
  // inserting in front.
  File1->insertMenu(File1->actions().value(0), Drives1);
  connect(Drives1, &QMenu::aboutToShow, this, [this] { SelectDrives(); });

  // One exclusive group per menu: a single group across both would allow one check mark in total,
  // not one in each menu.
  driveGroup_ = new QActionGroup(this);
  popupDriveGroup_ = new QActionGroup(this);
  QStringList drives;
  for (int i = 0; i < DriveComboBox1->count(); ++i) {
    const QString caption = DriveComboBox1->itemText(i);
    drives << caption;
    QAction* item = Drives1->addAction(caption);
    QAction* popupItem = PopupMenu1->addAction(caption);
    for (QAction* a : {item, popupItem}) {
      a->setCheckable(true);
      a->setData(caption);
    }
    driveGroup_->addAction(item);
    popupDriveGroup_->addAction(popupItem);
    driveItems_.push_back(item);
    popupDriveItems_.push_back(popupItem);
    connect(item, &QAction::triggered, this, [this, i] { SelectDrive(i); });
    connect(popupItem, &QAction::triggered, this, [this, i] { SelectDrive(i); });
  }
  // A negative index means homeDir_ is on none of the listed drives; both menus then start without
  // a check mark.
  driveIndex_ = DriveIndexOf(drives, PathText(homeDir_));
  if (driveIndex_ >= 0) {
    driveItems_[driveIndex_]->setChecked(true);
    popupDriveItems_[driveIndex_]->setChecked(true);
  }
}

// Qt has already moved the check mark to the clicked item when this runs. On failure both menus
// are therefore set back from driveIndex_, which changes only after the drive has become current.
void TForm1::SelectDrive(int index) {
  if (!MakeDriveCurrent(DriveComboBox1->itemText(index))) {
    prompter_.Message(this, Prompter::Icon::Warning,
                      QStringLiteral("Disk drive not ready!\nTry putting something in."));
    // The check marks stay where they were.
    for (QList<QAction*>* items : {&driveItems_, &popupDriveItems_}) {
      for (int i = 0; i < items->size(); ++i) (*items)[i]->setChecked(i == driveIndex_);
    }
    return;
  }
  Init_SelectZUP();
  driveIndex_ = index;
  // Only the popup's mark is set here; SelectDrives copies it to Drives1 when that menu is about
  // to open.
  popupDriveItems_[index]->setChecked(true);
}

void TForm1::SelectDrives() {
  if (driveItems_.isEmpty()) return;
  // The last drive is the fallback when no popup item is checked: with three drives that is index
  // 2.
  int checked = static_cast<int>(driveItems_.size()) - 1;
  for (int i = 0; i < popupDriveItems_.size(); ++i)
    if (popupDriveItems_[i]->isChecked()) checked = i;
  driveItems_[checked]->setChecked(true);
}

void TForm1::ListDrives() {
  PopupMenu1->popup(frameGeometry().topLeft() + QPoint(50, 95));
}

StatusBar* TForm1::VisibleStatusBar() const {
  // isHidden() asks whether the bar itself was hidden, so the choice holds even while the whole
  // window is not on screen.
  if (!StatusBar2->isHidden()) return StatusBar2;
  if (!StatusBar3->isHidden()) return StatusBar3;
  return StatusBar1;
}

void TForm1::ShowHintText(const QString& text) {
  StatusBar* bar = VisibleStatusBar();
  bar->setPanelText(bar->panelCount() - 1, text);
}

void TForm1::SetButtonHint(QToolButton* button, bool on) {
  // The status tip keeps the text permanently, so the tool tip can be emptied and filled again
  // from it.
  button->setToolTip(on ? button->statusTip() : QString());
}

void TForm1::Tutorials2Click() {
  Tutorials2->setChecked(true);
  packetExtension_ = ".tut";
  TabControl1->setTabText(kSelectSnippet, QStringLiteral("Select Tutorial"));
  TabControl1->setTabText(kViewCode, QStringLiteral("View Tutorial"));
  Init_SelectZUP();
}

}  // namespace zup
