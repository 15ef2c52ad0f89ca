#include "core/snippet_view.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/atomic_file.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

// The body is read in pieces that stay in the processor's cache while they
// are copied into the text, which goes out a megabyte at a time: a snippet
// of any size costs few system calls.
constexpr std::size_t kReadBlock = 1 << 18;

// Writes a file in place (the temporary view file: the interpreter is handed
// this very path). Unbuffered, since the view gathers its text into large
// blocks itself.
class InPlaceFileSink : public TextSink {
 public:
  explicit InPlaceFileSink(std::string path) : path_(std::move(path)) {}
  bool Open() override {
    out_.rdbuf()->pubsetbuf(nullptr, 0);
    out_.open(path_, std::ios::binary | std::ios::trunc);
    if (!out_) error_ = path_ + ": " + std::strerror(errno);
    return static_cast<bool>(out_);
  }
  void Write(std::string_view bytes) override {
    if (!out_) return;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_ && error_.empty()) error_ = path_ + ": write: " + std::strerror(errno);
  }
  bool Close() override {
    if (!out_.is_open()) return false;
    out_.close();
    if (!out_ && error_.empty()) error_ = path_ + ": close: " + std::strerror(errno);
    return static_cast<bool>(out_);
  }
  std::string Name() const override { return path_; }
  std::string Error() const override { return error_; }

 private:
  std::string path_;
  std::ofstream out_;
  std::string error_;
};

// Writes a file through AtomicFile: the target is replaced only when the
// whole text is written. An extracted text is the user's file, not a packet,
// so it is not forced to the disk before the rename.
class AtomicFileSink : public TextSink {
 public:
  explicit AtomicFileSink(std::string path) : path_(std::move(path)) {}
  bool Open() override { return Keep(file_.Open(path_)); }
  void Write(std::string_view bytes) override {
    if (ok_) Keep(file_.Write(bytes));
  }
  bool TakesPieces() const override { return true; }
  void WritePieces(std::span<const std::string_view> pieces) override {
    if (ok_) Keep(file_.Write(pieces));
  }
  bool Close() override { return ok_ && Keep(file_.Commit(DiskSync::Leave)); }
  std::string Name() const override { return path_; }
  std::string Error() const override { return error_; }

 private:
  bool Keep(const Status& s) {
    ok_ = s.ok();
    if (!ok_) error_ = s.failure().detail;
    return ok_;
  }
  std::string path_;
  AtomicFile file_;
  bool ok_ = false;
  std::string error_;
};

class StreamSink : public TextSink {
 public:
  StreamSink(std::ostream& out, std::string name) : out_(out), name_(std::move(name)) {}
  bool Open() override { return static_cast<bool>(out_); }
  void Write(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  bool Close() override {
    out_.flush();
    return static_cast<bool>(out_);
  }
  std::string Name() const override { return name_; }

 private:
  std::ostream& out_;
  std::string name_;
};

constexpr std::string_view kCrLf = "\r\n";

// Watches the text written for the Postit! signature within the first lines
// of the view. CR LF counts as one line break, and a lone CR or LF breaks a
// line too, as the text view shows it. The signature cannot span a break,
// so each stretch between breaks is searched at once, with a partial match
// carried from one piece of text to the next.
class SignatureScan {
 public:
  bool done() const { return found_ || line_ >= kPostitScanLines; }
  bool found() const { return found_; }

  void Feed(std::string_view bytes) {
    while (!done() && !bytes.empty()) {
      const std::size_t brk = NextBreak(bytes);
      Scan(bytes.substr(0, brk));
      if (brk == bytes.size()) return;
      const char c = bytes[brk];
      if (brk > 0) lastCr_ = false;
      if (!(c == '\n' && lastCr_)) ++line_;
      lastCr_ = c == '\r';
      matched_ = 0;
      bytes.remove_prefix(brk + 1);
    }
  }

 private:
  static std::size_t NextBreak(std::string_view b) {
    const void* cr = std::memchr(b.data(), '\r', b.size());
    std::size_t n =
        cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - b.data()) : b.size();
    const void* lf = std::memchr(b.data(), '\n', n);
    if (lf) n = static_cast<std::size_t>(static_cast<const char*>(lf) - b.data());
    return n;
  }

