#include "ui/features/authoring.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <string>

#include "app/bytes.h"
#include "core/failure.h"
#include "core/list_ops.h"
#include "core/text.h"
#include "ops/authoring/authoring_common.h"
#include "ops/authoring/delete_snippet.h"
#include "ops/authoring/edit_header.h"
#include "ops/authoring/move_snippet.h"
#include "ops/authoring/remove_packet.h"
#include "ops/question.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/text_codec.h"
#include "ui/common/work_progress.h"
#include "ui/dialogs/add_code_dlg.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/move_confirm_dlg.h"
#include "ui/main_menus.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/window_commands.h"
#include "ui/window_context.h"

namespace zup {

namespace {

constexpr const char* kPersonal = "PERSONAL";

// The window's answers to an operation's questions: a Yes/No box.
class PrompterQuestions final : public Questions {
 public:
  PrompterQuestions(Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}
  bool Ask(const Question& q) override {
    return prompter_.YesNo(parent_, Latin1(q.text)) == Prompter::Answer::Yes;
  }

 private:
  Prompter& prompter_;
  QWidget* parent_;
};

class Authoring final : public QObject {
 public:
  explicit Authoring(ReaderWindow& w)
      : QObject(w.context().window), w_(w), window_(w.context().window) {
    WindowCommands& commands = w_.commands();
    commands.AddCodeClick = [this] { AddCodeClick(); };
    commands.RemovePacketClick = [this] { RemovePacket1Click(); };
    commands.DeleteSnipClick = [this] { DeleteSnipConfirm(); };
    commands.MoveSnipClick = [this] { MoveSnippet1Click(); };
    commands.EditHeader1Click = [this] { EditHeader1Click(); };
    commands.AddFileClick = [this](const QString& path) {
      AddDlg().SetFileName(path);
      AddCodeClick();
    };

    w_.menus().EditHeader1->setCheckable(true);
    CodeViewPane& code = w_.codePane();
    connect(&code, &CodeViewPane::headerBoxLeft, this, [this] {
      // While the window is taken down its boxes lose the focus too; by then
      // it is no longer a whole ReaderWindow and nothing may be written.
      if (dynamic_cast<ReaderWindow*>(window_.data())) ExitHeader();
    });
    connect(&code, &CodeViewPane::snippetShown, this, &Authoring::SnippetShown);
  }

 private:
  WindowContext& Context() const { return w_.context(); }
  ReadingState& Reading() const { return w_.context().reading; }

  void OpenHelp() {
    HelpWindow* help = Context().window->findChild<HelpWindow*>();
    if (!help) help = new HelpWindow(Context().window);
    help->ShowTopic(QStringLiteral("addcode"));
  }

  // AddCodeClick: the packet chosen on "Select Packet" is proposed.
  void AddCodeClick() {
    PacketListPane& packets = w_.packetPane();
    QString proposed = QString::fromLatin1(kPersonal);
    if (packets.count() > 0) {
      if (packets.chosen() < 0) packets.SetChosen(0);
      const std::string name = authoring::PacketNameOfItem(packets.item(packets.chosen()).text);
      if (!name.empty() && name.size() > 4) proposed = Latin1(name.substr(0, name.size() - 4));
    }
    AddDlg().SetPacketName(proposed);
    Context().prompter.ExecDialog(AddDlg());
  }

  void RemovePacket1Click() {
    PacketListPane& packets = w_.packetPane();
    if (packets.count() == 0) {
      Context().Message(Prompter::Icon::Plain, Latin1(authoring::kSelectPacketFirst));
      return;
    }
    if (packets.chosen() < 0) packets.SetChosen(0);
    const std::string name = authoring::PacketNameOfItem(packets.item(packets.chosen()).text);
    PrompterQuestions answers(Context().prompter, Context().window);
    const Result<authoring::RemoveOutcome> done =
        authoring::RemovePacket(Reading().folder(), name, answers);
    if (!done) {
      Context().Report(done.failure());
      return;
    }
    // A deletion that failed is not reported: the packet is still listed.
    if (done->removed) w_.Init_SelectZUP();
  }

  // The snippet chosen in ListBox2 (the first when none is); -1 when the
  // list is empty.
  int ChosenSnippet() {
    SnippetListPane& list = w_.snippetPane();
    if (list.count() == 0) return -1;
    if (list.chosen() < 0) list.SetChosen(0);
    return list.chosen();
  }

  // The record an item stands for, 0 when it has none. Its text shows the
  // number cut to four columns, which past 9,999 names another snippet.
  static std::uint64_t RecordNumber(const ListItem& item) { return item.record; }

  void DeleteSnipConfirm() {
    const int row = ChosenSnippet();
    if (row < 0) return;
    const QString question = QStringLiteral("Really delete snippet #%1").arg(row + 1);
    if (Context().prompter.YesNo(Context().window, question) != Prompter::Answer::Yes) return;
    BusyCursor busy;
    DeleteSnipClick(row);
  }

  void DeleteSnipClick(int row) {
    const std::uint64_t k = RecordNumber(w_.snippetPane().item(row));
    if (k == 0) {
      Context().Message(Prompter::Icon::Plain, Latin1(authoring::kUnknownError));
      return;
    }
    authoring::DeleteRequest request{Reading().folder(), Reading().currentPacket, k,
                                     Reading().contact};
    request.shownEntry = w_.snippetPane().item(row).entry;
    const Result<authoring::DeleteOutcome> done =
        RunWithProgressFor<Result<authoring::DeleteOutcome>>(
            Context().window, QStringLiteral("Deleting snippet..."),
            [&](const Progress& p) { return authoring::DeleteSnippet(request, p); });
    if (!done) {
      ReportWriteFailure(done.failure());
      return;
    }
    AfterRemoval(done->packetRemoved);
  }

