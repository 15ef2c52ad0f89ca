// A Prompter for tests: records every message and answers every question from
// scripted replies, so no box or dialog ever waits for a person.
#pragma once

#include <QDialog>
#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>

#include "ui/common/prompter.h"

namespace zup::test {

class ScriptedPrompter : public Prompter {
 public:
  struct ShownMessage {
    Icon icon;
    QString text;
  };
  struct ShownChoice {
    Icon icon;
    QString text;
    QList<Button> buttons;
  };
  struct FileQuestion {
    QString caption;
    QString folderOrProposed;
    QString filter;
  };
  // Plays the user's part in a modal dialog: may fill in its controls and
  // returns the dialog's result code.
  using DialogScript = std::function<int(QDialog&)>;
  // Plays the user's part in the print dialog or the printer setup: may set
  // up the printer (a PDF file, say) and returns whether the user accepted.
  using PrinterScript = std::function<bool(QPrinter&)>;

  // Replies, used in order. When a queue runs dry, YesNo answers No, the file
  // dialogs are cancelled and dialogs, the print dialog and the printer
  // setup are rejected.
  void AddYesNo(Answer answer) { yesNo_.push_back(answer); }
  // When the queue runs dry, a box with buttons is answered with its first.
  void AddChoice(Button button) { choices_.push_back(button); }
  void AddFileName(const QString& path) { fileNames_.push_back(path); }
  void AddDialog(DialogScript script) { dialogs_.push_back(std::move(script)); }
  void AddPrintDialog(PrinterScript script) { printDialogs_.push_back(std::move(script)); }
  void AddPrinterSetup(PrinterScript script) { printerSetups_.push_back(std::move(script)); }

  const QList<ShownMessage>& messages() const { return messages_; }
  const QStringList& confirmations() const { return confirmations_; }
  const QList<ShownChoice>& choices() const { return shownChoices_; }
  const QList<FileQuestion>& fileQuestions() const { return fileQuestions_; }
  // The objectNames of the dialogs run, in order.
  const QStringList& dialogsRun() const { return dialogsRun_; }
  int printDialogsRun() const { return printDialogsRun_; }
  int printerSetupsRun() const { return printerSetupsRun_; }

  void Message(QWidget*, Icon icon, const QString& text) override {
    messages_.push_back({icon, text});
  }
  Answer YesNo(QWidget*, const QString& text) override {
    confirmations_.push_back(text);
    return Take(yesNo_, Answer::No);
  }
  Button Choose(QWidget*, Icon icon, const QString& text, const QList<Button>& buttons) override {
    shownChoices_.push_back({icon, text, buttons});
    return Take(choices_, buttons.isEmpty() ? Button::Ok : buttons.first());
  }
  QString OpenFileName(QWidget*, const QString& caption, const QString& folder,
                       const QString& filter) override {
    fileQuestions_.push_back({caption, folder, filter});
    return Take(fileNames_, QString());
  }
  QString SaveFileName(QWidget*, const QString& caption, const QString& proposed,
                       const QString& filter) override {
    fileQuestions_.push_back({caption, proposed, filter});
    return Take(fileNames_, QString());
  }
  // A folder chooser takes its answer from the same queue as the file dialogs.
  QString ExistingFolder(QWidget*, const QString& caption, const QString& folder) override {
    fileQuestions_.push_back({caption, folder, QString()});
    return Take(fileNames_, QString());
  }
  int ExecDialog(QDialog& dialog) override {
    dialogsRun_.push_back(dialog.objectName());
    DialogScript script = Take(dialogs_, DialogScript());
    int result = script ? script(dialog) : QDialog::Rejected;
    dialog.setResult(result);
    return result;
  }
  bool PrintDialog(QWidget*, QPrinter& printer) override {
    ++printDialogsRun_;
    PrinterScript script = Take(printDialogs_, PrinterScript());
    return script && script(printer);
  }
  bool PrinterSetup(QWidget*, QPrinter& printer) override {
    ++printerSetupsRun_;
    PrinterScript script = Take(printerSetups_, PrinterScript());
    return script && script(printer);
  }

 private:
  template <typename T>
  static T Take(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
  }

  std::deque<Answer> yesNo_;
  std::deque<Button> choices_;
  QList<ShownChoice> shownChoices_;
  std::deque<QString> fileNames_;
  std::deque<DialogScript> dialogs_;
  std::deque<PrinterScript> printDialogs_;
  std::deque<PrinterScript> printerSetups_;
  QList<ShownMessage> messages_;
  QStringList confirmations_;
  QList<FileQuestion> fileQuestions_;
  QStringList dialogsRun_;
  int printDialogsRun_ = 0;
  int printerSetupsRun_ = 0;
};

}  // namespace zup::test
