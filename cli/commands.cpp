#include "cli/commands.h"

#include "cli/help.h"

namespace zup::cli {

namespace {

// Each command by its name, in the order the help lists them: finding the
// command of a run makes only its own spec, not all twenty.
struct Named {
  const char* name;
  const CommandSpec& (*spec)();
};
constexpr Named kCommands[] = {
    {"folder", &FolderCommand}, {"totals", &TotalsCommand}, {"list", &ListCommand},
    {"show", &ShowCommand},     {"search", &SearchCommand}, {"postit", &PostitCommand},
    {"decode", &DecodeCommand}, {"check", &CheckCommand},   {"add", &AddCommand},
    {"delete", &DeleteCommand}, {"move", &MoveCommand},     {"edit", &EditCommand},
    {"remove", &RemoveCommand}, {"bundle", &BundleCommand}, {"install", &InstallCommand},
    {"html", &HtmlCommand},     {"site", &SiteCommand},     {"import", &ImportCommand},
    {"export", &ExportCommand}, {"help", &HelpCommand},
};

}  // namespace

const std::vector<const CommandSpec*>& AllCommands() {
  static const std::vector<const CommandSpec*> all = [] {
    std::vector<const CommandSpec*> v;
    for (const Named& c : kCommands) v.push_back(&c.spec());
    return v;
  }();
  return all;
}

const CommandSpec* FindCommand(const QString& name) {
  for (const Named& c : kCommands)
    if (name == QLatin1String(c.name)) return &c.spec();
  return nullptr;
}

}  // namespace zup::cli
