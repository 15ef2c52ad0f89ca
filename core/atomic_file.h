// Writing a file so that it is always either as before or as after: the bytes
// go to a new scratch file in the target's folder (a unique name, created
// exclusively), are flushed to the disk, and only then renamed over the
// target. A target that is not a regular file (a device, a FIFO) is written
// directly instead, since renaming over it would replace the node itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/file_copy.h"
#include "core/file_handle.h"

namespace zup {

class AtomicFile {
 public:
  // Small pieces are gathered into writes of this size; a piece at least as
  // large goes out as it is, without a copy.
  static constexpr std::size_t kWriteBlock = std::size_t{1} << 20;

  AtomicFile() = default;
  ~AtomicFile();  // an uncommitted scratch file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the scratch file for `target` (or opens a non-regular target for
  // writing). `scratchTag` goes into the scratch file's name so that a
  // leftover says whose it was.
  Status Open(const std::string& target, std::string_view scratchTag = {});
  // The same with the scratch file at a name of the caller's, created
  // exclusively; a target that is not a regular file is refused (the packet
  // files are only ever replaced).
  Status OpenNamed(const std::string& target, const std::string& scratchPath);
  // Appends bytes; the first failure is kept and returned by Commit too.
  Status Write(std::string_view bytes);
  // Appends pieces one after another, gathered by the system, not copied.
  Status Write(std::span<const std::string_view> pieces);
  // Appends a range of another file, copied by the system where it can.
  Status CopyFrom(const FileRange& range);
  // Flushes, syncs (unless told to leave that to the system) and closes the
  // scratch file, keeping the target's permissions when it existed: all that
  // can fail of a commit but the rename. After a failure the target is
  // untouched and the scratch file gone.
  Status Finish(DiskSync sync = DiskSync::Wait);
  // Finishes, unless done already, and renames into place. After a failure
  // the target is untouched.
  Status Commit(DiskSync sync = DiskSync::Wait);
  // Drops the scratch file; the target is untouched.
  void Abandon();
  // Closes the scratch file and leaves it where it is, as a killed process
  // would (for tests of what the next writer finds).
  void Leave();

  const std::string& target() const { return target_; }
  const std::string& scratch_path() const { return scratch_; }
  // True when the target is not a regular file and is written in place.
  bool writes_in_place() const { return direct_; }

 private:
  std::string target_;
  std::string scratch_;
  FileHandle file_;
  bool direct_ = false;  // writing a non-regular target in place
  bool existed_ = false;
  bool finished_ = false;  // flushed and closed, waiting for its rename
  unsigned mode_ = 0644;
  std::string pending_;  // gathered into large writes
  std::optional<Failure> failed_;
  Status FlushPending();
  Status WriteDirect(std::string_view bytes);
  void Reset(const std::string& target);
};

// The whole file at once.
Status WriteFileAtomically(const std::string& path, std::string_view bytes,
                           DiskSync sync = DiskSync::Wait);

}  // namespace zup
