#include "ui/common/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include "app/bytes.h"
#include "core/failure.h"

namespace zup {

void Prompter::Report(QWidget* parent, const Failure& failure) {
  Icon icon = Icon::Warning;
  switch (failure.kind) {
    case MessageKind::Warning:
      break;
    case MessageKind::Plain:
      icon = Icon::Plain;
      break;
    case MessageKind::Error:
      icon = Icon::Error;
      break;
  }
  Message(parent, icon, Latin1(failure.message));
}

namespace {

struct BoxLook {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
};

BoxLook LookOf(Prompter::Icon icon) {
  BoxLook look{QMessageBox::NoIcon, QApplication::applicationName()};
  switch (icon) {
    case Prompter::Icon::Warning:
      look = {QMessageBox::Warning, QStringLiteral("Warning")};
      break;
    case Prompter::Icon::Information:
      look = {QMessageBox::Information, QStringLiteral("Information")};
      break;
    case Prompter::Icon::Error:
      look = {QMessageBox::Critical, QStringLiteral("Error")};
      break;
    case Prompter::Icon::Question:
      look = {QMessageBox::Question, QStringLiteral("Confirm")};
      break;
    case Prompter::Icon::Plain:
      break;
  }
  return look;
}

QMessageBox::StandardButton StandardOf(Prompter::Button b) {
  switch (b) {
    case Prompter::Button::Ok:
      return QMessageBox::Ok;
    case Prompter::Button::Cancel:
      return QMessageBox::Cancel;
    case Prompter::Button::Retry:
      return QMessageBox::Retry;
    case Prompter::Button::Ignore:
      return QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

}  // namespace

Prompter::Button WidgetPrompter::Choose(QWidget* parent, Icon icon, const QString& text,
                                        const QList<Button>& buttons) {
  const BoxLook look = LookOf(icon);
  QMessageBox box(look.icon, look.title, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  for (Button b : buttons) box.addButton(StandardOf(b));
  const int clicked = box.exec();
  for (Button b : buttons)
    if (clicked == StandardOf(b)) return b;
  return buttons.contains(Button::Cancel) || buttons.isEmpty() ? Button::Cancel : buttons.first();
}

void WidgetPrompter::Message(QWidget* parent, Icon icon, const QString& text) {
  const BoxLook look = LookOf(icon);
  QMessageBox box(look.icon, look.title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

Prompter::Answer WidgetPrompter::YesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString WidgetPrompter::OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter) {
  // Every open-file chooser of the window is OpenDialog1, found by that name.
  QFileDialog dialog(parent, caption, folder, filter);
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString WidgetPrompter::SaveFileName(QWidget* parent, const QString& caption,
                                     const QString& proposed, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString WidgetPrompter::ExistingFolder(QWidget* parent, const QString& caption,
                                       const QString& folder) {
  return QFileDialog::getExistingDirectory(parent, caption, folder);
}

int WidgetPrompter::ExecDialog(QDialog& dialog) {
  return dialog.exec();
}

bool WidgetPrompter::PrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool WidgetPrompter::PrinterSetup(QWidget* parent, QPrinter& printer) {
  return MakePrinterSetupDialog(printer, parent)->exec() == QDialog::Accepted;
}

std::unique_ptr<QPrintDialog> MakePrinterSetupDialog(QPrinter& printer, QWidget* parent) {
  auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
  dialog->setObjectName(QStringLiteral("PrinterSetupDialog1"));
  dialog->setWindowTitle(QStringLiteral("Print Setup"));
  // Which printer and how, not what to print: no range, copies or file.
  dialog->setOptions(QAbstractPrintDialog::PrintShowPageSize);
  if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  }
  return dialog;
}

}  // namespace zup
