// zup delete: removes a snippet from its packet; the last one removes the
// packet.
#include "cli/authoring_args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "ops/authoring/delete_snippet.h"

namespace zup::cli {

namespace {

int RunDelete(Invocation& inv) {
  if (inv.args().size() < 2) return inv.UsageError("a packet and a number are needed.");
  if (inv.args().size() > 2) return inv.UsageError("unexpected argument " + inv.args().last());
  const std::uint64_t k = SnippetNumber(inv.args()[1]);
  if (k == 0) return inv.UsageError("not a snippet number: " + inv.args()[1]);
  if (!SnippetInPacket(inv, PacketArgument(inv, inv.args()[0]), k)) return kExitFailed;
  authoring::DeleteRequest request{inv.folder(), PacketArgument(inv, inv.args()[0]), k,
                                   inv.contact()};
  const Result<authoring::DeleteOutcome> done = authoring::DeleteSnippet(request);
  if (!done) {
    ReportFailure(done.failure());
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

// The static specification holds the address of RunDelete, which is how the command is reached
// from outside its unnamed namespace.
const CommandSpec& DeleteCommand() {
  static const CommandSpec spec{
      "delete",
      "PACKET NUMBER",
      "Remove a snippet from its packet (the last snippet removes the packet).",
      "The later snippets move down in the packet file and their index entries\n"
      "follow them. The packet and its index are replaced together: they are\n"
      "either as before or as after, whatever happens.",
      {},
      &RunDelete};
  return spec;
}

}  // namespace zup::cli
