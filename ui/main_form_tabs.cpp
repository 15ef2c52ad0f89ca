// The hub of TForm1: TabChange and what each tab shows, opening the chosen
// packet or snippet (double click, Enter, the tab change), and the
// navigation through the snippet list.
#include <QAction>
#include <filesystem>
#include <system_error>

#include "app/bytes.h"
#include "core/files.h"
#include "core/list_ops.h"
#include "core/messages.h"
#include "core/packet_list_item.h"
#include "core/snippet_list.h"
#include "ui/common/prompter.h"
#include "ui/main_form.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/widgets/tab_control.h"

namespace zup {

void TForm1::SelectTab(int index) {
  TabControl1->SelectTab(index);
}

// This method and the two after it set the same seven menu items, so the result does not depend on
// which tab was left. A new item that varies by tab belongs in all three.
void TForm1::ShowPacketTabControls() {
  snippets_->SetShown(false);
  code_->SetShown(false);
  packets_->SetShown(true);
  menus_.Copy1->setEnabled(false);
  menus_.AddtoPacket1->setEnabled(true);
  menus_.RemovePacket1->setEnabled(true);
  menus_.EditHeader1->setEnabled(false);
  menus_.DeleteSnippet1->setEnabled(false);
  menus_.MoveSnippet1->setEnabled(false);
  menus_.SelectAll1->setEnabled(false);
}

void TForm1::ShowSnippetTabControls() {
  packets_->SetShown(false);
  code_->SetShown(false);
  snippets_->SetShown(true);
  menus_.Copy1->setEnabled(false);
  menus_.SelectAll1->setEnabled(false);
  menus_.AddtoPacket1->setEnabled(false);
  menus_.RemovePacket1->setEnabled(false);
  menus_.EditHeader1->setEnabled(false);
  menus_.DeleteSnippet1->setEnabled(true);
  menus_.MoveSnippet1->setEnabled(true);
}

void TForm1::ShowCodeTabControls() {
  packets_->SetShown(false);
  snippets_->SetShown(false);
  code_->SetShown(true);
  menus_.Copy1->setEnabled(true);
  menus_.AddtoPacket1->setEnabled(false);
  menus_.RemovePacket1->setEnabled(false);
  menus_.EditHeader1->setEnabled(true);
  menus_.DeleteSnippet1->setEnabled(false);
  menus_.MoveSnippet1->setEnabled(false);
  menus_.SelectAll1->setEnabled(true);
}

void TForm1::TabChange() {
  const int index = TabControl1->currentIndex();
  switch (index) {
    case kSelectPacket:
      code_->CloseFindDialog();
      reading_.state.LoadedStage = 0;
      ShowPacketTabControls();
      packets_->FocusList();
      break;
    case kSelectSnippet:
      SnippetTabChange();
      break;
    case kViewCode:
      CodeTabChange();
      break;
    default:
      break;
  }
  emit tabShown(index);
}

void TForm1::SnippetTabChange() {
  code_->CloseFindDialog();
  ShowSnippetTabControls();
  snippets_->FocusList();
  if (reading_.state.LoadedStage == 0 && reading_.state.AutoSelect) {
    reading_.state.LoadedStage = 1;
    if (const auto name = packets_->ChosenPacketName())
      snippets_->OpenPacket(JoinPath(reading_.folder(), *name), *name);
  }
  reading_.state.LoadedStage = 1;
}

void TForm1::CodeTabChange() {
  ShowCodeTabControls();
  code_->FocusView();
  if (reading_.state.LoadedStage == 1 && reading_.state.AutoSelect && snippets_->count() > 0) {
    if (snippets_->chosen() < 0) snippets_->SetChosen(0);
    const int row = snippets_->chosen();
    reading_.state.SnippetIndex = row;
    if (!ViewEntry(row, true)) return;  // LoadedStage stays 1: the next visit tries again
  }
  reading_.state.LoadedStage = 2;
}

void TForm1::ViewSnippet(std::int64_t headerPos) {
  const int row = snippets_->chosen();
  code_->ViewSnippet(reading_.currentPacket, headerPos, row >= 0 ? snippets_->item(row).record : 0);
}

bool TForm1::ViewEntry(int row, bool fromTabChange) {
  const ListItem& item = snippets_->item(row);
  const NumberConversion& pos = item.headerPos;
  if (!pos.ok) {
    context_.Message(Prompter::Icon::Warning,
                     Latin1(msg::CorruptIndex(reading_.contact, pos.failPosition)));
    return false;
  }
  code_->ShowPlace(row + 1, snippets_->count());
  // A search hit names its own packet; the tab change leaves its header
  // unedited.
  if (!item.packet.empty() && fromTabChange) menus_.EditHeader1->setEnabled(false);
  code_->ViewSnippet(item.packet.empty() ? reading_.currentPacket : item.packet, pos.value - 1,
                     item.record, item.entry);
  return true;
}

void TForm1::OpenPacketFile(const std::string& packet) {
  reading_.currentPacket = packet;
  SelectTab(kSelectSnippet);
  reading_.state.AutoSelect = false;
  TabChange();
  reading_.state.AutoSelect = menus_.AutoSelect1->isChecked();
  snippets_->Clear();
  snippets_->LoadSnippetList(packet, true);
  snippets_->ShowSnippetCount(packet);
  snippets_->ShowSourceName(Latin1(FileNamePart(packet)));
}

bool TForm1::OpenFolder(const std::string& folder) {
  if (const std::error_code ec = reading_.ChangeFolder(folder)) {
    context_.Message(Prompter::Icon::Error, Latin1(FileErrorText(folder, ec.value())));
    return false;
  }
  Init_SelectZUP();
  return true;
}

void TForm1::ListBox2DblClick() {
  if (snippets_->chosen() < 0 && snippets_->count() > 0) snippets_->SetChosen(0);
  SelectTab(kViewCode);
  // Opening by hand must work with Auto Select off, so the flag is forced on for this one
  // TabChange and then taken back from the menu item.
  reading_.state.AutoSelect = true;
  TabChange();
  reading_.state.AutoSelect = menus_.AutoSelect1->isChecked();
}

void TForm1::ListBox1DblClick() {
  if (packets_->count() == 0) return;
  if (packets_->chosen() < 0) packets_->SetChosen(0);
  const int row = packets_->chosen();
  const std::string text = packets_->item(row).text;
  if (packets_->IsFolderRow(row)) {
    OpenFolder(JoinPath(reading_.folder(), text));
  } else if (!IsBundleItem(text)) {
    SelectTab(kSelectSnippet);
    reading_.state.AutoSelect = true;
    TabChange();
    reading_.state.AutoSelect = menus_.AutoSelect1->isChecked();
  } else {
    if (commands_.InstallCDE) commands_.InstallCDE(ItemFileName(text));
    Init_SelectZUP();
  }
}

void TForm1::ViewListItem(int row) {
  if (row < 0 || row >= snippets_->count()) return;
  reading_.state.SnippetIndex = row;
  ViewEntry(row, false);
}

// Steps from SnippetIndex, the snippet last opened, and not from the list's chosen row. The index
// moves before ViewEntry, whose result is ignored, so Next can step past an entry that cannot be
// read.
void TForm1::Navigate(Navigation command) {
  const auto target = NavigationTarget(command, reading_.state.SnippetIndex,
                                       static_cast<std::size_t>(snippets_->count()));
  if (!target) return;
  const int row = static_cast<int>(*target);
  snippets_->SetChosen(row);
  reading_.state.SnippetIndex = row;
  ViewEntry(row, false);
}

void TForm1::FirstSnipClick() {
  Navigate(Navigation::First);
}
void TForm1::PrevSnipClick() {
  Navigate(Navigation::Previous);
}
void TForm1::NextSnipClick() {
  Navigate(Navigation::Next);
}
void TForm1::LastSnipClick() {
  Navigate(Navigation::Last);
}

// One menu item serves three searches: across packets, in the snippet list, or in the text of the
// code view.
void TForm1::MenuFindClick() {
  switch (TabControl1->currentIndex()) {
    case kSelectPacket:
      Run(commands_.GroupSearchClick);
      break;
    case kSelectSnippet:
      snippets_->FindSnipClick();
      break;
    default:
      code_->FindExecute();
      break;
  }
}

}  // namespace zup
