// File > "Publish as Website...": the folder's packets as a static website
// (ops/site), written on a worker while a progress window follows it.
#pragma once

namespace zup {

class ReaderWindow;

// Adds the item to the File menu, above Print, and creates its dialog.
void InstallPublishSite(ReaderWindow& window);

}  // namespace zup
