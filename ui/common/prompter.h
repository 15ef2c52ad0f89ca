// Every message box, confirmation, file dialog and modal dialog of the window
// goes through this interface, so that tests can answer them.
#pragma once

#include <QList>
#include <QString>
#include <memory>

class QDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace zup {

struct Failure;

class Prompter {
 public:
  enum class Icon { Warning, Information, Error, Plain, Question };
  enum class Answer { Yes, No };
  enum class Button { Ok, Cancel, Retry, Ignore };

  virtual ~Prompter() = default;

  // A message box with an OK button.
  virtual void Message(QWidget* parent, Icon icon, const QString& text) = 0;
  // A failure's message, with the icon of its kind.
  void Report(QWidget* parent, const Failure& failure);
  // A confirmation with Yes and No buttons.
  virtual Answer YesNo(QWidget* parent, const QString& text) = 0;
  // A message box with the buttons given, in that order; the one clicked
  // (closing the box counts as Cancel when offered, else as the first).
  virtual Button Choose(QWidget* parent, Icon icon, const QString& text,
                        const QList<Button>& buttons) = 0;
  // File dialogs; an empty string when cancelled.
  virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) = 0;
  virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                               const QString& filter) = 0;
  // A folder chooser starting at `folder`; an empty string when cancelled.
  virtual QString ExistingFolder(QWidget* parent, const QString& caption,
                                 const QString& folder) = 0;
  // Runs a modal dialog; its result code (QDialog::Accepted or Rejected).
  virtual int ExecDialog(QDialog& dialog) = 0;
  // The print dialog and the printer setup for `printer`; true when the user
  // accepted, and `printer` then holds the choices (the setup: which printer,
  // its paper and its other properties, used by the next print).
  virtual bool PrintDialog(QWidget* parent, QPrinter& printer) = 0;
  virtual bool PrinterSetup(QWidget* parent, QPrinter& printer) = 0;
};

// The real thing: QMessageBox, QFileDialog, QDialog::exec, QPrintDialog, and
// the printer setup made by MakePrinterSetupDialog.
class WidgetPrompter : public Prompter {
 public:
  void Message(QWidget* parent, Icon icon, const QString& text) override;
  Answer YesNo(QWidget* parent, const QString& text) override;
  Button Choose(QWidget* parent, Icon icon, const QString& text,
                const QList<Button>& buttons) override;
  QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override;
  QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                       const QString& filter) override;
  QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder) override;
  int ExecDialog(QDialog& dialog) override;
  bool PrintDialog(QWidget* parent, QPrinter& printer) override;
  bool PrinterSetup(QWidget* parent, QPrinter& printer) override;
};

// "Print Setup": the choice of the printer and its properties (paper,
// orientation), without printing; its OK button keeps the choices.
std::unique_ptr<QPrintDialog> MakePrinterSetupDialog(QPrinter& printer, QWidget* parent);

}  // namespace zup
