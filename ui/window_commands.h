// The commands of the main window that the features carry out: group
// search, bundles, authoring, extraction, Postit! decoding. TForm1 connects
// each menu item and button to its slot here (ui/main_form_commands.cpp)
// and calls the slot, when it is set, each time the command is started; a
// slot left empty makes its command do nothing. A feature sets its slots in
// its own Install function, called from InstallFeatures (ui/features.cpp).
#pragma once

#include <QString>
#include <functional>
#include <string>

namespace zup {

struct WindowCommands {
  // SearchButton1 "Group Search"; Edit > "&Find..." on "Select Packet".
  std::function<void()> GroupSearchClick;
  // Installs one bundle: the double click (or Enter) on a bundle item, a
  // bundle named on the command line. The packet list is filled anew after
  // a double click.
  std::function<void(const std::string& bundle)> InstallCDE;
  // InstallButton1 "Install Packets".
  std::function<void()> InstallButtClk;
  // Authoring > "&Create Distribution" > "&ZUP Packets" (ZUPPacket1).
  std::function<void()> CreateDistroClick;
  // Authoring > "&Add to Packet" (AddtoPacket1).
  std::function<void()> AddCodeClick;
  // The same with the file to add filled in, as its "Browse..." would (a
  // source file dropped on the window).
  std::function<void(const QString& path)> AddFileClick;
  // Authoring > "&Remove Packet" (RemovePacket1).
  std::function<void()> RemovePacketClick;
  // Authoring > "&Delete Snippet" (DeleteSnippet1).
  std::function<void()> DeleteSnipClick;
  // Authoring > "&Move Snippet" (MoveSnippet1).
  std::function<void()> MoveSnipClick;
  // Authoring > "&Edit Header" (EditHeader1).
  std::function<void()> EditHeader1Click;
  // ExtractButton1 "Extract Snippet".
  std::function<void()> ExtractClick;
  // PostitButton1 "Extract Postit!".
  std::function<void()> PostitClick;
  // File > "&View BASIC File..." (ViewBasic1).
  std::function<void()> ViewBasicFileClick;
};

// Runs a command's slot when it is set.
inline void Run(const std::function<void()>& command) {
  if (command) command();
}

}  // namespace zup
