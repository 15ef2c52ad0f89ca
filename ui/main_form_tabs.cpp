// The three tabs of TForm1: TabChange, the packet list (Init_SelectZUP, its
// double click, Get Totals), loading the snippet list and showing a snippet.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/files.h"
#include "core/folder_listing.h"
#include "core/list_ops.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/snippet_list.h"
#include "core/snippet_view.h"
#include "core/text.h"
#include "ui/busy_cursor.h"
#include "app/bytes.h"
#include "ui/current_folder.h"
#include "ui/flat_button.h"
#include "ui/item_list_model.h"
#include "ui/item_list_view.h"
#include "ui/main_form.h"
#include "ui/prompter.h"
#include "ui/status_bar.h"
#include "ui/tab_control.h"

namespace zup {

void TForm1::SelectTab(int index) {
  TabControl1->SelectTab(index);
}

void TForm1::ShowPacketTabControls() {
  ListBox1->show();
  Panel1->show();
  ListBox2->hide();
  for (FlatButton* b : headerButtons_) b->hide();
  RichEdit1->hide();
  Panel2->hide();
  Panel3->hide();
  Copy1->setEnabled(false);
  AddtoPacket1->setEnabled(true);
  RemovePacket1->setEnabled(true);
  EditHeader1->setEnabled(false);
  DeleteSnippet1->setEnabled(false);
  MoveSnippet1->setEnabled(false);
  SelectAll1->setEnabled(false);
  StatusBar1->show();
  StatusBar2->hide();
  StatusBar3->hide();
}

void TForm1::ShowSnippetTabControls() {
  ListBox2->show();
  for (FlatButton* b : headerButtons_) b->show();
  Panel2->show();
  ListBox1->hide();
  RichEdit1->hide();
  Panel1->hide();
  Panel3->hide();
  Copy1->setEnabled(false);
  SelectAll1->setEnabled(false);
  AddtoPacket1->setEnabled(false);
  RemovePacket1->setEnabled(false);
  EditHeader1->setEnabled(false);
  DeleteSnippet1->setEnabled(true);
  MoveSnippet1->setEnabled(true);
  StatusBar2->show();
  StatusBar1->hide();
  StatusBar3->hide();
}

void TForm1::ShowCodeTabControls() {
  ListBox2->hide();
  ListBox1->hide();
  for (FlatButton* b : headerButtons_) b->hide();
  Panel2->hide();
  Panel1->hide();
  Panel3->show();
  StatusBar3->show();
  StatusBar1->hide();
  StatusBar2->hide();
  Copy1->setEnabled(true);
  AddtoPacket1->setEnabled(false);
  RemovePacket1->setEnabled(false);
  EditHeader1->setEnabled(true);
  DeleteSnippet1->setEnabled(false);
  MoveSnippet1->setEnabled(false);
  SelectAll1->setEnabled(true);
  RichEdit1->show();
}

void TForm1::TabChange() {
  switch (TabControl1->currentIndex()) {
    case kSelectPacket:
      CloseFindDialog();
      state_.LoadedStage = 0;
      ShowPacketTabControls();
      ListBox1->setFocus();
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
}

void TForm1::SnippetTabChange() {
  CloseFindDialog();
  ShowSnippetTabControls();
  ListBox2->setFocus();
  if (state_.LoadedStage == 0 && state_.AutoSelect) {
    state_.LoadedStage = 1;
    const int p = ListBox1->itemIndex();
    // Only a packet is opened here: folders come first in the list, and
    // bundles are installed, not opened.
    if (p >= 0 && p < packets_->count() && p >= static_cast<int>(folders_.size()) &&
        UpperAZ(packets_->item(p).text).find(".CDE") == std::string::npos) {
      snippets_->clear();
      const std::string name(
          TrimTrailingBlanks(GetField(packets_->item(p).text, packet_item::Name)));
      currentPacket_ = JoinPath(CurrentFolder(), name);
      StatusBar2->setPanelText(0, Latin1(name));
      // A missing index leaves the count empty; the loader names the file.
      ShowSnippetCount(currentPacket_);
      LoadSnippetList(currentPacket_, !New1->isChecked());
      ApplySortChoice();
    }
  }
  state_.LoadedStage = 1;
}

void TForm1::CodeTabChange() {
  ShowCodeTabControls();
  RichEdit1->setFocus();
  if (state_.LoadedStage == 1 && state_.AutoSelect && snippets_->count() > 0) {
    if (ListBox2->itemIndex() < 0) ListBox2->setItemIndex(0);
    const int row = ListBox2->itemIndex();
    state_.SnippetIndex = row;
    if (!ViewEntry(row, true)) return;  // LoadedStage stays 1: the next visit tries again
  }
  state_.LoadedStage = 2;
}

bool TForm1::ViewEntry(int row, bool fromTabChange) {
  const std::string& entry = snippets_->item(row).text;
  const NumberConversion pos = EntryHeaderPos(entry);
  if (!pos.ok) {
    prompter_.Message(this, Prompter::Icon::Warning,
                      Latin1(msg::CorruptIndex(contact_, pos.failPosition)));
    return false;
  }
  StatusBar3->setPanelText(1, QStringLiteral("%1 of %2").arg(row + 1).arg(snippets_->count()));
  const std::string hitPacket = EntryPacketName(entry);
  if (!hitPacket.empty()) {
    // A search hit names its own packet for the length of the view.
    currentPacket_ = hitPacket;
    // The tab change leaves a search hit's header unedited.
    if (fromTabChange) EditHeader1->setEnabled(false);
    ViewSnippet(pos.value - 1);
    currentPacket_ = std::string(kSearchSource);
  } else {
    ViewSnippet(pos.value - 1);
  }
  return true;
}

void TForm1::ListBox2DblClick() {
  if (ListBox2->itemIndex() < 0 && snippets_->count() > 0) ListBox2->setItemIndex(0);
  SelectTab(kViewCode);
  state_.AutoSelect = true;
  TabChange();
  state_.AutoSelect = AutoSelect1->isChecked();
}

void TForm1::ListBox1DblClick() {
  if (packets_->count() == 0) return;
  if (ListBox1->itemIndex() < 0) ListBox1->setItemIndex(0);
  const int row = ListBox1->itemIndex();
  const std::string text = packets_->item(row).text;
  if (row < static_cast<int>(folders_.size())) {
    const std::string target = JoinPath(CurrentFolder(), text);
    std::error_code ec;
    std::filesystem::current_path(target, ec);
    if (ec) {
      prompter_.Message(this, Prompter::Icon::Error, Latin1(FileErrorText(target, ec.value())));
      return;
    }
    Init_SelectZUP();
  } else if (UpperAZ(text).find(".CDE") == std::string::npos) {
    SelectTab(kSelectSnippet);
    state_.AutoSelect = true;
    TabChange();
    state_.AutoSelect = AutoSelect1->isChecked();
  } else {
    InstallCDE(ItemFileName(text));
    Init_SelectZUP();
  }
}

void TForm1::Init_SelectZUP() {
  const std::string folder = CurrentFolder();
  FolderListing listing = ListPacketFolder(folder, packetExtension_, contact_);
  folders_ = std::move(listing.folders);
  bundleFiles_ = std::move(listing.bundleFiles);
  packetFiles_ = std::move(listing.packetFiles);
  packets_->setItems(std::move(listing.items));

  InstallButton1->setEnabled(!bundleFiles_.empty());
  SetButtonHint(InstallButton1, !bundleFiles_.empty());
  SearchButton1->setEnabled(!packetFiles_.empty());
  StatusBar1->setPanelText(0, PathText(folder));
  if (listing.failure) Report(*listing.failure);
}

void TForm1::GetTotalsClick() {
  Result<Totals> totals = [&] {
    const BusyCursor busy;
    return GetTotals(CurrentFolder(), packetFiles_);
  }();
  if (!totals) {
    Report(totals.failure());
    return;
  }
  prompter_.Message(this, Prompter::Icon::Plain,
                    Latin1(msg::Totals(totals->snippets, totals->packets)));
}

void TForm1::ShowSnippetCount(const std::string& packet) {
  const auto count = SnippetCountOf(packet, CurrentFolder());
  StatusBar2->setPanelText(1, count ? Latin1(SnippetCountText(*count)) : QString());
}

void TForm1::LoadSnippetList(const std::string& source, bool showAll) {
  state_.LoadedStage = 1;
  LoadOptions options;
  options.extras = Extras1->isChecked();
  options.recase = Subjectrecase1->isChecked();
  options.showAll = showAll;
  LoadContext context{homeDir_, CurrentFolder(), contact_};
  LoadResult result = [&] {
    const BusyCursor busy;
    return zup::LoadSnippetList(source, options, context);
  }();
  snippets_->append(result.items);
  if (result.failure) Report(*result.failure);
  if (!result.completed) return;

  SortButton1->setEnabled(true);
  SetButtonHint(SortButton1, true);
  FindSnipButton1->setEnabled(true);
  NewfilesButton1->setEnabled(showAll);
  NewfilesButton1->setVisible(showAll);
  NewfilesButton2->setVisible(!showAll);
  New1->setChecked(!showAll);
}

void TForm1::ViewSnippet(std::int64_t headerPos) {
  state_.LoadedStage = 2;
  ViewRequest request;
  request.packet = currentPacket_;
  request.headerPos = headerPos;
  request.currentFolder = CurrentFolder();
  request.detectPostit = DetectPostit1->isChecked();
  request.contact = contact_;
  const std::unique_ptr<TextSink> sink = MakeFileSink(ViewTempPathOf(homeDir_), false);
  const ViewResult view = zup::ViewSnippet(request, *sink);

  if (view.headerRead) {
    // Each box shows its field from the start; a full field would otherwise
    // scroll to its trailing blanks.
    const std::pair<QLineEdit*, const std::string*> boxes[] = {
        {Author1, &view.boxes.author}, {Subject1, &view.boxes.subject},
        {Origin1, &view.boxes.origin}, {Date1, &view.boxes.date},
        {Code1, &view.boxes.code},     {Lines1, &view.boxes.lines}};
    for (const auto& [box, text] : boxes) {
      box->setText(Latin1(*text));
      box->setCursorPosition(0);
    }
    shown_.ShownExtractName = view.extractName;
    PostitButton1->setEnabled(view.postitEnabled);
  }
  if (view.failure) Report(*view.failure);
  if (!view.completed) return;

  StatusBar3->setPanelText(2, Latin1(view.packetFileName));
  for (QToolButton* b : {RunButton1, ExtractButton1, FindButton1, PrintButton1})
    b->setEnabled(true);
  Print1->setEnabled(true);
  LoadViewText();

  shown_.ShownHeaderPos = static_cast<std::int32_t>(headerPos);
  const int row = ListBox2->itemIndex();
  shown_.ShownIndexNo = row >= 0 ? EntryRecordNo(snippets_->item(row).text) : std::string();
  shown_.ShownPacket = currentPacket_;
}

void TForm1::LoadViewText() {
  const std::string path = ViewTempPathOf(homeDir_);
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    prompter_.Message(this, Prompter::Icon::Error, Latin1(FileErrorText(path, ENOENT)));
    return;
  }
  QString text = Latin1(*bytes);
  // The view shows CR LF, and a lone CR or LF, as one line break.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Every line of the file ends with a line break; the view's lines are the
  // text's lines, so the break after the last one would add an empty line
  // to the view (and to what is counted, searched and printed).
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  RichEdit1->setPlainText(text);
}

}  // namespace zup
