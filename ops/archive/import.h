// Importing a tree of source files: every regular file, in the sorted order of
// its path below the tree, becomes one snippet as the ordinary addition makes
// it, as text when its text can be stored and as Postit! code otherwise, so
// that no file is refused for what it holds. Links, FIFOs, sockets and
// devices are passed over with the reason. The snippets are written in
// batches (core/snippet_append.h): a kill leaves every batch before it in and
// the one under way as before or after.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/packet_writer.h"
#include "core/progress.h"
#include "ops/authoring/add_snippet.h"

namespace zup::archive {

struct ImportOptions {
  std::string folder;     // where the packets are (the current folder)
  std::string tree;       // the folder imported
  std::string packet;     // the packet name; with byFolder for the tree's own files
  bool byFolder = false;  // one packet per top-level folder, named after it
  std::string author = "Unknown";
  std::string origin, codeOf;
  bool dateFromFile = false;        // the file's time of change, local time
  bool subjectFromComment = false;  // a text's first comment line, else its name
  bool dryRun = false;              // check everything, write nothing
  // A QuickBASIC binary save (first bytes 252 0) is stored as Postit! code
  // unless a decoder is given: then as the text this check returns for the
  // input (its lines the decoded source), and with keepBinary, or when
  // parts of it could not be decoded, as Postit! code too.
  std::function<Result<authoring::AddCheck>(const authoring::AddInput&, const std::string& folder)>
      checkDecoded;
  bool keepBinary = false;
  // The files are added in batches of one packet, each under one lock and
  // one journal, flushed at this many files or packet bytes; a batch is
  // added whole or not at all. A packet holds at most 9,999 snippets, so a
  // tree of small files goes into each packet in one batch, with one wait
  // for the disk; the bytes bound the memory a batch holds.
  std::size_t batchFiles = 9999;
  std::size_t batchBytes = 64u << 20;
  const FaultPlan* faults = nullptr;  // for tests: a step of the writing fails or stops there
};

struct ImportItem {
  std::string path;          // below the tree, '/' between folders
  std::string packetFile;    // "NAME.ZUP"; empty when passed over
  std::uint64_t number = 0;  // the snippet's number; 0 when not added
  std::string storedAs;      // "text", "postit", or "" when not added
  std::string kind;          // the verification's mode, or what text could not hold
  std::string reason;        // why it was not added
};

struct ImportResult {
  std::vector<ImportItem> items;
  std::size_t added = 0;
  std::optional<Failure> failure;  // the tree could not be read at all
};

// The kinds a tree holds besides folders, as a report names them.
inline constexpr std::string_view kQuickSaveMode = "Binary (Quick Save)";

// Runs the import; `onItem` sees each item as soon as its batch is done (for
// a report that streams), in the order of the paths. Progress counts files;
// a stop ends the import after the files read so far are added.
ImportResult ImportTree(const ImportOptions& options, const Progress& progress = {},
                        const std::function<void(const ImportItem&)>& onItem = {});

// The check of a QuickBASIC binary save as the text it decodes to, for
// ImportOptions::checkDecoded.
Result<authoring::AddCheck> CheckDecodedQuickSave(const authoring::AddInput& input,
                                                  const std::string& folder);

// The subject a text's first comment line gives: the text after ' or REM of
// the first such line with text among its first 50 lines; empty when none.
std::string SubjectFromComment(std::string_view text);

// A file's time of change as the date mask's text "MM-DD-YY (HH:MM)".
std::string DateOfFile(const std::string& path);
std::string DateOfTime(std::int64_t secondsSinceEpoch);

}  // namespace zup::archive
