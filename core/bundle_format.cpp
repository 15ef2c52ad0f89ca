/*
 * Writes and reads the fixed-column lines that describe a bundle. ComposeUpdateLine refuses a
 * packet whose name, count or size would not survive the narrower columns used for reading.
 * ReadUpdateFile goes the other way: it cuts the text into lines, parses the fields, turns the
 * sizes and counts into byte positions by running sums, and then checks those positions against
 * the bundle's size. The ByteSource overload bounds how much is read and passes the bytes to the
 * string_view overload. Nothing here touches the disk beyond that source, so a refusal leaves no
 * state behind.
 */
#include "core/bundle_format.h"

#include "core/text.h"
#include "core/text_lines.h"

namespace zup {

namespace {

// The text is for the user and gets the closing sentence added; the detail carries the raw values
// behind the refusal.
Failure Refusal(std::string_view updateName, std::string text, std::string detail) {
  return Failure{MessageKind::Warning,
                 std::move(text) + "\nThe bundle was not installed; nothing was changed.",
                 std::string(updateName) + ": " + std::move(detail)};
}

std::string LineOf(std::string_view updateName, int line) {
  return "Line " + std::to_string(line) + " of " + std::string(updateName);
}

// Decimal digits after leading blanks; false when anything else is there or
// nothing is. 64 bits hold every 10-digit field.
bool ReadCountField(std::string_view field, std::uint64_t& value) {
  // Blanks are allowed around the digits but not between them: "  42 " gives 42, while "4 2", "-5"
  // and a blank field are refused. After a refusal value may hold a partial number, so callers
  // must not use it.
  const std::string_view t = TrimTrailingBlanks(field);
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i == t.size()) return false;
  value = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(t[i] - '0');
  }
  return true;
}

// The update file's lines; a byte 26 ends a text file.
std::vector<std::string_view> TextLines(std::string_view bytes) {
  // Lines after that byte count neither as entries nor towards the line limit.
  if (const auto eof = bytes.find('\x1a'); eof != std::string_view::npos)
    bytes = bytes.substr(0, eof);
  return SplitLines(bytes);
}

}  // namespace

