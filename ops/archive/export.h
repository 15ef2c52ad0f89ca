// Exporting packets to plain files: every snippet as a file under its
// extraction name (its text lines, or for a Postit! snippet the file it
// carries), and an index of every header field and mark (index.tsv for
// people, index.jsonl for the way back), in packet order. RebuildFromExport
// reads an export folder back into packets byte for byte equal to the ones
// exported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/progress.h"

namespace zup::archive {

inline constexpr std::string_view kIndexTsv = "index.tsv";
inline constexpr std::string_view kIndexJsonl = "index.jsonl";

struct ExportOptions {
  std::string folder;                // where the packets are
  std::vector<std::string> packets;  // packet paths or names, in the order to export
  std::string out;                   // the folder written to (made when missing)
  bool lf = false;                   // LF line ends instead of CR LF
  bool utf8 = false;                 // texts from code page 437 to UTF-8
  bool force = false;                // replace files that are there
  std::string contact;
};

struct ExportOutcome {
  std::size_t snippets = 0;
  std::size_t files = 0;  // the snippets' files and the programs written beside them
};

// Nothing is written when a file to be written is there already (without
// `force`), or a packet cannot be read; a file name never leads out of `out`.
Result<ExportOutcome> ExportPackets(const ExportOptions& options, const Progress& progress = {});

struct RebuildOutcome {
  std::vector<std::string> packetFiles;  // in the order of the index
  std::size_t snippets = 0;
};

// Writes the packets that `exportDir`'s index.jsonl describes into `folder`,
// each new packet with its index as one replacement. A packet that is there
// already, an index line that cannot be read and a file that does not give
// back the stored lines are refused before anything is written.
Result<RebuildOutcome> RebuildFromExport(const std::string& exportDir, const std::string& folder,
                                         const Progress& progress = {});

}  // namespace zup::archive
