#include "cli/commands.h"

namespace zup::cli {

const std::vector<const CommandSpec*>& AllCommands() {
  static const std::vector<const CommandSpec*> all{
      &FolderCommand(), &TotalsCommand(), &ListCommand(),   &ShowCommand(),   &SearchCommand(),
      &PostitCommand(), &DecodeCommand(), &CheckCommand(),  &AddCommand(),    &DeleteCommand(),
      &MoveCommand(),   &EditCommand(),   &RemoveCommand(), &BundleCommand(), &InstallCommand(),
      &HtmlCommand(),   &SiteCommand(),   &ImportCommand(), &ExportCommand(), &HelpCommand()};
  return all;
}

}  // namespace zup::cli
