#include "cli/chosen_packets.h"
#include "app/bytes.h"

#include "cli/output.h"
#include "core/files.h"
#include "core/folder_listing.h"
#include "core/text.h"

namespace zup::cli {

std::optional<std::vector<std::pair<std::string, bool>>> ChosenPackets(const std::string& folder,
                                                                       const QStringList& named,
                                                                       const std::string& contact) {
  const FolderListing listing = ListPacketFolder(folder, kPacketExtension, contact);
  if (listing.failure) {
    ReportFailure(*listing.failure);
    return std::nullopt;
  }
  if (listing.packetFiles.empty()) {
    Say("No .ZUP Packets in current directory.");
    return std::nullopt;
  }
  std::vector<std::pair<std::string, bool>> out;
  for (const std::string& f : listing.packetFiles) out.emplace_back(f, named.isEmpty());
  for (const QString& n : named) {
    const std::string name = FileNamePart(Bytes(n));
    bool found = false;
    for (auto& [file, ticked] : out) {
      if (EqualsIgnoreCaseAZ(file, name) ||
          EqualsIgnoreCaseAZ(file, name + std::string(kPacketExtension))) {
        ticked = found = true;
      }
    }
    if (!found) {
      Say("There is no packet " + name + " in this folder.");
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace zup::cli
