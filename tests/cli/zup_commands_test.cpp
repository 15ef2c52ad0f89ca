// The command table: every command is found by its own name, and only by
// a name that is a command's.
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli/help.h"

namespace {

using zup::cli::AllCommands;
using zup::cli::CommandSpec;
using zup::cli::FindCommand;

TEST(ZupCommands, EachIsFoundByItsNameAndNothingElseIs) {
  ASSERT_EQ(AllCommands().size(), 20u);
  for (const CommandSpec* c : AllCommands())
    EXPECT_EQ(FindCommand(c->name), c) << c->name.toStdString();
  for (const char* name : {"", "lst", "List", "shows", "-h", "--help"})
    EXPECT_EQ(FindCommand(QString::fromLatin1(name)), nullptr) << name;
}

}  // namespace
