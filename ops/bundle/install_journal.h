// Where an installation of a bundle stands while it runs. A kill, a failed
// write or a stop between two of its packets leaves this small file in the
// target folder; installing the same bundle there again reads it and goes on
// with the packets not yet in, so that none goes in twice and the new marks
// of the first ones are not cleared again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/bundle_format.h"
#include "core/failure.h"

namespace zup {

struct InstallJournal {
  std::string bundle;  // BundleIdentity of the bundle being installed
  // The packets of the bundle before this one are in. Whether this one is
  // in too is told by its target's sizes: as below before its append, grown
  // by its bytes and entries after.
  std::uint64_t next = 0;
  std::uint64_t packetSize = 0;
  std::uint64_t indexSize = 0;
  friend bool operator==(const InstallJournal&, const InstallJournal&) = default;
};

// ".NAME.CDE.install" in the target folder, NAME.CDE the bundle's file name.
std::string InstallJournalPath(const std::string& targetFolder, const std::string& bundlePath);

// What tells one bundle from another: its size, and a checksum of its update
// lines and index entries.
std::string BundleIdentity(std::uint64_t bundleSize, const BundleTable& table,
                           std::string_view entries);

// The journal at `path`; none when there is no file or it is not a journal.
std::optional<InstallJournal> ReadInstallJournal(const std::string& path);

// The journal while the installation runs: each state is written over the
// last in one write of the same length, so that a kill leaves one whole.
class InstallJournalFile {
 public:
  explicit InstallJournalFile(std::string path) : path_(std::move(path)) {}
  ~InstallJournalFile();
  InstallJournalFile(const InstallJournalFile&) = delete;
  InstallJournalFile& operator=(const InstallJournalFile&) = delete;

  Status Write(const InstallJournal& state);
  // Closes and deletes the file: the installation is complete.
  Status Remove();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace zup
