// The features that carry out the window's commands. Each adds one line
// here: its Install function (declared in its own header under ui/features/, its
// dialogs in ui/dialogs/) sets its slots of window.commands()
// (ui/window_commands.h); the dialogs it keeps for the run it creates at
// their command's first use, off the window's first paint.
#include "ui/features/accessibility.h"
#include "ui/features/archive.h"
#include "ui/features/authoring.h"
#include "ui/features/display_options.h"
#include "ui/features/distribution.h"
#include "ui/features/drop_handler.h"
#include "ui/features/extraction.h"
#include "ui/features/folder_history.h"
#include "ui/features/follow_changes.h"
#include "ui/features/group_search.h"
#include "ui/features/publish_site.h"
#include "ui/features/view_basic.h"
#include "ui/reader_window.h"

namespace zup {

void InstallFeatures(ReaderWindow& window) {
  InstallGroupSearch(window);
  InstallExtraction(window);
  InstallViewBasicFile(window);
  InstallDistribution(window);
  InstallPublishSite(window);
  InstallAuthoring(window);
  InstallArchive(window);
  InstallDisplayOptions(window);
  InstallDropHandler(window);
  InstallFollowChanges(window);
  InstallFolderHistory(window);
  // Last, so that it reaches every control the features above add.
  InstallAccessibility(window);
}

}  // namespace zup