// Cuts four characters whatever they are: "ABC.XYZ" gives "ABC", but "AB.CDEF" gives "AB.". A name
// shorter than four gives an empty one, which ComposeUpdateLine then refuses.
std::string UpdateNameOf(std::string_view packetFileName) {
  return std::string(
      packetFileName.substr(0, packetFileName.size() >= 4 ? packetFileName.size() - 4 : 0));
}

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Both separators and the colon are refused on every platform. The cast matters where char is
  // signed: without it bytes from 128 up would be negative and be taken for control bytes.
  for (const char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

Result<std::string> ComposeUpdateLine(std::string_view packetFileName, std::uint64_t count,
                                      std::uint64_t size) {
  using namespace update_entry;
  const std::string name = UpdateNameOf(packetFileName);
  const auto refuse = [&](std::string why, std::string detail) {
    return Failure{MessageKind::Warning,
                   "The packet " + std::string(packetFileName) + " cannot go into a bundle:\n" +
                       std::move(why) + "\nNo bundle was written.",
                   std::string(packetFileName) + ": " + std::move(detail)};
  };
  // Tests the 13 columns that are read back, not the 15 that are written; a 14-character name
  // would fit the line but come back cut.
  if (name.size() > static_cast<std::size_t>(ReadName.width))
    return refuse("its name is longer than 13 characters.",
                  std::string(ReadName.name) + " \"" + name + "\" has " +
                      std::to_string(name.size()) + " characters");
  // Trims first because reading trims too; a name of blanks alone becomes empty and is refused.
  if (!IsBareFileName(std::string(TrimTrailingBlanks(name))))
    return refuse("its name cannot be installed.",
                  std::string(ReadName.name) + " \"" + name + "\"");
  if (count > kMaxCount)
    return refuse("it holds more than 99999 snippets.",
                  std::string(ReadCount.name) + " " + std::to_string(count));
  if (size > kMaxSize)
    return refuse("its size has more than 10 digits.",
                  std::string(ReadSize.name) + " " + std::to_string(size));
  // The record is padded only up to the size field. The size follows without padding, so the
  // line's length varies with its digits.
  std::string line = BlankRecord(Size.offset());
  PutField(line, Name, name);
  if (Status fits = PutNumberField(line, Count, count); !fits) return fits.failure();
  line += std::to_string(size);
  line += "\r\n";
  return line;
}

Result<BundleTable> ReadUpdateFile(std::string_view bytes, std::uint64_t bundleSize,
                                   std::string_view updateName) {
  using namespace update_entry;
  const std::vector<std::string_view> lines = TextLines(bytes);
  // Checked before any line is parsed, which also bounds the sums below: 100 sizes of ten digits
  // stay under 10^12, far inside 64 bits.
  if (lines.size() > kMaxEntries)
    return Refusal(updateName,
                   "The update file " + std::string(updateName) + " has more than " +
                       std::to_string(kMaxEntries) + " lines.",
                   std::to_string(lines.size()) + " lines");
  BundleTable table;
  // Stops at the first bad line, testing name, then count, then size, so the user is told of one
  // problem at a time.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    UpdateEntry e;
    e.line = static_cast<int>(i) + 1;
    e.text = std::string(lines[i]);
    e.name = std::string(TrimTrailingBlanks(GetField(lines[i], ReadName)));
    if (!IsBareFileName(e.name))
      return Refusal(
          updateName,
          LineOf(updateName, e.line) + " names \"" + e.name + "\", which is not a plain file name.",
          "line " + std::to_string(e.line) + ": " + std::string(ReadName.name) + " \"" + e.name +
              "\"");
    const std::string_view countText = GetField(lines[i], ReadCount);
    if (!ReadCountField(countText, e.count))
      return Refusal(
          updateName,
          LineOf(updateName, e.line) + ": the snippet count \"" +
              std::string(TrimTrailingBlanks(countText)) + "\" is not a number.",
          "line " + std::to_string(e.line) + ": columns 16-20 \"" + std::string(countText) + "\"");
    const std::string_view sizeText = GetField(lines[i], ReadSize);
    if (!ReadCountField(sizeText, e.size))
      return Refusal(
          updateName,
          LineOf(updateName, e.line) + ": the packet size \"" +
              std::string(TrimTrailingBlanks(sizeText)) + "\" is not a number.",
          "line " + std::to_string(e.line) + ": columns 30-39 \"" + std::string(sizeText) + "\"");
    // indexStart doubles as the running total of packet bytes. Sizes 100 and 50 give packet
    // positions 0 and 100 and leave indexStart at 150.
    e.packetPos = table.indexStart;
    table.indexStart += e.size;
    table.entries.push_back(std::move(e));
  }
  std::uint64_t pos = table.indexStart;
  // Needs a second pass because the index region starts only after the last packet, a position
  // known once the sizes are summed. With indexStart 150 and counts 2 and 3, the index positions
  // are 150 and 150 + 2 * kSize.
  for (UpdateEntry& e : table.entries) {
    e.indexPos = pos;
    pos += static_cast<std::uint64_t>(index_entry::kSize) * e.count;
  }
  table.end = pos;
  // Packet bytes first: a size that runs past the end pushes every index
  // region out too, and the line to name is the one with that size.
  const auto past = [&](const UpdateEntry& e, bool index) {
    return index ? e.indexPos + index_entry::kSize * e.count > bundleSize
                 : e.packetPos + e.size > bundleSize;
  };
  for (const bool index : {false, true})
    for (const UpdateEntry& e : table.entries) {
      if (past(e, index))
        return Refusal(updateName,
                       LineOf(updateName, e.line) + " reaches past the end of the bundle (" +
                           std::to_string(bundleSize) + " bytes).",
                       "line " + std::to_string(e.line) + ": packet bytes " +
                           std::to_string(e.packetPos) + "+" + std::to_string(e.size) +
                           ", index bytes " + std::to_string(e.indexPos) + "+" +
                           std::to_string(index_entry::kSize * e.count) + ", bundle " +
                           std::to_string(bundleSize));
    }
  return table;
}

Result<BundleTable> ReadUpdateFile(ByteSource& source, std::uint64_t bundleSize,
                                   std::string_view updateName) {
  // More than 100 lines of at most a few dozen bytes is refused anyway; a
  // huge file is read only as far as the limit can be decided.
  constexpr std::uint64_t kEnough = 1 << 20;
  const std::uint64_t take = source.Size() < kEnough ? source.Size() : kEnough;
  Result<std::string_view> bytes = source.View(0, static_cast<std::size_t>(take));
  if (!bytes) return bytes.failure();
  // A file over 1 MiB is refused either way: with at most 100 lines in the part read, here; with
  // more, by the line limit in the other overload.
  if (take < source.Size() && TextLines(*bytes).size() <= update_entry::kMaxEntries)
    return Refusal(updateName, "The update file " + std::string(updateName) + " is too long.",
                   std::to_string(source.Size()) + " bytes");
  return ReadUpdateFile(*bytes, bundleSize, updateName);
}

}  // namespace zup