  void MoveSnippet1Click() {
    const int row = ChosenSnippet();
    if (row < 0) return;
    MoveDlg().Prepare(row, PathText(Reading().folder()));
    if (Context().prompter.ExecDialog(MoveDlg()) != QDialog::Accepted) return;
    const std::optional<std::string> typed = FromDisplay(MoveDlg().Destination());
    if (!typed) {
      Context().Message(Prompter::Icon::Plain,
                        QStringLiteral("The packet name holds a character that a packet's file "
                                       "name cannot hold (only the characters of the table in "
                                       "use)."));
      return;
    }
    BusyCursor busy;
    const std::uint64_t k = RecordNumber(w_.snippetPane().item(row));
    authoring::MoveRequest request{Reading().folder(), Reading().currentPacket, k, *typed,
                                   Reading().contact};
    request.shownEntry = w_.snippetPane().item(row).entry;
    const Result<authoring::MoveOutcome> done = RunWithProgressFor<Result<authoring::MoveOutcome>>(
        Context().window, QStringLiteral("Moving snippet..."),
        [&](const Progress& p) { return authoring::MoveSnippet(request, p); });
    if (!done) {
      ReportWriteFailure(done.failure());
      return;
    }
    if (!done->moved) return;
    AfterRemoval(done->packetRemoved);
  }

  // A writer's failure; when the packet is no longer what the window showed
  // (another program changed it), the lists are shown again as it now is
  // and the view is cleared, so that nothing acts on what was seen before.
  void ReportWriteFailure(const Failure& failure) {
    Context().Report(failure);
    if (failure.cause == FailureCause::ChangedElsewhere) AfterRemoval(false);
  }

  // After a deletion (or a move's): the view is cleared and stays unwritable
  // until a snippet is shown again; the lists are read anew.
  void AfterRemoval(bool packetRemoved) {
    w_.codePane().ClearSnippet();
    writable_ = false;
    ApplyEditing();
    if (packetRemoved) {
      Reading().currentPacket.clear();
      w_.snippetPane().Clear();
    } else {
      w_.ReloadSnippetList();
      // The count in the status bar follows the packet that is left.
      w_.snippetPane().ShowSnippetCount(Reading().currentPacket);
    }
    w_.Init_SelectZUP();
  }

  // A snippet is in the view: a packet's own may be edited, a search hit not
  // (its number is the hit's, not an index entry's).
  void SnippetShown() {
    const SnippetListPane& list = w_.snippetPane();
    const int row = list.chosen();
    writable_ = row >= 0 && row < list.count() && list.item(row).packet.empty();
    ApplyEditing();
  }

  // The five boxes take input while editing is ticked and the shown snippet
  // may be written.
  void ApplyEditing() {
    w_.codePane().SetHeaderEditable(w_.menus().EditHeader1->isChecked() && writable_);
  }

  void EditHeader1Click() {
    // The check mark has flipped already (a checkable item).
    CodeViewPane& code = w_.codePane();
    if (!code.hasText()) return;
    ApplyEditing();
    if (code.headerEditable()) code.FocusHeader();
  }

  // ExitHeader: every time the focus leaves one of the five boxes while they
  // are edited, the header texts and the entry's copies are written back.
  void ExitHeader() {
    CodeViewPane& code = w_.codePane();
    if (!code.headerEditable() || !writable_ || writing_) return;
    const TShownSnippet& shown = Reading().shown;
    if (shown.ShownRecord == 0) return;
    // The boxes show the header's bytes through the table in use; what was
    // typed goes back through the same table.
    std::string texts[5];
    int i = 0;
    for (const QString& text : code.HeaderTexts()) {
      const std::optional<std::string> bytes = FromDisplay(text);
      if (!bytes) {
        Context().Message(Prompter::Icon::Plain,
                          QStringLiteral("The header holds a character that a packet cannot "
                                         "store (only the characters of the table in use); "
                                         "nothing was written."));
        return;
      }
      texts[i++] = *bytes;
    }
    authoring::EditRequest request;
    request.folder = Reading().folder();
    request.packet = shown.ShownPacket;
    request.headerPos = shown.ShownHeaderPos;
    request.indexNo = shown.ShownRecord;
    request.shownEntry = shown.ShownEntry;
    request.texts = {texts[0], texts[1], texts[2], texts[3], texts[4]};
    // A message box takes the focus away again; one report is enough.
    writing_ = true;
    const Status done = [&] {
      // Also while it waits for another program's change of the packet.
      const BusyCursor busy;
      return authoring::EditHeader(request);
    }();
    if (!done) ReportWriteFailure(done.failure());
    writing_ = false;
  }

  // The dialogs wait for their first use, off the window's start, and are
  // kept from then on so that each keeps its last input.
  TAddCodeDlg& AddDlg() {
    if (!add_)
      add_ = new TAddCodeDlg(
          Context().prompter, [this](const Failure& f) { w_.context().Report(f); },
          [this] { OpenHelp(); }, [this] { return Reading().folder(); }, w_.context().window);
    return *add_;
  }
  TMoveConfirmDlg& MoveDlg() {
    if (!move_) move_ = new TMoveConfirmDlg(w_.context().window);
    return *move_;
  }

  ReaderWindow& w_;
  QPointer<QWidget> window_;
  TAddCodeDlg* add_ = nullptr;
  TMoveConfirmDlg* move_ = nullptr;
  bool writable_ = false;
  bool writing_ = false;
};

}  // namespace

void InstallAuthoring(ReaderWindow& window) {
  new Authoring(window);
}

}  // namespace zup
