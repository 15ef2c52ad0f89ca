#include "core/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/byte_source.h"
#include "core/catalogue.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/packet_store.h"
#include "core/records.h"
#include "core/text.h"

namespace fs = std::filesystem;

namespace zup {

namespace {

// Alphabetical without regard to case; names equal but for case keep a
// fixed order by their bytes.
bool NameLess(const std::string& a, const std::string& b) {
  const int c = CompareIgnoreCaseAZ(a, b);
  return c != 0 ? c < 0 : a < b;
}

std::string FileItemText(std::string_view fileName, std::string_view description) {
  std::string text =
      FitToWidth(UpperAZ(fileName), static_cast<std::size_t>(packet_item::Name.width));
  text += kItemSeparator;
  text += description;
  return text;
}

}  // namespace

bool HasExtension(std::string_view name, std::string_view ext) {
  return name.size() > ext.size() && EqualsIgnoreCaseAZ(name.substr(name.size() - ext.size()), ext);
}

std::string BundleItemText(std::string_view fileName) {
  // Bundle names are shown as stored on disk.
  std::string text = FitToWidth(fileName, static_cast<std::size_t>(packet_item::Name.width));
  text += kItemSeparator;
  text += kInstallMe;
  return text;
}

std::string PacketItemText(std::string_view fileName) {
  return FileItemText(fileName, DescribePacket(fileName));
}

FolderListing ListPacketFolder(const std::string& folder, std::string_view packetExtension,
                               std::string_view contact) {
  FolderListing out;
  std::error_code ec;
  const fs::path dir = fs::absolute(fs::path(folder), ec);
  const fs::file_status st = ec ? fs::file_status{} : fs::status(dir, ec);
  if (ec || !fs::is_directory(st)) {
    // The detail gives the real cause: missing, not a folder, no permission.
    const std::string why = ec               ? ec.message()
                            : fs::exists(st) ? std::string("Not a directory")
                                             : std::string("No such file or directory");
    out.failure = Failure{MessageKind::Warning, msg::UnknownListingError(contact),
                          "cannot list folder " + folder + ": " + why};
    return out;
  }

  std::vector<std::string> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code tec;
    if (it->is_directory(tec)) {
      // Hidden folders are those whose name begins with a dot.
      if (!name.empty() && name[0] != '.') out.folders.push_back(name);
    } else if (it->is_regular_file(tec)) {
      files.push_back(name);
    }
  }
  if (ec) {
    out.failure = Failure{MessageKind::Warning, msg::UnknownListingError(contact),
                          "reading folder " + dir.string() + ": " + ec.message()};
  }

  // ".." is one of the sorted names, so it comes first unless a name sorts
  // before the dot.
  if (dir.has_parent_path() && dir.parent_path() != dir) out.folders.push_back("..");
  std::sort(out.folders.begin(), out.folders.end(), NameLess);
  std::sort(files.begin(), files.end(), NameLess);
  for (const std::string& f : files) {
    if (HasExtension(f, kBundleExtension)) out.bundleFiles.push_back(f);
    if (HasExtension(f, packetExtension)) out.packetFiles.push_back(f);
  }

  for (const std::string& d : out.folders)
    out.items.push_back({d, d == ".." ? Picture::Home : Picture::Sub});
  for (const std::string& b : out.bundleFiles)
    out.items.push_back({BundleItemText(b), Picture::Cde});
  for (const std::string& p : out.packetFiles)
    out.items.push_back({PacketItemText(p), Picture::Zup});
  return out;
}

Result<Totals> GetTotals(const std::string& folder, const std::vector<std::string>& packetFiles) {
  Totals t;
  for (const std::string& p : packetFiles) {
    // Opening the index refuses a folder or device in its place, and the
    // failure gives the real cause.
    std::uint64_t entries = 0;
    const Status s =
        OpenReadablePair(ResolveInFolder(folder, p), [&](const PairForReading& pair) -> Status {
          Result<std::unique_ptr<ByteSource>> index = OpenIndexForReading(pair);
          if (!index) return index.failure();
          entries = IndexEntryCount((*index)->Size());
          return Ok();
        });
    if (!s) {
      Failure f = s.failure();
      f.detail = "index of " + p + ": " + f.detail;
      return f;
    }
    t.snippets += static_cast<long long>(entries);
  }
  t.packets = static_cast<long long>(packetFiles.size());
  return t;
}

}  // namespace zup
