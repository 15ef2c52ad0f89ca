// zup show: the code-view text of one snippet, on stdout or into a file.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_source.h"
#include "cli/output.h"
#include "core/files.h"
#include "core/list_ops.h"
#include "core/messages.h"
#include "core/snippet_view.h"

namespace zup::cli {

namespace {

// NUMBER: a 1-based decimal number; 0 when the text is not one.
std::uint64_t ParseNumber(const QString& text) {
  for (const QChar c : text)
    if (c < '0' || c > '9') return 0;
  bool ok = false;
  const qulonglong n = text.toULongLong(&ok);
  return ok ? n : 0;
}

int RunShow(Invocation& inv) {
  const bool hits = inv.isSet("hits");
  const qsizetype wanted = hits ? 1 : 2;
  if (inv.args().size() < wanted)
    return inv.UsageError(hits ? "no snippet number given." : "a packet and a number are needed.");
  if (inv.args().size() > wanted) return inv.UsageError("unexpected argument " + inv.args().last());
  const QString numberText = inv.args().last();
  const std::uint64_t number = ParseNumber(numberText);
  if (number == 0) return inv.UsageError("not a snippet number: " + numberText);

  Result<ListSource> src =
      hits ? HitsSource(inv.value("hits"), inv.folder(), inv.contact())
           : Result<ListSource>(PacketSource(inv.args().first(), inv.folder(), inv.contact()));
  if (!src) {
    ReportFailure(src.failure());
    return kExitFailed;
  }
  // Every record in index order, without reading headers: entry k is record k.
  LoadOptions options;
  options.extras = false;
  options.recase = false;
  options.showAll = true;
  const LoadResult loaded = LoadSnippetList(src->source, options, src->context);
  if (loaded.failure) {
    ReportFailure(*loaded.failure);
    return kExitFailed;
  }
  if (number > loaded.items.size()) {
    WriteErr("There is no snippet " + std::to_string(number) + "; the list holds " +
             std::to_string(loaded.items.size()) + ".\n");
    return kExitFailed;
  }
  const std::string& entry = loaded.items[number - 1].text;
  const NumberConversion pos = EntryHeaderPos(entry);
  if (!pos.ok) {
    ReportFailure({MessageKind::Warning, msg::CorruptIndex(inv.contact(), pos.failPosition), {}});
    return kExitFailed;
  }

  ViewRequest request;
  const std::string hitPacket = EntryPacketName(entry);
  request.packet = hitPacket.empty() ? src->source : hitPacket;
  request.headerPos = pos.value - 1;
  request.currentFolder = inv.folder();
  request.contact = inv.contact();

  std::unique_ptr<TextSink> sink =
      inv.isSet("o") ? MakeFileSink(ResolvePath(PathBytes(inv.value("o")), inv.folder()), true)
                     : MakeStreamSink(std::cout, "stdout");
  const ViewResult shown = ViewSnippet(request, *sink);
  if (shown.failure) {
    ReportFailure(*shown.failure);
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

const CommandSpec& ShowCommand() {
  static const CommandSpec spec{
      "show",
      "PACKET NUMBER | --hits FILE NUMBER [-o FILE]",
      "Write the code-view text of a snippet: five comment lines, then its lines.",
      "NUMBER is the snippet's number in its packet's index (for --hits, the hit's\n"
      "number in the search-result file). The text has CR LF line ends, byte for\n"
      "byte as the view writes it.",
      {
          {{"hits"}, "FILE", "Take the snippet from a search-result file."},
          {{"o", "output"}, "FILE", "Write the text to FILE instead of printing it."},
      },
      &RunShow};
  return spec;
}

}  // namespace zup::cli
