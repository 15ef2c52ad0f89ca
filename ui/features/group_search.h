// Group search from the window (SearchButton1, and Edit > "&Find..." while
// the packet list is shown): the query dialog, the run with its progress
// window, and the hits shown as the snippet list of "searched".
#pragma once

namespace zup {

class ReaderWindow;
class TGroupSearchDlg;
class TSearchDlg;

// Creates the two windows once, so that the dialog keeps its input, and
// sets the command's slot.
void InstallGroupSearch(ReaderWindow& window);

// One search: the dialog, then on "Search" the run and its result.
void GroupSearchClick(ReaderWindow& window, TGroupSearchDlg& dialog, TSearchDlg& progress);

}  // namespace zup
