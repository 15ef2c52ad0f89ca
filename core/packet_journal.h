// The journals of the changes of a packet, as packet_store.h describes them:
// their records, written and read back. Internal to the storage layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup::journal {

// A file as a journal knows it: whether it exists, its size, and a checksum
// of its last bytes (up to kTailBytes), enough to tell it from another file.
struct FileMark {
  bool exists = false;
  std::uint64_t size = 0;
  std::uint64_t tail = 0;
  friend bool operator==(const FileMark&, const FileMark&) = default;
};
inline constexpr std::uint64_t kTailBytes = 4096;

// The mark of a file, or of its first `upTo` bytes; none when it exists but
// cannot be read or is shorter than that.
std::optional<FileMark> MarkOf(const std::string& path,
                               std::optional<std::uint64_t> upTo = std::nullopt);
// `count` bytes of a file from `at`; none when they cannot be read whole.
std::optional<std::string> BytesOf(const std::string& path, std::uint64_t at, std::uint64_t count);
// The checksum of a whole file; none when it cannot be read.
std::optional<std::uint64_t> SumOf(const std::string& path);

enum class Kind : char {
  Append = 'A',  // an append under way: before, after, the entries it adds
  Begun = 'B',   // a replacement begun: the pair before
  Ready = 'C',   // its scratch files written whole: their sizes and checksums
};

struct Record {
  Kind kind = Kind::Append;
  std::string packetName;  // the packet's file name in upper case
  FileMark before[2];      // the packet, the index
  std::uint64_t afterSize[2] = {0, 0};
  std::uint64_t afterSum[2] = {0, 0};  // Ready: the new files' checksums
  std::string entries;                 // Append: the index bytes it adds
};

std::string Compose(const Record& r);
// The records of a journal that prove themselves, in order; reading stops
// at the first that does not. `whole` is false when bytes are left that are
// no proven record.
struct Parsed {
  std::vector<Record> records;
  bool whole = true;
};
Parsed Parse(std::string_view text);

// The largest journal read; a file larger is none of this program's.
inline constexpr std::uint64_t kMaxJournalBytes = 16u << 20;

// The packet's name as a journal records it.
std::string PacketNameOf(const std::string& packetPath);

}  // namespace zup::journal
