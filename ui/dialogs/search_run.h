// A group search run with its progress window: the search works on a worker
// thread while TSearchDlg shows how far it has gone, and a mouse button
// pressed anywhere in the program stops it before the next entry.
#pragma once

#include <atomic>
#include <functional>

#include "core/failure.h"
#include "ops/search/group_search.h"

namespace zup {

class TSearchDlg;

// What the worker reports, heard on the worker's thread before the window
// sees it (for tests, which click from here and wait for the stop).
using SearchHeard = std::function<void(const ProgressReport&, const std::atomic<bool>& stop)>;

// Shows `dialog`, runs the search and hides the dialog again. While it runs
// the hourglass cursor shows, the window keeps painting, and mouse and key
// input to the program is taken by the run: a mouse button stops it (the
// button of the dialog is seen pressed), keys are ignored. The dialog is
// updated at most every 50 ms.
Result<SearchOutcome> RunSearchWindow(TSearchDlg& dialog, const SearchRequest& request,
                                      const SearchHeard& heard = {});

}  // namespace zup
