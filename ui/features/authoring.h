// The Authoring menu's commands: "&Add to Packet", "&Remove Packet",
// "&Delete Snippet", "&Move Snippet" and "&Edit Header" with the exit handler
// of the five header boxes. The rules are the operations' in ops/authoring/;
// this part asks, shows and refreshes the lists.
#pragma once

namespace zup {

class ReaderWindow;

// Creates the authoring dialogs for the run and sets the authoring slots of
// window.commands().
void InstallAuthoring(ReaderWindow& window);

}  // namespace zup
