// File > "View BASIC File...": a BASIC source shown in the code view without
// adding it to a packet; a QuickBASIC binary save is shown as the text it
// decodes to.
#pragma once

#include <string>
#include <vector>

namespace zup {

class ReaderWindow;

// Sets the command's slot.
void InstallViewBasicFile(ReaderWindow& window);

// The lines a file shows: a binary save decoded, anything else split into
// its lines. `unreadable` counts the decoder's markers.
std::vector<std::string> BasicFileLines(const std::string& bytes, int& unreadable);

}  // namespace zup
