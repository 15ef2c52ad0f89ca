// The packets that `bundle` and `html` work on: those named on the command
// line, or all of the current folder, in the folder's packet order.
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace zup::cli {

// The packet file names of `folder` with a tick for each named one (all
// ticked when none is named). A name matches without regard to case, with or
// without its extension. Reports on stderr and returns nothing when the
// folder holds no packet or a named one is not there.
std::optional<std::vector<std::pair<std::string, bool>>> ChosenPackets(const std::string& folder,
                                                                       const QStringList& named,
                                                                       const std::string& contact);

}  // namespace zup::cli
