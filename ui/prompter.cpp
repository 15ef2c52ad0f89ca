#include "ui/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace zup {

void WidgetPrompter::Message(QWidget* parent, Icon icon, const QString& text) {
  QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
  QString title = QApplication::applicationName();
  switch (icon) {
    case Icon::Warning:
      boxIcon = QMessageBox::Warning;
      title = QStringLiteral("Warning");
      break;
    case Icon::Information:
      boxIcon = QMessageBox::Information;
      title = QStringLiteral("Information");
      break;
    case Icon::Error:
      boxIcon = QMessageBox::Critical;
      title = QStringLiteral("Error");
      break;
    case Icon::Plain:
      break;
  }
  QMessageBox box(boxIcon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

Prompter::Answer WidgetPrompter::YesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  // Any result other than Yes counts as No, so closing the box declines.
  return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString WidgetPrompter::OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString WidgetPrompter::SaveFileName(QWidget* parent, const QString& caption,
                                     const QString& proposed, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

int WidgetPrompter::ExecDialog(QDialog& dialog) {
  return dialog.exec();
}

bool WidgetPrompter::PrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool WidgetPrompter::PageSetup(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zup
