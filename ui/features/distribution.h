// The window's distribution commands: creating a bundle (with the HTML
// catalogue of its dialog) and installing bundles. They gather input in
// their dialogs, run the work of ops/ on a worker thread while the progress
// windows follow it through queued calls, and show the outcome. What they
// need of the main window comes through DistributionHost.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class TCreateCDEDlg;
class TCreateDistroDlg;
class TDupeDlg;
class TInstallDlg;
class TInstallDlg2;

namespace zup {

class Prompter;
class ReaderWindow;

// Sets the window's bundle commands (ZUPPacket1, InstallButton1, a bundle
// item's double click, a bundle on the command line) and creates their
// dialogs for the run.
void InstallDistribution(ReaderWindow& window);

struct DistributionHost {
  // The current folder, and the packet and bundle files of it as the packet
  // list last read them (ZUPFileListBox and CDEFileListBox).
  std::function<std::string()> currentFolder;
  std::function<std::vector<std::string>()> packetFiles;
  std::function<std::vector<std::string>()> bundleFiles;
  // ".zup", or ".tut" in the tutorials mode.
  std::function<std::string()> packetExtension;
  std::function<std::string()> contact;
  std::function<std::string()> credit;  // the catalogue's author credit
  std::function<void(const QString& topic)> showHelp;
  // Re-reads the folder into the packet list (Init_SelectZUP).
  std::function<void()> refreshPacketList;
  // Makes a folder the current one (the folder installed into).
  std::function<void(const std::string& folder)> changeFolder;
  // The New option on: NewfilesButton1 hidden, NewfilesButton2 shown, New1 ticked.
  std::function<void()> showNewOnly;
  // Opens a page in the web browser (QDesktopServices::openUrl).
  std::function<void(const QUrl&)> openUrl;
};

class DistributionCommands : public QObject {
  Q_OBJECT
 public:
  DistributionCommands(QWidget* window, Prompter& prompter, DistributionHost host);
  ~DistributionCommands() override;

  // "&Authoring" > "&Create Distribution" > "&ZUP Packets".
  void CreateDistroClick();
  // "&ZUP2HTML" in the create dialog.
  void ZUP2HTMLClick();
  // Installs the bundle `fileName` (bare or with a folder), or every bundle
  // of the folder, as chosen in the install dialog; the packet list shows
  // the folder installed into afterwards.
  void InstallCDE(const std::string& fileName);

  // Null until their command's first use.
  TCreateDistroDlg* createDistroDlg() const { return createDlg_; }
  TInstallDlg* installDlg() const { return installDlg_; }
  TInstallDlg2* installProgress() const { return installProgress_; }
  TCreateCDEDlg* createProgress() const { return createProgress_; }
  TDupeDlg* dupeDlg() const { return dupeDlg_; }

 private:
  void MakeCreateDialogs();
  void MakeInstallDialogs();

  QWidget* window_;
  Prompter& prompter_;
  DistributionHost host_;
  TCreateDistroDlg* createDlg_ = nullptr;
  TCreateCDEDlg* createProgress_ = nullptr;
  TInstallDlg* installDlg_ = nullptr;
  TInstallDlg2* installProgress_ = nullptr;
  TDupeDlg* dupeDlg_ = nullptr;
};

}  // namespace zup
