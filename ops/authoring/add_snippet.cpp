#include "ops/authoring/add_snippet.h"

#include <algorithm>

#include "core/byte_source.h"
#include "core/files.h"
#include "core/records.h"
#include "core/snippet_append.h"
#include "core/snippet_limit.h"
#include "core/text.h"
#include "ops/authoring/authoring_common.h"
#include "ops/extract/postit.h"
#include "ops/qb/decode.h"

namespace zup::authoring {

namespace {

Failure Plain(std::string text, std::string detail = {}) {
  return Failure{MessageKind::Plain, std::move(text), std::move(detail)};
}

// Returns an owned string, because the trimmed view points into the argument.
std::string Trimmed(std::string_view s) {
  return std::string(TrimTrailingBlanks(s));
}

// The view shows the header texts above the body; one holding a data line's
// marker would add its bytes to the decoded file.
std::optional<Failure> RefuseMarkerInView(const AddInput& in, const AddCheck& c) {
  auto stored = [](std::string_view text, Field f) {
    return std::string(text.substr(0, static_cast<std::size_t>(f.width)));
  };
  const std::pair<const char*, std::string> shown[] = {
      {"The subject", stored(in.subject, header::Subject)},
      {"The author's name", stored(in.author, header::Author)},
      {"The origin", stored(in.origin, header::Origin)},
      {"The date", stored(StoredDate(in.date), header::Date)},
      {"Code of", stored(in.codeOf, header::CodeOf)},
      {"The packet name", c.packetFileName}};
  for (const auto& [label, text] : shown)
    if (text.find("U\"") != std::string::npos || text.find("U \"") != std::string::npos)
      return Plain(std::string(label) +
                       " holds U followed by a double quote, which would be read as Postit! "
                       "data.\nNothing was added.",
                   text);
  return std::nullopt;
}

// Turns the check into one that stores the file's bytes as a Postit!
// program named after the extraction name.
Status StoreAsPostit(const AddInput& in, std::string_view bytes, std::string why, AddCheck& c) {
  const std::string name(TrimTrailingBlanks(in.extractName));
  if (name.size() > static_cast<std::size_t>(header::ExtractName.width))
    return Plain("The extracted name " + name +
                     " is longer than 12 characters; a Postit! file is named by it.\nNothing "
                     "was added.",
                 name);
  if (auto refused = RefuseMarkerInView(in, c)) return *refused;
  Result<std::vector<std::string>> program = EncodePostit(bytes, name);
  if (!program) return program.failure();
  c.lines = std::move(program.value());
  c.asPostit = true;
  c.why = std::move(why);
  c.postitMark = true;
  c.errors = "None";
  c.canContinue = true;
  return Ok();
}

}  // namespace

bool LooksBinary(std::string_view firstBytes) {
  // Blank padding lets a file shorter than the sample be judged by its own bytes alone, since a
  // blank is no control byte. Twenty control bytes still pass as text; the twenty-first makes the
  // file binary.
  std::string buffer(kClassifyBytes, ' ');
  buffer.replace(0, std::min(firstBytes.size(), kClassifyBytes),
                 firstBytes.substr(0, std::min(firstBytes.size(), kClassifyBytes)));
  int control = 0;
  for (const char ch : buffer) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 && c != 9 && c != 10 && c != 12 && c != 13) ++control;
  }
  return control > kMaxControlBytes;
}

std::string BinaryKind(std::string_view b) {
  if (b.size() >= 2 && b[0] == 'M' && b[1] == 'Z') return "Binary (EXE?)";
  if (b.size() >= 2 && b[0] == 'P' && b[1] == 'K') return "Binary (ZIP?)";
  // Besides 252 0 (4.0 and 4.5 in practice), every version the decoder knows:
  // 7.x saves start 252 1 or 252 2.
  if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 252 && b[1] == '\0')
    return "Binary (Quick Save)";
  if (qb::DetectVersion(b)) return "Binary (Quick Save)";
  return "Binary (Unknown)";
}

std::string StoredDate(std::string_view maskText) {
  std::string out(maskText.substr(0, kEmptyDate.size()));
  for (char& c : out)
    if (c == '_') c = ' ';
  // A short text is completed from the same position of the empty mask, which keeps the literals
  // in their columns: "12-05" becomes "12-05-   (  :  )".
  if (out.size() < kEmptyDate.size()) out += kEmptyDate.substr(out.size());
  return out;
}

