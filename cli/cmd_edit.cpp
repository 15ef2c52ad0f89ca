// zup edit: rewrites a snippet's header texts.
#include "app/bytes.h"
#include "cli/authoring_args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/records.h"
#include "ops/authoring/edit_header.h"

namespace zup::cli {

namespace {

int RunEdit(Invocation& inv) {
  if (inv.args().size() < 2) return inv.UsageError("a packet and a number are needed.");
  if (inv.args().size() > 2) return inv.UsageError("unexpected argument " + inv.args().last());
  const std::uint64_t k = SnippetNumber(inv.args()[1]);
  if (k == 0) return inv.UsageError("not a snippet number: " + inv.args()[1]);
  const std::string packet = PacketArgument(inv, inv.args()[0]);

  // Read first for its messages; the edit reads the header again under the
  // lock, keeping the fields not given as they are then.
  const Result<authoring::StoredHeader> stored =
      authoring::ReadStoredHeader(inv.folder(), packet, k, inv.contact());
  if (!stored) {
    ReportFailure(stored.failure());
    return kExitFailed;
  }
  if (stored->lineCount == kLineCountPlaceholder) {
    ReportFailure(authoring::UnfinishedHeader(k, packet));
    return kExitFailed;
  }
  authoring::EditRequest request{inv.folder(), packet, std::nullopt, k, {}};
  request.only.emplace();
  const std::pair<const char*, std::optional<std::string>*> fields[] = {
      {"author", &request.only->author},
      {"subject", &request.only->subject},
      {"origin", &request.only->origin},
      {"date", &request.only->date},
      {"code", &request.only->codeOf}};
  for (const auto& [option, text] : fields)
    if (inv.isSet(option)) *text = Bytes(inv.value(option));
  const Status done = authoring::EditHeader(request);
  if (!done) {
    ReportFailure(done.failure());
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

// The spec is built on the first call and lives until the program ends, so the reference stays
// valid. Its option names must match those in RunEdit's table.
const CommandSpec& EditCommand() {
  static const CommandSpec spec{
      "edit",
      "PACKET NUMBER [--author TEXT] [--subject TEXT] [--origin TEXT] [--date TEXT] "
      "[--code TEXT]",
      "Rewrite a snippet's header texts; a field not given keeps its stored text.",
      "The header's author, subject, origin, date and dialects are rewritten, and\n"
      "the index entry's subject and author with them; texts are cut to their\n"
      "fields. A snippet whose header was never finished is refused.",
      {
          {{"author"}, "TEXT", "Author's name."},
          {{"subject"}, "TEXT", "Subject or title."},
          {{"origin"}, "TEXT", "Where the snippet came from."},
          {{"date"}, "TEXT", "The date text."},
          {{"code"}, "TEXT", "The dialects it is written in."},
      },
      &RunEdit};
  return spec;
}

}  // namespace zup::cli
