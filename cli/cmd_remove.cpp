// zup remove: deletes a packet and its index.
#include <cerrno>

#include "cli/authoring_args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/files.h"
#include "ops/authoring/remove_packet.h"

namespace zup::cli {

namespace {

// Answers the question with --yes, and otherwise prints it and says No.
class RemoveAnswers final : public Questions {
 public:
  explicit RemoveAnswers(bool yes) : yes_(yes) {}
  bool Ask(const Question& q) override {
    if (!yes_) Say(q.text + " (--yes deletes it)");
    return yes_;
  }

 private:
  bool yes_;
};

int RunRemove(Invocation& inv) {
  if (inv.args().size() < 1) return inv.UsageError("a packet is needed.");
  if (inv.args().size() > 1) return inv.UsageError("unexpected argument " + inv.args().last());
  // Resolved once and then split into folder and name for RemovePacket; the whole path is kept for
  // the message about a missing file.
  const std::string path = ResolvePath(PacketArgument(inv, inv.args()[0]), inv.folder());
  RemoveAnswers answers(inv.isSet("yes"));
  const Result<authoring::RemoveOutcome> done =
      authoring::RemovePacket(FolderPart(path), FileNamePart(path), answers);
  if (!done) {
    ReportFailure(done.failure());
    return kExitFailed;
  }
  // Comes before the other checks and adds no message, since a question answered No was already
  // printed by RemoveAnswers.
  if (!done->removed) return kExitFailed;
  // A failure met during the deletion arrives as text inside a successful Result, so it needs its
  // own check besides the one above.
  if (!done->failure.empty()) {
    ReportFailure({MessageKind::Error, done->failure, {}});
    return kExitFailed;
  }
  // One missing file is accepted: a deleted packet without an index still gives status 0. Only
  // when neither was deleted is the packet reported as not found.
  if (!done->packetDeleted && !done->indexDeleted) {
    ReportFailure({MessageKind::Plain, FileErrorText(path, ENOENT), {}});
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

const CommandSpec& RemoveCommand() {
  static const CommandSpec spec{
      "remove",
      "PACKET [--yes]",
      "Delete a packet file and its index.",
      "Without --yes the question is printed and nothing is deleted. A file that\n"
      "is missing is passed over.",
      {
          {{"yes"}, "", "Answer Yes to \"Really delete NAME?\"."},
      },
      &RunRemove};
  return spec;
}

}  // namespace zup::cli
