// Rewriting a snippet's header texts in place: header columns 1-139 (author,
// subject, origin, date, dialects) and the index entry's columns 2-11 (its
// HeaderPos again) and 17-78 (subject and author). Nothing else of either
// file is touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/failure.h"

namespace zup::authoring {

struct HeaderTexts {
  std::string author, subject, origin, date, codeOf;
};

struct EditRequest {
  std::string folder;
  std::string packet;          // ShownPacket
  std::int64_t headerPos = 0;  // ShownHeaderPos, 0-based
  std::uint64_t indexNo = 0;   // ShownIndexNo: the entry's 1-based number
  HeaderTexts texts;           // each blank-filled or cut to its field
};

// Refuses texts holding a byte 13 or 26, and a header or entry that is not in
// the files, before anything is written; both files are opened for writing
// before either is written.
Status EditHeader(const EditRequest& request);

// The stored header of entry `indexNo` of `packet`, for callers that change
// some fields and keep the others as stored (blanks included).
struct StoredHeader {
  std::int64_t headerPos = 0;  // 0-based
  HeaderTexts texts;
  std::string lineCount;  // the header's LineCount field as stored
};
Result<StoredHeader> ReadStoredHeader(const std::string& folder, const std::string& packet,
                                      std::uint64_t indexNo, const std::string& contact);

}  // namespace zup::authoring
