#include "ui/dialogs/save_code_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

#include "ui/common/prompter.h"

namespace zup {

// The parent, when given, owns the dialog and deletes it; with a null parent that falls to the
// caller.
QFileDialog* MakeSaveCode1(QWidget* parent) {
  auto* d = new QFileDialog(parent);
  d->setObjectName(QStringLiteral("SaveCode1"));
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  d->setDefaultSuffix(QStringLiteral("bas"));
  // The same dialog on every platform, found by its name in tests.
  d->setOption(QFileDialog::DontUseNativeDialog, true);
  d->setOption(QFileDialog::DontConfirmOverwrite, false);
  d->setOption(QFileDialog::ReadOnly, false);
  return d;
}

QString RunSaveCode1(Prompter& prompter, QFileDialog& dialog, const QString& proposed,
                     const QStringList& filters) {
  std::error_code ec;
  const std::filesystem::path remembered = std::filesystem::current_path(ec);
  dialog.setNameFilters(filters);
  dialog.setDirectory(QDir::currentPath());
  dialog.selectFile(proposed);
  const bool accepted = prompter.ExecDialog(dialog) == QDialog::Accepted;
  const QStringList chosen = dialog.selectedFiles();
  // Runs after a cancel too. It is skipped when the folder could not be read at the start, and the
  // error code keeps a failure here from throwing.
  if (!ec) std::filesystem::current_path(remembered, ec);
  if (!accepted || chosen.isEmpty()) return QString();
  return chosen.first();
}

QString SaveFileBytes(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    const QString why = file.errorString();
    file.cancelWriting();
    return why;
  }
  // The target file is replaced only at this point, so success cannot be reported earlier.
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace zup
