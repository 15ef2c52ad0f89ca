// The help texts of zup and of each command.
#pragma once

#include <string>

#include "cli/command.h"

namespace zup::cli {

std::string GeneralHelp();
std::string CommandHelp(const CommandSpec& spec);

// The options every command accepts besides its own.
const std::vector<OptionSpec>& CommonOptions();

}  // namespace zup::cli
