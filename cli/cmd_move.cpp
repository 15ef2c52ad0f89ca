// zup move: a snippet to another packet of the current folder.
#include "app/bytes.h"
#include "cli/authoring_args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "ops/authoring/move_snippet.h"

namespace zup::cli {

namespace {

int RunMove(Invocation& inv) {
  if (inv.args().size() < 3)
    return inv.UsageError("a packet, a number and a destination are needed.");
  if (inv.args().size() > 3) return inv.UsageError("unexpected argument " + inv.args().last());
  const std::uint64_t k = SnippetNumber(inv.args()[1]);
  if (k == 0) return inv.UsageError("not a snippet number: " + inv.args()[1]);
  if (!SnippetInPacket(inv, PacketArgument(inv, inv.args()[0]), k)) return kExitFailed;
  authoring::MoveRequest request{inv.folder(), PacketArgument(inv, inv.args()[0]), k,
                                 Bytes(inv.args()[2]), inv.contact()};
  const Result<authoring::MoveOutcome> done = authoring::MoveSnippet(request);
  if (!done) {
    ReportFailure(done.failure());
    return kExitFailed;
  }
  if (!done->moved) return Fail("no destination packet given: nothing moved.");
  return kExitDone;
}

}  // namespace

// The empty braces mean that the command has no options.
const CommandSpec& MoveCommand() {
  static const CommandSpec spec{
      "move",
      "PACKET NUMBER DEST",
      "Move a snippet to packet DEST (a name without extension), created when missing.",
      "The snippet is appended to DEST first and then deleted from PACKET. A DEST\n"
      "with a full stop is refused; an empty one does nothing (exit status 1).",
      {},
      &RunMove};
  return spec;
}

}  // namespace zup::cli
