#include "ops/authoring/remove_packet.h"

#include "core/files.h"
#include "core/packet_writer.h"
#include "core/text.h"

namespace zup::authoring {

std::string PacketNameOfItem(std::string_view item) {
  // Cut first, then trimmed: "NOTES.ZUP      14" gives "NOTES.ZUP".
  const std::string name(TrimTrailingBlanks(item.substr(0, 12)));
  // Lower case serves the comparison only; the name is returned as it was written.
  if (LowerAZ(name).find(".zup") == std::string::npos) return {};
  return name;
}

std::string RemoveQuestionText(std::string_view packetFileName) {
  return "Really delete " + std::string(packetFileName) + "?";
}

Result<RemoveOutcome> RemovePacket(const std::string& folder, const std::string& packetFileName,
                                   Questions& questions) {
  if (PacketNameOfItem(packetFileName).empty())
    return Failure{MessageKind::Plain, std::string(kSelectPacketFirst), packetFileName};
  RemoveOutcome out;
  out.asked = true;
  if (!questions.Ask({QuestionKind::Confirm, "Confirm", RemoveQuestionText(packetFileName)}))
    return out;
  Result<PacketChange> change = PacketChange::Begin(ResolveInFolder(folder, packetFileName));
  if (!change) return change.failure();
  const RemovedFiles removed = RemovePacketFiles(*change);
  out.removed = true;
  out.packetDeleted = removed.packet;
  out.indexDeleted = removed.index;
  if (removed.failure) out.failure = removed.failure->message;
  return out;
}

}  // namespace zup::authoring
