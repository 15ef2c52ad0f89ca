// The commands zup offers, in the order its help lists them.
#pragma once

#include <vector>

#include "cli/command.h"

namespace zup::cli {

const CommandSpec& FolderCommand();
const CommandSpec& TotalsCommand();
const CommandSpec& ListCommand();
const CommandSpec& ShowCommand();
const CommandSpec& PostitCommand();
const CommandSpec& DecodeCommand();
const CommandSpec& CheckCommand();
const CommandSpec& AddCommand();
const CommandSpec& DeleteCommand();
const CommandSpec& MoveCommand();
const CommandSpec& EditCommand();
const CommandSpec& RemoveCommand();
const CommandSpec& BundleCommand();
const CommandSpec& InstallCommand();
const CommandSpec& HtmlCommand();
const CommandSpec& SiteCommand();
const CommandSpec& SearchCommand();
const CommandSpec& ImportCommand();
const CommandSpec& ExportCommand();
const CommandSpec& HelpCommand();

// A command declared above is found and listed only when this table includes it.
const std::vector<const CommandSpec*>& AllCommands();

}  // namespace zup::cli
