// The help texts of zup and of each command.
#pragma once

#include <string>

#include "cli/command.h"

namespace zup::cli {

std::string GeneralHelp();
std::string CommandHelp(const CommandSpec& spec);

// The command of that name, or nullptr; makes no other command's spec.
const CommandSpec* FindCommand(const QString& name);
// An unknown command: the message with the nearest name; kExitUsage.
int UnknownCommand(const QString& name);

// The options every command accepts besides its own.
const std::vector<OptionSpec>& CommonOptions();

}  // namespace zup::cli
