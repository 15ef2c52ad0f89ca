// Appending a snippet to a packet: its header and body, then its index entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/packet_writer.h"

namespace zup {

struct NewSnippet {
  std::string author, subject, origin, date, codeOf, extractName;
  bool postit = false;   // PostitMark byte 0
  bool special = false;  // index Mark 175
  std::uint64_t sourceSize = 0;
};

// Splits source text into the lines a body stores: CR LF, a lone CR and a
// lone LF each end one line, a byte 26 ends the text, the text after the last
// line end is a line when it is not empty, and an empty text is one empty
// line.
std::vector<std::string> SplitSourceLines(std::string_view text);

// The 1-based number of the first line holding a byte 227, which a body line
// cannot hold (it ends a stored line); 0 when none does.
std::size_t FirstLineWithSeparator(const std::vector<std::string>& lines);

struct AppendOutcome {
  std::int64_t headerPos = 0;  // 1-based
  std::uint64_t lineCount = 0;
  bool newPacket = false;
};

inline constexpr std::uint64_t kMaxLines = 9999;

// Appends to packet file `packetPath` (its index beside it): the packet bytes
// first, the index entry last. A new packet is created with its index as one
// replacement, so that neither appears without the other. A packet file whose
// index is missing, more than 9999 lines, a line holding a byte 227 and a
// number too large for its field are refused before anything is written.
// The packet is locked meanwhile (core/packet_store.h): an addition waits
// for another program's change of it, and fails when that takes too long.
Result<AppendOutcome> AppendSnippet(const std::string& packetPath, const NewSnippet& snippet,
                                    const std::vector<std::string>& lines);

// Snippets for one packet, each composed as AppendSnippet composes it,
// then appended together under one lock and one journal: the packet and its
// index are as before the batch or as after it, whatever stops it. Each
// snippet's effect is the one AppendSnippet would have had, one after the
// other: the same bytes, the same refusals (the limit of snippets counted
// under the lock for each in turn).
class SnippetBatch {
 public:
  explicit SnippetBatch(std::string packetPath);

  // Queues a snippet. What AppendSnippet refuses before it takes the lock
  // (more than 9999 lines, a line holding a byte 227) is refused now, and
  // nothing is queued.
  Status Add(const NewSnippet& snippet, const std::vector<std::string>& lines);
  std::size_t size() const { return items_.size(); }
  // The packet bytes queued: a caller flushes before they grow too many.
  std::size_t bytes() const { return bytes_.size(); }
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

  struct Stored {
    std::uint64_t number = 0;    // 1-based, in the index; 0 when not added
    std::int64_t headerPos = 0;  // 1-based
    std::optional<Failure> failure;
  };
  // Writes what is queued and empties the batch; one outcome per snippet,
  // in the order of Add. When the writing fails none of them is added.
  std::vector<Stored> Commit(const FaultPlan* faults = nullptr);
  // Whether the last Commit created the packet.
  bool createdPacket() const { return created_; }

 private:
  struct Item {
    std::size_t offset = 0, length = 0;  // in bytes_
    std::string lineCount, subject, author;
    char mark = 0, postitMark = 0;
    std::optional<Failure> composed;  // why its header cannot be written
  };
  std::string packetPath_;
  std::string bytes_;
  std::vector<Item> items_;
  bool created_ = false;
};

// Composes a header and an index entry (LineCount as given: "NYBC" or a
// count). Texts are blank-filled or cut to their fields; a SourceSize or
// HeaderPos with more digits than its field is refused with a failure naming
// the field.
Result<std::string> ComposeHeader(const NewSnippet& s, std::string_view lineCount);
// A header record holding only its texts (author, subject, origin, date,
// dialects), the rest blank: what an edit writes over columns 1-139.
std::string ComposeHeaderTexts(std::string_view author, std::string_view subject,
                               std::string_view origin, std::string_view date,
                               std::string_view codeOf);
Result<std::string> ComposeIndexEntry(char mark, std::int64_t headerPos, std::string_view lineCount,
                                      char postitMark, std::string_view subject,
                                      std::string_view author);

}  // namespace zup
