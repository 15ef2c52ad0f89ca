// zup_make_samples SOURCE_DIR OUTPUT_DIR
//
// Builds the sample packets that SOURCE_DIR/manifest.txt describes into
// OUTPUT_DIR, which must be empty or absent. Snippets are appended in manifest
// order through the packet library's own append, so the packets are exactly
// what adding the same files by hand would give; snippets marked new then get
// the new mark in their index entries, as a bundle installation leaves them.
// The output depends on nothing but the source files.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/atomic_file.h"
#include "core/files.h"
#include "core/records.h"
#include "core/snippet_append.h"
#include "ops/extract/postit.h"

namespace fs = std::filesystem;

namespace {

// A manifest source that starts with this is encoded into text lines before it is added. LoadBody
// cuts the prefix off, so "postit:a.bin" reads a.bin below SOURCE_DIR.
constexpr std::string_view kPostitPrefix = "postit:";

struct Row {
  int lineNo = 0;
  // The order here is the column order of the manifest. ReadManifest fills the row by position,
  // and since these nine fields share one type, a swapped pair would still compile and put values
  // in the wrong place.
  std::string packet, mark, subject, author, origin, date, code, extractName, source;
};

std::string Trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The loop runs one step past the end so that the last part is stored too. "a||b" split at the
  // bar gives three parts with an empty middle, and an empty text gives one empty part. The end
  // test comes first, so s[i] is not read out of range.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Ends the program at once. Packets appended before the failure stay in OUTPUT_DIR, which must be
// emptied before the next run because main refuses a folder with content.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "zup_make_samples: %s\n", what.c_str());
  std::exit(1);
}

// "MM-DD-YY (HH:MM)" as the add dialog's date mask gives it.
bool IsMaskedDate(std::string_view d) {
  // Checks the shape, not the values: a space may stand for a digit, so a mask with no digits
  // filled in passes, and so does 99-99-99 (99:99).
  constexpr std::string_view mask = "##-##-## (##:##)";
  if (d.size() != mask.size()) return false;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const bool ok =
        mask[i] == '#' ? ((d[i] >= '0' && d[i] <= '9') || d[i] == ' ') : d[i] == mask[i];
    if (!ok) return false;
  }
  return true;
}

