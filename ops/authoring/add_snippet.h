// Adding a source file to a packet as a new snippet at its end, creating the
// packet when it does not exist. First the checks and the classification
// that the verification shows (CheckAddition), then, once confirmed, the
// writing (PerformAddition); nothing is written before that.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/failure.h"
#include "core/snippet_append.h"

namespace zup::authoring {

// How a source is stored: as its text lines (the verification refuses a
// binary file), or as a Postit! program carrying its bytes: always, or only
// when its text cannot be stored (binary, a line holding the byte 227, more
// than 9999 lines).
enum class StoreAs { Text, PostitWhenNeeded, Postit };

struct AddInput {
  std::string packetName;  // "Add to:", without extension (a text after "." is dropped)
  std::string sourceFile;  // "File to add:", relative paths from the folder
  std::string extractName;
  std::string subject, author, origin;
  std::string date;  // the date mask's text, literals included; '_' counts as a blank
  std::string codeOf;
  bool special = false;
  StoreAs storeAs = StoreAs::Text;
  // A QuickBASIC binary save is stored as the BASIC text it decodes to.
  bool decodeQuickSave = false;
};

inline constexpr std::string_view kEmptyDate = "  -  -   (  :  )";
inline constexpr std::size_t kClassifyBytes = 500;
inline constexpr int kMaxControlBytes = 20;
inline constexpr int kPostitScanLines = 20;
inline constexpr std::string_view kPostitMarker = "'Created by PostIt! 7.";

// What the verification shows, one value per line of it, and what the
// addition then needs.
struct AddCheck {
  std::string addingTo;  // "NAME.ZUP", with " (New Packet)" when it does not exist
  std::string file;      // the source's file name in upper case
  std::string size;      // its size in bytes
  std::string mode;      // "ASCII (Unknown)", "Binary (EXE?)", ...
  std::string postit;    // "N/A", "YES", "USE IT!"
  std::string errors;    // "None" or "Can't add binary files"
  bool canContinue = false;
  bool asPostit = false;  // the lines are a Postit! program carrying the file
  std::string why;        // why it is stored so: the mode, "byte 227", "10000 lines"
  std::string decoded;    // "Quick Save, decoded to N lines" when decoded so
  int unreadable = 0;     // parts of it the decoder could not read (marked in the lines)

  std::string packetFileName;  // "NAME.ZUP"
  std::string packetPath;
  std::uint64_t sourceSize = 0;
  bool postitMark = false;
  std::vector<std::string> lines;
};

// The mode of a source by its first bytes: more than 20 bytes below 32 other
// than 9, 10, 12 and 13 among the first 500 make it binary.
bool LooksBinary(std::string_view firstBytes);
std::string BinaryKind(std::string_view firstBytes);

// The checks in their order, each stopping with its message: an empty packet
// name, file, extraction name, subject or author; a text a header cannot hold;
// a missing source file ("EXTRACTNAME file not found."); for a text source a
// line holding the byte 227 or more than 9999 lines. A binary source is not a
// failure: the check says so and cannot continue. A source stored as Postit!
// can always continue; it is refused when its extraction name is longer
// than 12 characters, cannot name a file, or a header text would show a
// marker of a data line (U" or U ") in the view's comment block. With
// decodeQuickSave, a QuickBASIC binary save is checked as the text it
// decodes to, and the size is that text's; one of which no line reads is
// refused.
Result<AddCheck> CheckAddition(const AddInput& input, const std::string& folder);

// CheckAddition in its parts, for an import that reads each source once and
// resolves each packet once. The texts' checks: the packet's file name
// ("NAME.ZUP"), or the first refusal.
Result<std::string> CheckAdditionTexts(const AddInput& input);
// The packet's part of a check: its file name, where it is, whether it is new.
AddCheck PacketCheck(const std::string& packetFileName, const std::string& folder);
// The source's part, completing `packet` from the source's bytes (its name
// the source's path).
Result<AddCheck> CheckSource(const AddInput& input, AddCheck packet, ByteSource& source);

// Writes the snippet; the message "Successfully added toNAME.ZUP".
Result<std::string> PerformAddition(const AddInput& input, const AddCheck& check);

// The snippet that PerformAddition appends for a confirmed check.
NewSnippet SnippetOf(const AddInput& input, const AddCheck& check);

// The date mask's text as stored: 16 characters, '_' as a blank.
std::string StoredDate(std::string_view maskText);
// True when a text has the mask's form "99-99-99 (99:99)" with digits or
// blanks (or '_') in the digit places.
bool FitsDateMask(std::string_view text);

}  // namespace zup::authoring
