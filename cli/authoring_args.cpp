#include "cli/authoring_args.h"

#include "cli/list_source.h"
#include "cli/output.h"
#include "core/snippet_list.h"

namespace zup::cli {

std::uint64_t SnippetNumber(const QString& text) {
  if (text.isEmpty()) return 0;
  // toULongLong alone would also accept a plus sign or surrounding spaces. Digits too many for 64
  // bits end as 0 below.
  for (const QChar c : text)
    if (c < '0' || c > '9') return 0;
  bool ok = false;
  const qulonglong n = text.toULongLong(&ok);
  return ok ? n : 0;
}

bool SnippetInPacket(Invocation& inv, const std::string& packet, std::uint64_t number) {
  const std::optional<std::uint64_t> count = SnippetCountOf(packet, inv.folder());
  if (!count || number <= *count) return true;
  Say("There is no snippet " + std::to_string(number) + "; the packet holds " +
      std::to_string(*count) + ".");
  return false;
}

std::string PacketArgument(Invocation& inv, const QString& packet) {
  return PacketSource(packet, inv.folder(), inv.contact()).source;
}

}  // namespace zup::cli