  // A stretch of one line.
  void Scan(std::string_view seg) {
    if (seg.empty()) return;
    const std::string_view sig = kPostitSignature;
    if (matched_ > 0) {
      const std::string_view need = sig.substr(matched_);
      if (seg.substr(0, need.size()) == need) {
        found_ = true;
        return;
      }
      if (seg.size() < need.size() && need.substr(0, seg.size()) == seg) {
        matched_ += seg.size();
        return;
      }
      matched_ = 0;
    }
    if (seg.find(sig) != std::string_view::npos) {
      found_ = true;
      return;
    }
    // The signature's first byte occurs nowhere else in it, so a match that
    // the next piece may complete starts at the last such byte.
    const std::size_t from = seg.size() > sig.size() ? seg.size() - sig.size() : 0;
    const std::string_view end = seg.substr(from);
    const std::size_t q = end.rfind(sig[0]);
    if (q != std::string_view::npos) {
      const std::string_view tail = end.substr(q);
      if (sig.substr(0, tail.size()) == tail) matched_ = tail.size();
    }
  }

  std::size_t matched_ = 0;
  int line_ = 0;
  bool lastCr_ = false;
  bool found_ = false;
};

// Gathers the view text into blocks for the sink, and shows it to the
// signature scan while that still looks. Every block but the last is full:
// written from a page boundary to a file offset that is a multiple of its
// size, the system copies it at full speed, and an atomic file writes it as
// it is instead of gathering it again. For a sink that takes pieces, a long
// line is not copied into the block: it goes out from where it was read, the
// block's bytes before it as a piece of their own.
class ViewWriter {
 public:
  static constexpr std::size_t kOutBlock = AtomicFile::kWriteBlock;
  // A line at least this long is written from where it lies.
  static constexpr std::size_t kInPlace = 1024;

  ViewWriter(TextSink& sink, bool scan)
      : sink_(sink), scan_(scan), pieces_(sink.TakesPieces()), block_(kOutBlock) {}
  void Write(std::string_view bytes) {
    if (scan_ && !sig_.done()) sig_.Feed(bytes);
    while (!bytes.empty()) {
      const std::size_t n = std::min(bytes.size(), kOutBlock - used_);
      std::memcpy(block_.data() + used_, bytes.data(), n);
      used_ += n;
      bytes.remove_prefix(n);
      if (used_ == kOutBlock) Flush();
    }
  }
  void Line(std::string_view bytes) {
    Write(bytes);
    Write(kCrLf);
  }
  // Body bytes, which stay where they are until Release: copied into the
  // block when short, else kept as a piece.
  void Body(std::string_view bytes) {
    if (!pieces_ || bytes.size() < kInPlace) {
      Write(bytes);
      return;
    }
    if (scan_ && !sig_.done()) sig_.Feed(bytes);
    if (used_ > pieceFrom_) out_.emplace_back(block_.data() + pieceFrom_, used_ - pieceFrom_);
    pieceFrom_ = used_;
    out_.push_back(bytes);
  }
  void BodyLine(std::string_view bytes) {
    Body(bytes);
    Body(kCrLf);
  }
  // Writes what points into the body's bytes, before they are read over.
  void Release() {
    if (!out_.empty()) Flush();
  }
  void Flush() {
    if (out_.empty()) {
      if (used_ > 0) sink_.Write(std::string_view(block_.data(), used_));
    } else {
      if (used_ > pieceFrom_) out_.emplace_back(block_.data() + pieceFrom_, used_ - pieceFrom_);
      sink_.WritePieces(out_);
      out_.clear();
    }
    used_ = 0;
    pieceFrom_ = 0;
  }
  bool signatureFound() const { return sig_.found(); }

 private:
  TextSink& sink_;
  bool scan_;
  bool pieces_;
  SignatureScan sig_;
  PageBuffer block_;
  std::size_t used_ = 0;
  std::size_t pieceFrom_ = 0;          // the block's bytes from here are in no piece yet
  std::vector<std::string_view> out_;  // the pieces to write, in order
};

}  // namespace

std::unique_ptr<TextSink> MakeFileSink(std::string path, bool atomic) {
  if (atomic) return std::make_unique<AtomicFileSink>(std::move(path));
  return std::make_unique<InPlaceFileSink>(std::move(path));
}

std::unique_ptr<TextSink> MakeStreamSink(std::ostream& out, std::string name) {
  return std::make_unique<StreamSink>(out, std::move(name));
}

