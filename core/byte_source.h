// Where the readers get their bytes: a string in memory or a file, mapped or
// read through a large buffer. Readers take a ByteSource so that they can be
// tested on a string, fuzzed on a buffer and fed a source that fails on cue;
// the path overloads only open a FileSource and delegate.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/file_handle.h"

namespace zup {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The name used in messages: the path of a file, a label for memory.
  virtual const std::string& Name() const = 0;

  // The size at the time the source was opened.
  virtual std::uint64_t Size() const = 0;

  // Up to `count` bytes at the 0-based `position`; fewer only at the end of
  // the source, none at or past it. The view stays valid until the next call
  // of View or Whole on this source. A read error is a failure naming the
  // source and the error, never a short read.
  virtual Result<std::string_view> View(std::uint64_t position, std::size_t count) = 0;

  // Every byte at once where that costs no copy (memory, a mapped file);
  // nullptr otherwise, and callers then read through View.
  virtual const std::string_view* Whole() const { return nullptr; }

  // A source read through a buffer fills it this many bytes at a time at
  // least (a megabyte unless set); others have nothing to fill. A reader
  // that copies a large file through once does best with a buffer that
  // stays in the processor's cache.
  virtual void SetWindow(std::size_t bytes) { (void)bytes; }

  // Another program may cut a file short, grow it or rewrite it while it is
  // read. Bytes read past a cut are not the file's (a mapped page that is
  // gone reads as zeros instead of killing the program), so a reader asks,
  // before it hands out a result: Changed() cheaply for each piece of a
  // result handed out as it goes, Unchanged() once at the end. Unchanged()
  // is Ok while every byte read was the file's as opened, and otherwise the
  // failure "NAME changed while it was being read." Bytes added beyond the
  // size at opening are never read.
  bool Changed() const { return changed_ != nullptr && changed_->load(std::memory_order_relaxed); }
  Status Unchanged() const { return UnchangedUpTo(Size()); }
  // The same for a reader of the first `size` bytes only: a cut behind them
  // changes nothing it read.
  virtual Status UnchangedUpTo(std::uint64_t size) const {
    (void)size;
    return Ok();
  }

 protected:
  // A source that reads through `other` sees its changes.
  void FollowChanges(const ByteSource& other) { changed_ = other.changed_; }
  const std::atomic<bool>* changed_ = nullptr;
};

// Whether every byte of `source` from `from` on is 0 (a sparse or
// zero-filled file); when not, `nonZero` receives where the first other byte
// lies.
Result<bool> ZerosFrom(ByteSource& source, std::uint64_t from, std::uint64_t& nonZero);

// The failure of a read that found `path` changed under it: "NAME changed
// while it was being read.", the detail naming the path and `why`.
Failure ChangedWhileRead(const std::string& path, std::string_view why);

// Bytes in memory; the source does not own them.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::string name = "(memory)")
      : bytes_(bytes), name_(std::move(name)) {}
  const std::string& Name() const override { return name_; }
  std::uint64_t Size() const override { return bytes_.size(); }
  Result<std::string_view> View(std::uint64_t position, std::size_t count) override;
  const std::string_view* Whole() const override { return &bytes_; }

 private:
  std::string_view bytes_;
  std::string name_;
};

// Opens a regular file for reading. A folder, FIFO, socket or device in its
// place is refused at once (reading one could block forever or never end),
// and so is a file that cannot be opened; the failure's detail names the
// path and the system's reason ("Permission denied", "Is a directory").
// `message` is the caller's wording for the failure; without one the message
// is "Cannot access file "PATH". REASON."
// `mapped` false reads through the buffer even where mapping would work.
Result<std::unique_ptr<ByteSource>> OpenFileSource(const std::string& path,
                                                   std::string_view message = {},
                                                   bool mapped = true);

// The message of a read that failed: "Cannot read file "PATH". REASON."
std::string ReadErrorText(const std::string& path, int err);

// A regular file read from start to end in blocks into the caller's buffer,
// as `cat` reads: a small buffer that is used again stays in the processor's
// cache, and nothing is mapped (mapping and unmapping take a lock of the
// whole process, which several threads then wait for). Opening refuses what
// OpenFileSource refuses, with the same failures.
class BlockReader {
 public:
  BlockReader() = default;
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  Status Open(const std::string& path, std::string_view message = {});
  // Up to `count` further bytes into `out`; 0 at the end. A read error is a
  // failure naming the file, and so is an end before the size at opening
  // (the file was cut short while it was read).
  Result<std::size_t> Read(char* out, std::size_t count);
  // The rest of the file up to its size at opening, read into `room`.
  Result<std::string_view> ReadRest(PageBuffer& room);
  const std::string& path() const { return path_; }
  std::uint64_t size() const { return size_; }

 private:
  std::string path_;
  std::uint64_t size_ = 0;
  std::uint64_t pos_ = 0;
  FileHandle fd_;
};

// Why the last open of `path` failed, in the platform's words, for a failure's
// detail: "No such file or directory", "Permission denied", "Is a directory".
std::string OpenErrorReason(const std::string& path);

}  // namespace zup
