// The pictures and help pages are compiled into the zup_ui library. A static
// library's resources register only once something names them, so everything
// that reads ":/pictures/..." or ":/help/..." calls this first.
#pragma once

namespace zup {

// Registers the program's resources; later calls do nothing.
void InitResources();

}  // namespace zup
