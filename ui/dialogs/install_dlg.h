// TInstallDlg: where to install bundles, and how. Created once: the two
// check boxes keep their ticks from one installation to the next, while the
// folder, the tree's selection and the mode are set anew by Prepare.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace zup {
class Prompter;
}

class TInstallDlg : public QDialog {
  Q_OBJECT
 public:
  TInstallDlg(zup::Prompter& prompter, std::function<void(const QString&)> showHelp,
              QWidget* parent = nullptr);

  // Item 1 := "Install " + `fileName`; single mode with the duplicate check
  // enabled when fewer than two bundles are listed, all mode otherwise;
  // Edit1 and the tree := `folder`.
  void Prepare(const QString& fileName, int bundlesListed, const QString& folder);

  QString Target() const;  // Edit1 as typed
  bool AllMode() const;    // item 0 of RadioGroup1
  bool CheckDuplicates() const;
  bool DeleteAfter() const;

  void InstallPacket();  // "&Install", and Enter in Edit1
  void UpdateEdit();     // the tree's selection changed
  void RadioClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowChosenFolder();
  zup::Prompter& prompter_;
  std::function<void(const QString&)> showHelp_;
  QLabel* EditLabel = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* TreeLabel = nullptr;
  QTreeView* DirTree1 = nullptr;
  QFileSystemModel* dirs_ = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QRadioButton* allItem_ = nullptr;
  QRadioButton* singleItem_ = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QPushButton* SpeedButton2 = nullptr;
  QPushButton* SpeedButton3 = nullptr;
};
