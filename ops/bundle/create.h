// Writing a distribution bundle: the ticked packets of a folder into
// NAME.CDE, with the update file NAME.UPD beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/progress.h"

namespace zup {

// One position of the packet check list.
struct PacketChoice {
  std::string fileName;  // the packet file's name in the current folder
  bool ticked = true;
};

struct BundleRequest {
  std::string folder;  // where the packets are (the current folder)
  std::vector<PacketChoice> packets;
  std::string outputFolder;  // where NAME.CDE and NAME.UPD go
  std::string baseName;      // NAME, as BundleBaseName makes it
};

struct BundleWritten {
  std::string bundlePath;
  std::string updatePath;
  int packets = 0;
};

// The bundle's base name from the text typed: letters a to z upper-cased,
// trailing blanks removed (leading blanks stay).
std::string BundleBaseName(std::string_view typed);

// Writes the bundle: the packet files in check-list order, then their index
// files, and one update line each. Everything the installation could not
// read back (more than 100 packets, a name longer than 13 characters, a
// count above 99999, a size of more than 10 digits) is refused before
// anything is written. Both files are written as new files and renamed into
// place at the end, so a failure leaves an older bundle of that name whole.
// Progress moves over check-list positions, ticked or not.
Result<BundleWritten> CreateBundle(const BundleRequest& request, const Progress& progress);

}  // namespace zup
