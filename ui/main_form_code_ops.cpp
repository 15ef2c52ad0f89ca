// TForm1's operations on the code view: find text, the caret position,
// copy, select all, printer setup, printing, and running the snippet in an
// external interpreter.
#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "core/text_find.h"
#include "ops/run_command.h"
#include "app/bytes.h"
#include "ui/current_folder.h"
#include "ui/find_text_dialog.h"
#include "ui/main_form.h"
#include "ui/print_view.h"
#include "ui/prompter.h"
#include "ui/run_app_dlg.h"
#include "ui/status_bar.h"
#include "ui/tab_control.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace zup {

namespace {

// Upper limit, in characters, on what SelectAllCLick selects; text past it stays unselected.
constexpr int kSelectAllLength = 500000;
// Limits the whole title, prefix included. The prefix in PrintClick takes 23 characters, so at
// most 12 of the extract name remain.
constexpr int kPrintTitleLength = 35;

}  // namespace

void TForm1::FindExecute() {
  FindDialog1->Execute();
}

// Copies the document into one string per block, so that a line index in the match is also a block
// number. No search state is kept between calls: the selection left by one hit is where the next
// call takes its starting line from.
void TForm1::FindTextClick() {
  const QTextDocument* document = RichEdit1->document();
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(document->blockCount()));
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
    lines.push_back(Bytes(b.text()));

  const std::string typed = Bytes(FindDialog1->FindText());
  FindTextRequest request;
  request.typed = typed;
  // Zero-based, and taken from the start of the selection rather than its moving end.
  request.caretLine = static_cast<std::size_t>(
      document->findBlock(RichEdit1->textCursor().selectionStart()).blockNumber());
  request.down = FindDialog1->SearchDown();
  request.matchCase = FindDialog1->MatchCase();
  request.wholeWord = FindDialog1->WholeWord();
  const Result<TextMatch> match = FindText(lines, request);
  if (!match) {
    // Leaves before the cursor is touched, so a failed search keeps the old selection.
    Report(match.failure());
    return;
  }
  RichEdit1->setFocus();
  // The column counts from 1, hence the minus one. A match at column 5 of a block that begins at
  // position 120 starts at 124; with length 3 the selection runs from 124 to 127. This needs Bytes
  // to yield one byte per character of the block, or the column would drift.
  const int start = document->findBlockByNumber(static_cast<int>(match->line)).position() +
                    static_cast<int>(match->column) - 1;
  QTextCursor cursor(RichEdit1->document());
  cursor.setPosition(start);
  cursor.setPosition(start + static_cast<int>(match->length), QTextCursor::KeepAnchor);
  RichEdit1->setTextCursor(cursor);
}

void TForm1::FindNextClick() {
  FindTextClick();
}

void TForm1::MenuFindClick() {
  switch (TabControl1->currentIndex()) {
    case kSelectPacket:
      GroupSearchClick();
      break;
    case kSelectSnippet:
      FindSnipClick();
      break;
    default:
      FindExecute();
      break;
  }
}

// Both numbers are shown from 1: position 124 in block 7, which begins at 120, reads "8: 5". With
// a selection, its start is shown.
void TForm1::ShowCaretPosition() {
  const QTextCursor cursor = RichEdit1->textCursor();
  const int start = cursor.selectionStart();
  const QTextBlock line = RichEdit1->document()->findBlock(start);
  StatusBar3->setPanelText(
      0, QStringLiteral("%1: %2").arg(line.blockNumber() + 1).arg(start - line.position() + 1));
}

void TForm1::RichMouseMove() {
  ShowCaretPosition();
}
// Runs before the key acts, so it shows where the caret was.
void TForm1::RichKeyDown() {
  ShowCaretPosition();
}
// By now the key has acted, so this replaces the older position shown by RichKeyDown.
void TForm1::RichKeyUp() {
  ShowCaretPosition();
}

void TForm1::CopySelection() {
  const QTextCursor cursor = RichEdit1->textCursor();
  if (!cursor.hasSelection()) return;
  RichEdit1->copy();
}

void TForm1::SelectAllCLick() {
  QTextCursor cursor(RichEdit1->document());
  // The last position of a document lies before its closing paragraph mark.
  const int end = std::min(kSelectAllLength, RichEdit1->document()->characterCount() - 1);
  // Anchor first, then the end with KeepAnchor. For "abc" characterCount is 4 and the end is 3; an
  // empty document gives 0 and an empty selection.
  cursor.setPosition(0);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  RichEdit1->setTextCursor(cursor);
}

// Created on first use and then kept, so page setup and printing work on the same printer object
// and choices made in one carry over to the other.
QPrinter& TForm1::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TForm1::PrintSetupClick() {
  prompter_.PageSetup(this, Printer());
}

void TForm1::PrintClick() {
  if (RichEdit1->document()->isEmpty()) {
    prompter_.Message(this, Prompter::Icon::Plain, QStringLiteral("Nothing to print."));
    return;
  }
  QPrinter& printer = Printer();
  if (!prompter_.PrintDialog(this, printer)) return;
  const QString title =
      (QStringLiteral("From the ZUP Archives: ") + Latin1(shown_.ShownExtractName))
          .left(kPrintTitleLength);
  if (!PrintPlainText(RichEdit1->toPlainText(), RichEdit1->font(), printer, title)) {
    prompter_.Message(this, Prompter::Icon::Error,
                      QStringLiteral("The printer could not be started."));
  }
}

void TForm1::RunSnipClick() {
  if (prompter_.ExecDialog(*RunAppDlg) != QDialog::Accepted) return;
  RunRequest request;
  request.interpreter = PathBytes(RunAppDlg->Interpreter());
  request.params = PathBytes(RunAppDlg->Params());
  request.loadOnly = RunAppDlg->LoadOnly();
  request.homeDir = homeDir_;
  const Result<std::optional<RunCommand>> prepared = PrepareRun(request, CurrentFolder());
  if (!prepared) {
    Report(prepared.failure());
    return;
  }
  // The result has two layers: a failure was reported above, while success may still hold an empty
  // optional.
  if (!prepared.value()) return;  // no interpreter named: nothing to say
  const CommandWords& words = prepared.value()->words;

  // Started directly, never through a shell: the words are the program and
  // its arguments.
  QProcess process;
  process.setProgram(PathText(words.program));
  QStringList arguments;
  for (const std::string& a : words.arguments) arguments << PathText(a);
  process.setArguments(arguments);
#ifdef Q_OS_WIN
  const bool maximized = RunAppDlg->RunMaximize();
  // Windows ignores wShowWindow unless the flag is set. Without "Run Maximize" the window is asked
  // to open minimized, not at normal size. The lambda holds its own copy of the choice.
  process.setCreateProcessArgumentsModifier([maximized](QProcess::CreateProcessArguments* args) {
    args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
    args->startupInfo->wShowWindow =
        static_cast<WORD>(maximized ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED);
  });
#else
  // "Run Maximize" has no portable counterpart here: how a new program's
  // first window opens is up to the program and the window manager.
#endif
  // Whether the interpreter starts is not examined.
  (void)process.startDetached();
  // Handles pending events before returning, so other slots of the form may run inside this call;
  // keep it after all use of the request and the dialog.
  QCoreApplication::processEvents();
}

}  // namespace zup
