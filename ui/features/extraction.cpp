#include "ui/features/extraction.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <memory>

#include "app/bytes.h"
#include "core/text.h"
#include "ops/extract/postit.h"
#include "ops/extract/postit_extract.h"
#include "ui/common/prompter.h"
#include "ui/common/text_codec.h"
#include "ui/common/view_text.h"
#include "ui/dialogs/save_code_dialog.h"
#include "ui/panes/code_view_pane.h"
#include "ui/reader_window.h"
#include "ui/window_commands.h"
#include "ui/window_context.h"

namespace zup {

namespace {

void ReportWriteFailure(QWidget* parent, Prompter& prompter, const QString& path,
                        const QString& why) {
  prompter.Message(parent, Prompter::Icon::Error,
                   QStringLiteral("Cannot write file \"%1\". %2.").arg(path, why));
}

// The answers to an empty view, each box shown only after the answer named.
void NothingToSave(QWidget* parent, Prompter& prompter) {
  using B = Prompter::Button;
  using I = Prompter::Icon;
  if (prompter.Choose(parent, I::Information,
                      QStringLiteral("Are you nuts?  There's nothing to save."),
                      {B::Ok, B::Retry}) != B::Retry)
    return;
  if (prompter.Choose(parent, I::Question,
                      QStringLiteral("I already told you there's nothing to save!!!"),
                      {B::Ok, B::Ignore}) != B::Ignore)
    return;
  if (prompter.Choose(parent, I::Information, QStringLiteral("How dare you ignore me!"),
                      {B::Ok, B::Cancel, B::Retry}) != B::Retry)
    return;
  prompter.Choose(parent, I::Information, QStringLiteral("You asked for it!!!"), {B::Ok});
}

}  // namespace

void InstallExtraction(ReaderWindow& window) {
  // The save dialog waits for the first extraction, off the window's start,
  // and is kept from then on so that it keeps its last folder and name.
  auto saved = std::make_shared<QPointer<QFileDialog>>();
  auto save = [&window, saved]() -> QFileDialog& {
    if (!*saved) *saved = MakeSaveCode1(window.context().window);
    return **saved;
  };
  window.commands().ExtractClick = [&window, save] {
    WindowContext& c = window.context();
    ExtractCode(c.window, c.prompter, save(), window.codePane().viewText().lines(),
                c.reading.shown.ShownExtractName);
  };
  window.commands().PostitClick = [&window, save] {
    WindowContext& c = window.context();
    ExtractPostitCode(c.window, c.prompter, save(), window.codePane().viewText().lines());
  };
}

std::vector<std::string> ViewLineBytes(const QPlainTextEdit& view) {
  std::vector<std::string> lines;
  for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) {
    const QString text = b.text();
    const std::optional<std::string> bytes = FromDisplay(text);
    lines.push_back(bytes ? *bytes : Bytes(text));
  }
  return lines;
}

void ExtractCode(QWidget* parent, Prompter& prompter, QFileDialog& saveCode1,
                 const QPlainTextEdit& view, const std::string& shownExtractName) {
  ExtractCode(parent, prompter, saveCode1, ViewLineBytes(view), shownExtractName);
}

void ExtractCode(QWidget* parent, Prompter& prompter, QFileDialog& saveCode1,
                 const std::vector<std::string>& lines, const std::string& shownExtractName) {
  if (lines.size() < 2) {
    NothingToSave(parent, prompter);
    return;
  }
  // The stored name's padding blanks are not part of a file name.
  const QString proposed = PathText(std::string(TrimTrailingBlanks(shownExtractName)));
  const QString path =
      RunSaveCode1(prompter, saveCode1, proposed,
                   {QStringLiteral("BASIC Code (*.bas)"), QStringLiteral("Text files (*.txt)")});
  if (path.isEmpty()) return;
  const QString why = SaveFileBytes(path, ExtractedSource(lines));
  if (!why.isEmpty()) ReportWriteFailure(parent, prompter, path, why);
}

void ExtractPostitCode(QWidget* parent, Prompter& prompter, QFileDialog& saveCode1,
                       const QPlainTextEdit& view) {
  ExtractPostitCode(parent, prompter, saveCode1, ViewLineBytes(view));
}

void ExtractPostitCode(QWidget* parent, Prompter& prompter, QFileDialog& saveCode1,
                       const std::vector<std::string>& lines) {
  const QString path = RunSaveCode1(prompter, saveCode1, PathText(ProposePostitName(lines)),
                                    {QStringLiteral("ZIP Archives (*.zip)")});
  if (path.isEmpty()) return;
  const QString why = SaveFileBytes(path, DecodePostit(lines));
  if (!why.isEmpty()) ReportWriteFailure(parent, prompter, path, why);
}

}  // namespace zup
