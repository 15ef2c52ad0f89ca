// Keyboard and screen-reader access for the window and its dialogs: the list
// items speak, the controls are named from their captions, hints or buddy
// labels, and Tab follows the reading order (ui/common/keyboard_access.h).
#pragma once

namespace zup {

class ReaderWindow;

// Installed after every other feature, so that it reaches the controls they
// add.
void InstallAccessibility(ReaderWindow& window);

}  // namespace zup
