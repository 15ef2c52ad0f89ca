// Finding the snippet that PACKET NUMBER or --hits FILE NUMBER names.
#include "cli/snippet_arg.h"

#include "cli/list_source.h"
#include "cli/output.h"
#include "core/messages.h"
#include "core/snippet_list.h"
#include "core/text.h"

namespace zup::cli {

namespace {

// Lets a caller set the status and return nothing in one statement.
std::optional<ViewRequest> Usage(Invocation& inv, int& status, const QString& text) {
  status = inv.UsageError(text);
  return std::nullopt;
}

// NUMBER: a 1-based decimal number; 0 when the text is not one.
std::uint64_t ParseNumber(const QString& text) {
  // toULongLong() alone would also take a sign or surrounding blanks. Empty text passes this loop
  // but fails the conversion, as does a number too large for 64 bits; both give 0.
  for (const QChar c : text)
    if (c < '0' || c > '9') return 0;
  bool ok = false;
  const qulonglong n = text.toULongLong(&ok);
  return ok ? n : 0;
}

}  // namespace

std::optional<ViewRequest> SnippetFromArgs(Invocation& inv, int& status) {
  status = kExitFailed;
  const bool hits = inv.isSet("hits");
  const qsizetype wanted = hits ? 1 : 2;
  if (inv.args().size() < wanted)
    return Usage(inv, status,
                 hits ? "no snippet number given." : "a packet and a number are needed.");
  if (inv.args().size() > wanted)
    return Usage(inv, status, "unexpected argument " + inv.args().last());
  const QString numberText = inv.args().last();
  const std::uint64_t number = ParseNumber(numberText);
  if (number == 0) return Usage(inv, status, "not a snippet number: " + numberText);

  if (!hits && !NotAFolder(inv.args().first(), inv.folder())) return std::nullopt;
  Result<ListSource> src =
      hits ? HitsSource(inv.value("hits"), inv.folder(), inv.contactWhenNeeded())
           : Result<ListSource>(
                 PacketSource(inv.args().first(), inv.folder(), inv.contactWhenNeeded()));
  if (!src) {
    ReportFailure(src.failure());
    return std::nullopt;
  }
  // Entry k is record k of the file, read alone.
  const Result<RecordLookup> found = FindListRecord(src->source, number, src->context);
  if (!found) {
    ReportFailure(found.failure());
    return std::nullopt;
  }
  if (!found->record) {
    Say("There is no snippet " + std::to_string(number) + "; the list holds " +
        std::to_string(found->count) + ".");
    return std::nullopt;
  }
  const NumberConversion pos = ConvertNumberField(found->record->headerPos);
  if (!pos.ok) {
    ReportFailure(
        {MessageKind::Warning, msg::CorruptIndex(inv.contact(), pos.failPosition),
         "record " + std::to_string(number) + ": HeaderPos \"" + found->record->headerPos + "\""});
    return std::nullopt;
  }

  ViewRequest request;
  const std::string& hitPacket = found->record->packetName;
  request.packet = hitPacket.empty() ? src->source : hitPacket;
  request.headerPos = pos.value - 1;
  request.currentFolder = inv.folder();
  request.contact = inv.contactWhenNeeded();

  status = kExitDone;
  return request;
}

}  // namespace zup::cli
