// SaveCode1: the main window's save dialog, shared by extracting a snippet
// and saving a Postit! file. Its fixed settings: the default suffix "bas",
// the overwrite question, and a folder that must exist; each use sets the
// filters and the proposed name.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

class QFileDialog;
class QWidget;

namespace zup {

class Prompter;

QFileDialog* MakeSaveCode1(QWidget* parent);

// Runs the dialog through the prompter with `proposed` as the file name and
// `filters`, starting in the current folder, and makes the current folder
// current again afterwards (the packets are opened by bare names from it).
// The chosen path, or an empty string when cancelled.
QString RunSaveCode1(Prompter& prompter, QFileDialog& dialog, const QString& proposed,
                     const QStringList& filters);

// Writes `bytes` to `path` through a QSaveFile, so that a failed write
// leaves an existing file whole. The reason on failure, else empty.
QString SaveFileBytes(const QString& path, std::string_view bytes);

}  // namespace zup
