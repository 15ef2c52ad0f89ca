// Drag and drop between the window and the desktop: what a drop onto the
// window is, and the file a snippet dragged out of the snippet list becomes.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/snippet_view.h"

class QMimeData;

namespace zup {

enum class DropKind {
  None,    // refused: the cursor says so, no message
  Source,  // a .bas or .txt file: added to a packet
  Packet,  // a .zup file: opened
  Bundle,  // a .cde file: installed
  Folder,  // made the current folder
};

struct DropTarget {
  DropKind kind = DropKind::None;
  QString path;  // the local file or folder
};

// What a drop carries: one local file or folder of a kind the window takes,
// else None (several files, a web address, a file of another kind, a file
// that is gone).
DropTarget ClassifyDrop(const QMimeData* mime);

// The file name a snippet is saved under when dragged out: its extract name
// without its padding blanks. The name comes from the packet, so it is made
// a plain name in the folder: path separators, drive colons and control
// bytes become "_", and a name left empty, "." or ".." becomes "SNIPPET.BAS".
std::string DragFileName(std::string_view extractName);

// Writes the view text of the snippet `request` names (the comment block and
// its lines, CR LF line ends, as extraction saves it) into `folder` under its
// DragFileName; the file's full path, or the failure that stopped it.
Result<QString> WriteDragFile(const ViewRequest& request, const QString& folder);

}  // namespace zup
