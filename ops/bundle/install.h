// Installing distribution bundles into a folder: each packet of a bundle is
// appended to the packet of its name there (or creates it), its index
// entries follow with their header positions moved past the bytes already
// there and marked new, after the new marks of the folder were cleared.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/progress.h"
#include "ops/question.h"

namespace zup {

struct BundleToInstall {
  std::string path;   // the bundle file, absolute or relative to the start folder
  std::string shown;  // its name as the user gave it (for captions and messages)
};

struct InstallOptions {
  std::string startFolder;               // where relative bundle paths are taken from
  std::string targetFolder;              // where the packets go; empty: the start folder
  std::string packetExtension = ".zup";  // ".tut" in tutorials mode
  bool checkDuplicates = true;
  bool deleteAfter = true;
  std::string contact;  // the maintainer's address that messages end with
};

struct InstallOutcome {
  int installed = 0;                    // bundles installed
  bool quit = false;                    // the duplicate question was answered Quit
  std::vector<std::string> notDeleted;  // files that were to be deleted and remain
};

// The message for a bundle or update file that cannot be opened; `shown` is
// the bundle's name as given.
std::string InstallOpenError(std::string_view shown, std::string_view contact);

// "Warning!!!  Possible duplicate packet."
inline constexpr std::string_view kPossibleDuplicate = "Warning!!!  Possible duplicate packet.";

// The update file beside a bundle: its path less the last four characters
// plus ".UPD", found without regard to case.
std::string UpdatePathOf(const std::string& bundlePath);

// True when the last index entry of the bundle equals, in columns 14-73, an
// entry of the target's index of the last update line's packet (its first
// eight characters).
Result<bool> LooksInstalled(const std::string& bundlePath, const std::string& updatePath,
                            const std::string& targetFolder);

// Installs the bundles in turn. Each bundle's update file is read and checked
// whole (see ReadUpdateFile) before anything is written or any mark
// cleared; a duplicate asks `questions` (QuestionKind::Duplicate) and Quit
// ends the installation with nothing of that bundle written. Packet bytes go
// to a packet before its index entries. A failure names the file and stops;
// the bundles installed before it stay installed.
Result<InstallOutcome> InstallBundles(const std::vector<BundleToInstall>& bundles,
                                      const InstallOptions& options, const Progress& progress,
                                      Questions& questions);

}  // namespace zup
