// Folders in and packets out, beside the design's commands: Authoring >
// "Add &Folder..." (AddFolder1) imports a folder tree through the ordinary
// addition, with the import's choices, a progress window and the report at
// the end; File > "&Export Packet..." (ExportPacket1) writes the shown
// packet's snippets as plain files into a chosen folder. The rules are
// ops/archive/'s.
#pragma once

namespace zup {

class ReaderWindow;

void InstallArchive(ReaderWindow& window);

}  // namespace zup
