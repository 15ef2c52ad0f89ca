// TCreateDistroDlg: "Create Distribution Packets...", the packets of the
// current folder to tick, the bundle's name and the output folder; it also
// starts the HTML catalogue of the ticked packets. Created once: the bundle
// name stays from one use to the next.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TSaveCDEDlg;

namespace zup {
class Prompter;
}

class TCreateDistroDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TCreateDistroDlg(zup::Prompter& prompter, QWidget* parent = nullptr);

  // Label1 := `folder`; CheckListBox1 := the packet names, all ticked.
  void Prepare(const QString& folder, const QStringList& packetFiles);
  // The check list's names and ticks, in order.
  QStringList Items() const;
  std::vector<bool> Ticks() const;
  QString OutputFolder() const;  // the hidden Label1
  QString BundleName() const;    // Edit1 as typed

  void ToggleCheckClick();
  void DirectoryClick();

 signals:
  // "&ZUP2HTML": the owner writes the catalogue; the dialog stays open.
  void ZUP2HTMLClick();

 private:
  zup::Prompter& prompter_;
  TSaveCDEDlg* saveDlg_ = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QPushButton* SpeedButton3 = nullptr;
  QPushButton* SpeedButton2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* Button1 = nullptr;
};
