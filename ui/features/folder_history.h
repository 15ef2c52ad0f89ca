// File > "Open F&older..." and "Recent Fol&ders": a folder chooser for the
// folder to list, and the last eight folders the packet list showed, kept
// in the settings between runs.
#pragma once

#include <QString>
#include <QStringList>

namespace zup {

class ReaderWindow;

inline constexpr int kRecentFolderCount = 8;
// The settings key of the list, most recent first.
inline constexpr const char* kRecentFoldersKey = "RecentFolders";

// `recent` with `folder` moved (or added) to the front, at most
// kRecentFolderCount long.
QStringList WithRecentFolder(QStringList recent, const QString& folder);

void InstallFolderHistory(ReaderWindow& window);

}  // namespace zup
