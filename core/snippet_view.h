// The text of the code view of one snippet: the header boxes, the five-line
// comment block and the body, written to a sink with CR LF line ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "core/byte_source.h"
#include "core/failure.h"
#include "core/messages.h"

namespace zup {

// Where the view text goes: the window's temporary file, stdout, an
// extraction file.
class TextSink {
 public:
  virtual ~TextSink() = default;
  // Creates or empties the target; false when it cannot.
  virtual bool Open() = 0;
  virtual void Write(std::string_view bytes) = 0;
  // Whether WritePieces hands pieces to the system as they are: then the
  // view writes long lines from where they were read, without a copy.
  virtual bool TakesPieces() const { return false; }
  virtual void WritePieces(std::span<const std::string_view> pieces) {
    for (const std::string_view p : pieces) Write(p);
  }
  // Finishes the target; false when a write failed.
  virtual bool Close() = 0;
  // The name shown in the "Could not create" message.
  virtual std::string Name() const = 0;
  // Why the last Open or Close failed, for a failure's detail.
  virtual std::string Error() const { return {}; }
};

// A file written in place (the temporary view file) or, with `atomic`, through
// a new file renamed over the target when complete (a device or FIFO in the
// target's place is written directly, never replaced).
std::unique_ptr<TextSink> MakeFileSink(std::string path, bool atomic);
std::unique_ptr<TextSink> MakeStreamSink(std::ostream& out, std::string name);

struct ViewRequest {
  std::string packet;          // CurrentPacket: a packet path, or a bare name for a search hit
  std::int64_t headerPos = 0;  // 0-based
  std::string currentFolder;   // relative packet names are looked up here
  bool detectPostit = true;
  Contact contact;
};

struct HeaderBoxes {
  std::string author, subject, origin, date, code, lines;
};

struct ViewResult {
  bool headerRead = false;  // boxes, extractName and postitEnabled are valid
  HeaderBoxes boxes;
  std::string extractName;  // ShownExtractName: header columns 154-165
  bool postitEnabled = false;
  std::string packetFileName;  // the file-name part of the packet
  bool completed = false;      // the text was written to the sink
  std::optional<Failure> failure;
};

// The comment-block rule: 75 characters of "'===...".
inline constexpr std::string_view kCommentRule =
    "'===========================================================================";
inline constexpr std::string_view kPostitSignature = "'Created by PostIt! 7.";
inline constexpr int kPostitScanLines = 20;

// Reads the snippet at `request.headerPos` of `packet` and writes its view
// text to the sink. A read error is a failure naming the file and the error.
ViewResult ViewSnippet(ByteSource& packet, const ViewRequest& request, TextSink& sink);
// Opens the packet that `request.packet` names and delegates.
ViewResult ViewSnippet(const ViewRequest& request, TextSink& sink);

}  // namespace zup
