// Which handler each menu item and button of TForm1 starts. The panes
// connect their own controls to their own operations; what crosses panes or
// belongs to a feature is connected here, the features' commands to their
// slots in WindowCommands (set by InstallFeatures).
#include <QAction>
#include <QMenu>

#include "ui/drive_menus.h"
#include "ui/main_form.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/settings_binder.h"
#include "ui/widgets/tab_control.h"

namespace zup {

void TForm1::ConnectCommands() {
  connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabChange(); });
  connect(packets_, &PacketListPane::activated, this, [this] { ListBox1DblClick(); });
  connect(snippets_, &SnippetListPane::activated, this, [this] { ListBox2DblClick(); });

  connect(packets_, &PacketListPane::contextMenuRequested, this,
          [this](const QPoint& at) { drives_->PopupMenu1->popup(at); });
  connect(packets_, &PacketListPane::driveButtonClicked, this, [this] { drives_->ListDrives(); });
  // A popup menu is a window of its own, so its items' hints do not reach
  // the main window as status tips: take them as the items are highlighted.
  connect(drives_->PopupMenu1, &QMenu::hovered, this,
          [this](QAction* item) { ShowHintText(item->statusTip()); });
  connect(snippets_, &SnippetListPane::hint, this, &TForm1::ShowHintText);
  connect(code_, &CodeViewPane::hint, this, &TForm1::ShowHintText);

  // File, Edit, Options and Help.
  connect(menus_.Tutorials2, &QAction::triggered, this, [this] { Tutorials2Click(); });
  connect(menus_.Print1, &QAction::triggered, this, [this] { code_->PrintClick(); });
  connect(menus_.PrintSetup1, &QAction::triggered, this, [this] { code_->PrintSetupClick(); });
  connect(menus_.Exit1, &QAction::triggered, this, [this] { FormClose(); });
  connect(menus_.Find1, &QAction::triggered, this, [this] { MenuFindClick(); });
  connect(menus_.Copy1, &QAction::triggered, this, [this] { code_->CopySelection(); });
  connect(menus_.SelectAll1, &QAction::triggered, this, [this] { code_->SelectAllCLick(); });
  connect(menus_.GetTotals1, &QAction::triggered, this, [this] { packets_->GetTotalsClick(); });
  connect(menus_.Contents1, &QAction::triggered, this, [this] { ContentsClick(); });
  connect(menus_.About1, &QAction::triggered, this, [this] { ShowAbout(); });

  // Navigation through the snippet list from the code tab.
  connect(code_, &CodeViewPane::firstClicked, this, [this] { FirstSnipClick(); });
  connect(code_, &CodeViewPane::previousClicked, this, [this] { PrevSnipClick(); });
  connect(code_, &CodeViewPane::nextClicked, this, [this] { NextSnipClick(); });
  connect(code_, &CodeViewPane::lastClicked, this, [this] { LastSnipClick(); });

  // The features' commands.
  const std::pair<QAction*, std::function<void()> WindowCommands::*> items[] = {
      {menus_.ZUPPacket1, &WindowCommands::CreateDistroClick},
      {menus_.AddtoPacket1, &WindowCommands::AddCodeClick},
      {menus_.RemovePacket1, &WindowCommands::RemovePacketClick},
      {menus_.DeleteSnippet1, &WindowCommands::DeleteSnipClick},
      {menus_.MoveSnippet1, &WindowCommands::MoveSnipClick},
      {menus_.EditHeader1, &WindowCommands::EditHeader1Click},
      {menus_.ViewBasic1, &WindowCommands::ViewBasicFileClick},
  };
  for (const auto& entry : items) {
    const auto slot = entry.second;  // a lambda may not capture a structured binding before C++20
    connect(entry.first, &QAction::triggered, this, [this, slot] { Run(commands_.*slot); });
  }
  connect(packets_, &PacketListPane::searchButtonClicked, this,
          [this] { Run(commands_.GroupSearchClick); });
  connect(packets_, &PacketListPane::installButtonClicked, this,
          [this] { Run(commands_.InstallButtClk); });
  connect(code_, &CodeViewPane::extractClicked, this, [this] { Run(commands_.ExtractClick); });
  connect(code_, &CodeViewPane::postitClicked, this, [this] { Run(commands_.PostitClick); });
}

}  // namespace zup
