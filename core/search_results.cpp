/*
 * Builds a hit in two steps: the name field is made first and can be reused for each entry of that
 * packet.
 */
#include "core/search_results.h"

#include "core/records.h"
#include "core/text.h"

namespace zup {

std::string SearchHitPacketName(std::string_view packetFileName) {
  std::string field(packetFileName);
  field.append(8, ' ');
  return FitToWidth(field, static_cast<std::size_t>(search_hit::PacketName.width));
}

void AppendSearchHit(std::string& out, std::string_view packetNameField,
                     std::string_view indexEntry) {
  out += packetNameField;
  // On an empty entry substr would throw, so only the name field is added; a full 78-byte entry
  // adds 77 bytes.
  if (indexEntry.size() > static_cast<std::size_t>(index_entry::HeaderPos.offset()))
    out += indexEntry.substr(static_cast<std::size_t>(index_entry::HeaderPos.offset()),
                             static_cast<std::size_t>(index_entry::kSize - 1));
}

}  // namespace zup