bool FitsDateMask(std::string_view text) {
  if (text.size() != kEmptyDate.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Position 8 is the blank between date and time. It looks like a digit place in the mask but
    // is a literal, so a digit or '_' there is refused.
    if (kEmptyDate[i] != ' ' || i == 8) {
      if (c != kEmptyDate[i]) return false;  // a literal
    } else if (!(c == ' ' || c == '_' || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

Result<std::string> CheckAdditionTexts(const AddInput& in) {
  std::string packetName = in.packetName;
  if (const auto dot = packetName.find('.'); dot != std::string::npos) packetName.resize(dot);

  const std::pair<const std::string*, const char*> required[] = {
      {&packetName, "You haven't specified a packet."},
      {&in.sourceFile, "You haven't specified a file to add."},
      {&in.extractName, "Extraction name must be specified."},
      {&in.subject, "Subject/Title must be specified."},
      {&in.author, "Author's name must be specified."},
  };
  for (const auto& [text, message] : required)
    if (TrimTrailingBlanks(*text).empty()) return Plain(message);

  const std::pair<const char*, const std::string*> texts[] = {
      {"The extracted name", &in.extractName},
      {"The subject", &in.subject},
      {"The author's name", &in.author},
      {"The origin", &in.origin},
      {"The date", &in.date},
      {"Code of", &in.codeOf}};
  for (const auto& [label, text] : texts)
    if (auto refused = RefuseUnstorableText(label, *text)) return *refused;
  // A packet lies in the current folder; a name leading elsewhere is none.
  if (packetName.find('/') != std::string::npos || packetName.find('\\') != std::string::npos)
    return Plain("A packet name cannot hold a folder: " + packetName, packetName);
  return UpperAZ(Trimmed(packetName)) + ".ZUP";
}

AddCheck PacketCheck(const std::string& packetFileName, const std::string& folder) {
  AddCheck c;
  c.packetFileName = packetFileName;
  c.packetPath = ResolveInFolder(folder, c.packetFileName);
  c.addingTo = c.packetFileName;
  if (!FileExists(c.packetPath)) c.addingTo += " (New Packet)";
  return c;
}

Result<AddCheck> CheckAddition(const AddInput& in, const std::string& folder) {
  Result<std::string> packetFileName = CheckAdditionTexts(in);
  if (!packetFileName) return packetFileName.failure();
  AddCheck c = PacketCheck(*packetFileName, folder);
  if (auto full =
          RefuseOverLimit(c.packetFileName, SnippetsHeld(c.packetPath), 1, "Nothing was added."))
    return *full;

  const std::string sourcePath = ResolvePath(Trimmed(in.sourceFile), folder);
  if (!FileExists(sourcePath)) return Plain(in.extractName + " file not found.", sourcePath);
  Result<std::unique_ptr<ByteSource>> src =
      OpenFileSource(sourcePath, in.extractName + " file not found.");
  if (!src) return src.failure();
  return CheckSource(in, std::move(c), **src);
}

Result<AddCheck> CheckSource(const AddInput& in, AddCheck c, ByteSource& source) {
  const std::string sourceName = Trimmed(in.sourceFile);
  const std::string& sourcePath = source.Name();
  ByteSource* const src = &source;
  c.file = UpperAZ(Trimmed(FileNamePart(sourceName)));
  c.sourceSize = src->Size();
  c.size = std::to_string(c.sourceSize);
  Result<std::string_view> first = src->View(0, kClassifyBytes);
  if (!first) return first.failure();

  if (in.decodeQuickSave && qb::DetectVersion(*first)) {
    Result<std::string_view> all = src->View(0, static_cast<std::size_t>(c.sourceSize));
    if (!all) return all.failure();
    std::optional<qb::Decoded> decoded = qb::Decode(*all);
    // A file of which nothing reads is not stored as its markers.
    const bool nothing = std::all_of(
        decoded->lines.begin(), decoded->lines.end(),
        [](const std::string& l) { return l.empty() || l.rfind("' [unreadable: ", 0) == 0; });
    if (nothing)
      return Plain("Nothing of " + c.file + " reads as QuickBASIC code.\nNothing was added.",
                   sourcePath);
    c.mode = "Binary (Quick Save)";
    c.postit = "N/A";
    c.errors = "None";
    c.canContinue = true;
    c.lines = std::move(decoded->lines);
    c.sourceSize = qb::JoinDosLines(c.lines).size();
    c.size = std::to_string(c.sourceSize);
    c.decoded = "Quick Save, decoded to " + std::to_string(c.lines.size()) + " lines";
    c.unreadable = decoded->unreadable;
    if (decoded->unreadable > 0)
      c.decoded += " (" + std::to_string(decoded->unreadable) + " unreadable, marked in the text)";
    if (const std::size_t bad = FirstLineWithSeparator(c.lines))
      return Plain(
          "Line " + std::to_string(bad) + " of the text decoded from " + c.file +
              " holds the character 227, which a snippet cannot store.\nNothing was added.",
          sourcePath);
    if (c.lines.size() > kMaxLines)
      return Plain("The text decoded from " + c.file + " has " + std::to_string(c.lines.size()) +
                       " lines; a snippet holds at most 9999.\nNothing was added.",
                   sourcePath);
    return c;
  }

  if (LooksBinary(*first)) {
    c.mode = BinaryKind(*first);
    c.postit = "USE IT!";
    c.errors = "Can't add binary files";
    c.canContinue = false;
    if (in.storeAs == StoreAs::Text) return c;
    Result<std::string_view> all = src->View(0, static_cast<std::size_t>(c.sourceSize));
    if (!all) return all.failure();
    if (Status s = StoreAsPostit(in, *all, c.mode, c); !s) return s.failure();
    return c;
  }
  c.mode = "ASCII (Unknown)";
  c.postit = "N/A";
  c.errors = "None";
  c.canContinue = true;

  Result<std::string_view> all = src->View(0, static_cast<std::size_t>(c.sourceSize));
  if (!all) return all.failure();
  if (in.storeAs == StoreAs::Postit) {
    if (Status s = StoreAsPostit(in, *all, c.mode, c); !s) return s.failure();
    return c;
  }
  c.lines = SplitSourceLines(*all);
  for (std::size_t i = 0; i < c.lines.size() && i < static_cast<std::size_t>(kPostitScanLines); ++i)
    if (c.lines[i].find(kPostitMarker) != std::string::npos) {
      c.postit = "YES";
      c.postitMark = true;
      break;
    }
  if (in.storeAs == StoreAs::PostitWhenNeeded) {
    std::string why;
    if (FirstLineWithSeparator(c.lines))
      why = "byte 227";
    else if (c.lines.size() > kMaxLines)
      why = std::to_string(c.lines.size()) + " lines";
    if (!why.empty()) {
      if (Status s = StoreAsPostit(in, *all, std::move(why), c); !s) return s.failure();
      return c;
    }
  }
  if (const std::size_t bad = FirstLineWithSeparator(c.lines))
    return Plain("Line " + std::to_string(bad) + " of " + c.file +
                     " holds the character 227, which a snippet cannot store.\n"
                     "Nothing was added.",
                 sourcePath);
  if (c.lines.size() > kMaxLines)
    return Plain(c.file + " has " + std::to_string(c.lines.size()) +
                     " lines; a snippet holds at most 9999.\nNothing was added.",
                 sourcePath);
  return c;
}

NewSnippet SnippetOf(const AddInput& in, const AddCheck& check) {
  NewSnippet s;
  s.author = in.author;
  s.subject = in.subject;
  s.origin = in.origin;
  s.date = StoredDate(in.date);
  s.codeOf = in.codeOf;
  s.extractName = in.extractName;
  s.postit = check.postitMark;
  s.special = in.special;
  s.sourceSize = check.sourceSize;
  return s;
}

Result<std::string> PerformAddition(const AddInput& in, const AddCheck& check) {
  if (!check.canContinue) return Plain(check.errors);
  // The append counts again under the packet's lock: the packet may have
  // grown since the check.
  const NewSnippet s = SnippetOf(in, check);
  Result<AppendOutcome> added = AppendSnippet(check.packetPath, s, check.lines);
  if (!added) return added.failure();
  return "Successfully added to" + check.packetFileName;
}

}  // namespace zup::authoring