ViewResult ViewSnippet(ByteSource& packet, const ViewRequest& request, TextSink& sink) {
  ViewResult out;
  out.packetFileName = FileNamePart(request.packet);
  const auto headerSize = static_cast<std::size_t>(header::kSize);
  const std::string where = "header at byte " + std::to_string(request.headerPos) + " of " +
                            packet.Name() + " (" + std::to_string(packet.Size()) + " bytes)";

  std::string header;
  {
    Result<std::string_view> got =
        request.headerPos < 0
            ? Result<std::string_view>(std::string_view{})
            : packet.View(static_cast<std::uint64_t>(request.headerPos), headerSize);
    if (!got || got->size() < headerSize) {
      out.failure = Failure{MessageKind::Warning, msg::InaccessibleFile(request.contact),
                            got ? where + ": beyond the end of the file" : got.failure().detail};
      return out;
    }
    header.assign(*got);
  }

  out.headerRead = true;
  out.boxes.author = std::string(GetField(header, header::Author));
  out.boxes.subject = std::string(GetField(header, header::Subject));
  out.boxes.origin = std::string(GetField(header, header::Origin));
  out.boxes.date = std::string(GetField(header, header::Date));
  out.boxes.code = std::string(GetField(header, header::CodeOf));
  const NumberConversion count = ConvertNumberField(GetField(header, header::LineCount));
  const std::string sizeText(TrimTrailingBlanks(GetField(header, header::SourceSize)));
  const std::int64_t n = count.ok ? count.value : 0;
  out.boxes.lines = std::to_string(n + 5) + "  (" + sizeText + " bytes)";
  out.extractName = std::string(GetField(header, header::ExtractName));
  out.postitEnabled = GetField(header, header::PostitMark) == std::string_view("\0", 1);

  if (!count.ok) {
    out.failure = Failure{
        MessageKind::Warning, msg::CorruptSnippet(request.contact, count.failPosition),
        "LineCount \"" + std::string(GetField(header, header::LineCount)) + "\" in the " + where};
    return out;
  }
  if (!sink.Open()) {
    out.failure = Failure{MessageKind::Warning, msg::CouldNotCreate(sink.Name()),
                          sink.Error().empty() ? "cannot create " + sink.Name() : sink.Error()};
    return out;
  }

  ViewWriter w(sink, request.detectPostit && !out.postitEnabled);
  w.Line(kCommentRule);
  w.Line("' Subject: " + out.boxes.subject + "    Date: " + out.boxes.date);
  w.Line("'  Author: " + out.boxes.author + "    Code: " + out.boxes.code);
  w.Line("'  Origin: " + out.boxes.origin + "  Packet: " + out.packetFileName);
  w.Line(kCommentRule);

  // The body: n lines, each ended by a separator. Bytes after the n-th
  // separator belong to the next snippet. A packet that ends before the
  // count is reached shows what there is, its last line ended like every
  // other.
  std::uint64_t at = static_cast<std::uint64_t>(request.headerPos) + headerSize;
  std::int64_t written = 0;
  bool lineOpen = false;  // bytes of an unended line have been written
  while (written < n) {
    Result<std::string_view> got = packet.View(at, kReadBlock);
    if (!got) {
      out.failure = got.failure();
      out.failure->detail += " (body of the " + where + ")";
      return out;
    }
    std::string_view rest = *got;
    if (rest.empty()) {
      if (lineOpen) w.Write(kCrLf);
      break;
    }
    at += rest.size();
    while (written < n && !rest.empty()) {
      const void* sep = std::memchr(rest.data(), kLineSeparator, rest.size());
      // Bytes that another program cut away are not written out.
      if (packet.Changed()) break;
      if (!sep) {
        w.Body(rest);
        lineOpen = true;
        break;
      }
      const auto len = static_cast<std::size_t>(static_cast<const char*>(sep) - rest.data());
      w.BodyLine(rest.substr(0, len));
      rest.remove_prefix(len + 1);
      ++written;
      lineOpen = false;
    }
    if (!packet.Changed()) w.Release();
  }
  if (Status s = packet.Unchanged(); !s) {
    out.failure = s.failure();
    return out;
  }
  w.Flush();

  if (!sink.Close()) {
    out.failure =
        Failure{MessageKind::Warning, msg::CouldNotCreate(sink.Name()),
                sink.Error().empty() ? "writing " + sink.Name() + " failed" : sink.Error()};
    return out;
  }
  if (w.signatureFound()) out.postitEnabled = true;
  out.completed = true;
  return out;
}

ViewResult ViewSnippet(const ViewRequest& request, TextSink& sink) {
  const std::string packetPath = ResolvePath(request.packet, request.currentFolder);
  // Read through a small buffer, not mapped: the body is read once from
  // front to back, and copying it piece by piece through the processor's
  // cache costs less than a mapping's page faults and its unmapping.
  Result<std::unique_ptr<ByteSource>> packet = OpenFileSource(packetPath, {}, false);
  if (!packet) {
    ViewResult out;
    out.packetFileName = FileNamePart(request.packet);
    out.failure = packet.failure();
    out.failure->kind = MessageKind::Warning;
    out.failure->message = msg::InaccessibleFile(request.contact);
    return out;
  }
  (*packet)->SetWindow(kReadBlock);
  return ViewSnippet(**packet, request, sink);
}

}  // namespace zup
