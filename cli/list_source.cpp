#include "cli/list_source.h"
#include "app/bytes.h"

#include <QFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cli/output.h"
#include "core/files.h"
#include "core/folder_listing.h"
#include "core/messages.h"
#include "core/text.h"

namespace zup::cli {

ListSource PacketSource(const QString& packet, const std::string& folder, const Contact& contact) {
  ListSource s;
  s.source = Bytes(packet);
  // A packet named without its extension gets it, unless a file has that
  // very name; so a message about a missing packet names NAME.idx.
  if (!HasExtension(s.source, kPacketExtension) && !FileExists(ResolvePath(s.source, folder)))
    s.source += UpperAZ(kPacketExtension);
  s.context.homeDir = WithTrailingSeparator(folder);
  s.context.currentFolder = folder;
  s.context.contact = contact;
  return s;
}

bool NotAFolder(const QString& packet, const std::string& folder) {
  const std::string given = Bytes(packet);
  if (!IsDirectory(ResolvePath(given, folder))) return true;
  Say(given + " is a folder, not a packet (zup -C " + given + " folder lists it).");
  return false;
}

Result<ListSource> HitsSource(const QString& file, const std::string& folder,
                              const Contact& contact) {
  ListSource s;
  s.source = std::string(kSearchSource);
  s.context.currentFolder = folder;
  s.context.contact = contact;

  const std::string given = Bytes(file);
  const std::string path = ResolvePath(given, folder);
  if (!FileExists(path)) {
    return Failure{MessageKind::Warning, msg::MissingFile(given, contact), "no file " + path};
  }
  if (FileNamePart(path) == kSearchResultName) {
    const std::string dir = FolderPart(path);
    s.context.homeDir = WithTrailingSeparator(dir.empty() ? folder : dir);
    return s;
  }
  s.scratch = std::make_shared<QTemporaryDir>();
  const std::string home = s.scratch->isValid()
                               ? WithTrailingSeparator(zup::PathBytes(s.scratch->path()))
                               : std::string();
  std::error_code ec;
  if (home.empty() || !std::filesystem::copy_file(path, SearchResultPathOf(home), ec)) {
    return Failure{MessageKind::Error, FileErrorText(path, ec ? ec.value() : EIO),
                   "cannot copy " + path + " to a scratch folder"};
  }
  s.context.homeDir = home;
  return s;
}

}  // namespace zup::cli