std::vector<Row> ReadManifest(const std::string& path) {
  const auto text = zup::ReadWholeFile(path);
  if (!text) Fail("cannot read " + path);
  std::vector<Row> rows;
  int lineNo = 0;
  for (std::string line : Split(*text, '\n')) {
    ++lineNo;
    // The carriage return has to go here, since Trim leaves it and it would become part of the
    // last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    std::vector<std::string> f = Split(line, '|');
    const std::string where = path + ":" + std::to_string(lineNo);
    if (f.size() != 9) Fail(where + ": expected 9 fields, found " + std::to_string(f.size()));
    for (std::string& field : f) field = Trim(field);
    Row r{lineNo, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
    if (r.mark != "-" && r.mark != "special" && r.mark != "new")
      Fail(where + ": mark is -, special or new, not \"" + r.mark + "\"");
    if (!IsMaskedDate(r.date)) Fail(where + ": date \"" + r.date + "\" is not MM-DD-YY (HH:MM)");
    // Longer texts would be cut silently by the header fields.
    const std::pair<const std::string*, zup::Field> widths[] = {
        {&r.subject, zup::header::Subject},
        {&r.author, zup::header::Author},
        {&r.origin, zup::header::Origin},
        {&r.code, zup::header::CodeOf},
        {&r.extractName, zup::header::ExtractName}};
    // The pointers lead into r, so this check must stay ahead of the move into rows. A text
    // exactly as wide as its field passes.
    for (const auto& [value, field] : widths)
      if (value->size() > static_cast<std::size_t>(field.width))
        Fail(where + ": " + std::string(field.name) + " is longer than " +
             std::to_string(field.width));
    if (r.subject.empty() || r.author.empty() || r.extractName.empty() || r.source.empty())
      Fail(where + ": subject, author, extract name and source are required");
    rows.push_back(std::move(r));
  }
  return rows;
}

// Source files are kept with the line ends of their checkout; a snippet body
// is split at carriage returns, so bare line feeds become CR LF as in a DOS
// source file.
std::string WithDosLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Looks at the preceding byte of the input, so an existing CR LF stays as it is: "A\nB\r\n"
    // becomes "A\r\nB\r\n".
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

struct Body {
  std::vector<std::string> lines;
  std::uint64_t sourceSize = 0;
  bool postit = false;
};

Body LoadBody(const std::string& srcDir, const Row& r) {
  const std::string where = "manifest line " + std::to_string(r.lineNo);
  Body body;
  if (r.source.rfind(kPostitPrefix, 0) == 0) {
    const std::string file = r.source.substr(kPostitPrefix.size());
    const auto bytes = zup::ReadWholeFile(zup::JoinPath(srcDir, file));
    if (!bytes) Fail(where + ": cannot read " + file);
    auto program = zup::EncodePostit(*bytes, zup::FileNamePart(file));
    if (!program) Fail(where + ": " + program.failure().message + " " + program.failure().detail);
    body.lines = std::move(program.value());
    // Decodes the lines again and compares them with the input, so a program that would not come
    // back byte for byte stops the build before it is appended.
    if (zup::DecodePostit(body.lines) != *bytes) Fail(where + ": the Postit! form does not decode");
    // The size of the program as a DOS text file.
    for (const std::string& l : body.lines) body.sourceSize += l.size() + 2;
    body.postit = true;
  } else {
    const auto text = zup::ReadWholeFile(zup::JoinPath(srcDir, r.source));
    if (!text) Fail(where + ": cannot read " + r.source);
    const std::string dos = WithDosLineEnds(*text);
    // Both the lines and the size come from the converted text: "A\nB\n" has 4 bytes on disk and
    // counts as 6.
    body.lines = zup::SplitSourceLines(dos);
    body.sourceSize = dos.size();
  }
  return body;
}

// Sets the mark byte of the given entries in a copy of the index held in memory, then writes it
// back in one go. A number without an entry ends the program before the write, so the index on
// disk then keeps its old content.
void MarkNew(const std::string& packetPath, const std::vector<std::uint64_t>& numbers) {
  const std::string indexPath = zup::ResolvePath(zup::IndexPathOf(packetPath), "");
  auto index = zup::ReadWholeFile(indexPath);
  if (!index) Fail("cannot read " + indexPath);
  for (std::uint64_t n : numbers) {
    // Numbers start at 1 and entries have a fixed size, so number 3 begins after 2 * kSize bytes.
    const std::size_t at = (n - 1) * zup::index_entry::kSize + zup::index_entry::Mark.offset();
    if (at >= index->size()) Fail(indexPath + " has no entry " + std::to_string(n));
    (*index)[at] = zup::kMarkNew;
  }
  const zup::Status written = zup::WriteFileAtomically(indexPath, *index);
  if (!written) Fail(written.failure().message + " " + written.failure().detail);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zup_make_samples SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  const std::string srcDir = argv[1];
  const fs::path outDir = fs::absolute(argv[2]);
  std::error_code ec;
  if (fs::exists(outDir, ec) && !fs::is_empty(outDir, ec))
    Fail(outDir.string() + " is not empty; the samples are built into an empty folder");

  // The whole manifest is read and checked before the first append, so a bad row leaves OUTPUT_DIR
  // untouched.
  const std::vector<Row> rows = ReadManifest(zup::JoinPath(srcDir, "manifest.txt"));
  std::map<std::string, std::vector<std::uint64_t>> newEntries;  // packet path -> numbers
  std::map<std::string, std::uint64_t> counts;
  for (const Row& r : rows) {
    const fs::path packet = outDir / fs::path(r.packet);
    fs::create_directories(packet.parent_path(), ec);
    if (ec) Fail("cannot create " + packet.parent_path().string() + ": " + ec.message());

    Body body = LoadBody(srcDir, r);
    zup::NewSnippet s;
    s.author = r.author;
    s.subject = r.subject;
    s.origin = r.origin;
    s.date = r.date;
    s.codeOf = r.code;
    s.extractName = r.extractName;
    s.postit = body.postit;
    s.special = r.mark == "special";
    s.sourceSize = body.sourceSize;
    const auto added = zup::AppendSnippet(packet.string(), s, body.lines);
    if (!added)
      Fail(r.packet + ": " + added.failure().message + " (" + added.failure().detail + ")");

    // The first row of a packet gives 1. This equals the entry's place in the index because the
    // folder started empty and each row appends one snippet to its packet.
    const std::uint64_t number = ++counts[packet.string()];
    if (r.mark == "new") newEntries[packet.string()].push_back(number);
  }
  for (const auto& [packet, numbers] : newEntries) MarkNew(packet, numbers);

  std::printf("%zu snippets in %zu packets written to %s\n", rows.size(), counts.size(),
              outDir.string().c_str());
  return 0;
}
