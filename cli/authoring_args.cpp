/*
 * Turns command-line text into a snippet number, with 0 meaning refused, and into a packet path.
 */
#include "cli/authoring_args.h"

#include "cli/list_source.h"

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

std::string PacketArgument(Invocation& inv, const QString& packet) {
  return PacketSource(packet, inv.folder(), inv.contact()).source;
}

}  // namespace zup::cli
