// Rewriting a snippet's header texts: header columns 1-139 (author, subject,
// origin, date, dialects) and the index entry's columns 2-11 (its HeaderPos
// again) and 17-78 (subject and author). Nothing else of either file changes;
// the pair is replaced as a whole (core/packet_writer.h), so it is always as
// before or as after the edit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/packet_writer.h"

namespace zup::authoring {

struct HeaderTexts {
  std::string author, subject, origin, date, codeOf;
};

// The fields a change names; the others keep their stored texts.
struct HeaderEdits {
  std::optional<std::string> author, subject, origin, date, codeOf;
};

struct EditRequest {
  std::string folder;
  std::string packet;  // ShownPacket
  // ShownHeaderPos, 0-based. The header's position is read from entry
  // `indexNo` under the lock; one given here that differs from it means the
  // packet changed since it was shown.
  std::optional<std::int64_t> headerPos;
  std::uint64_t indexNo = 0;  // ShownIndexNo: the entry's 1-based number
  HeaderTexts texts;          // each blank-filled or cut to its field
  // The index entry the caller showed; when given, nothing is written unless
  // entry `indexNo` still holds it (the mark aside).
  std::string shownEntry = {};
  // When given, only these fields change and the others keep the texts
  // stored under the lock (a command line names a snippet by its number
  // alone, and another program may change the packet before the lock is
  // had); `headerPos` and `texts` are then not used. A snippet whose header
  // was never finished is refused.
  std::optional<HeaderEdits> only = {};
};

// Refuses texts holding a byte 13 or 26, and a header or entry that is not in
// the files, before anything is written; a packet changed since it was shown
// fails with FailureCause::ChangedElsewhere. The packet is locked for the
// whole of it. `faults` lets tests fail or stop a step of the replacement.
Status EditHeader(const EditRequest& request, const FaultPlan* faults = nullptr);

// The stored header of entry `indexNo` of `packet`, for callers that change
// some fields and keep the others as stored (blanks included).
struct StoredHeader {
  std::int64_t headerPos = 0;  // 0-based
  HeaderTexts texts;
  std::string lineCount;  // the header's LineCount field as stored
};
// A header whose line count still reads NYBC, which an edit leaves as it is.
Failure UnfinishedHeader(std::uint64_t indexNo, const std::string& packet);

Result<StoredHeader> ReadStoredHeader(const std::string& folder, const std::string& packet,
                                      std::uint64_t indexNo, const std::string& contact);

}  // namespace zup::authoring
