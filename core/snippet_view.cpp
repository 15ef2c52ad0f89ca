#include "core/snippet_view.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/files.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

class FileSink : public TextSink {
 public:
  FileSink(std::string path, bool atomic) : path_(std::move(path)), atomic_(atomic) {}
  ~FileSink() override {
    if (f_) {
      std::fclose(f_);
      if (atomic_) std::remove(WritePath().c_str());
    }
  }
  bool Open() override {
    f_ = std::fopen(WritePath().c_str(), "wb");
    if (f_) std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
    ok_ = f_ != nullptr;
    return ok_;
  }
  void Write(std::string_view bytes) override {
    if (f_ && std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) ok_ = false;
  }
  bool Close() override {
    if (!f_) return false;
    if (std::fclose(f_) != 0) ok_ = false;
    f_ = nullptr;
    if (atomic_) {
      std::error_code ec;
      if (ok_) std::filesystem::rename(WritePath(), path_, ec);
      if (!ok_ || ec) {
        std::remove(WritePath().c_str());
        ok_ = false;
      }
    }
    return ok_;
  }
  std::string Name() const override { return path_; }

 private:
  std::string WritePath() const { return atomic_ ? path_ + ".new~" : path_; }
  std::string path_;
  bool atomic_;
  std::FILE* f_ = nullptr;
  bool ok_ = false;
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

// Watches the lines written for the Postit! signature, within the first
// lines of the view, without holding a line: a matcher over the bytes that
// restarts at every line break.
class SignatureScan {
 public:
  void Feed(std::string_view bytes) {
    for (char c : bytes) {
      if (found_ || line_ >= kPostitScanLines) return;
      if (c == '\n' || c == '\r') {
        // CR LF counts as one break; a lone CR or LF breaks a line too, as
        // the text view shows it.
        if (!(c == '\n' && lastCr_)) ++line_;
        lastCr_ = c == '\r';
        matched_ = 0;
        continue;
      }
      lastCr_ = false;
      Step(c);
    }
  }
  bool found() const { return found_; }

 private:
  void Step(char c) {
    const std::string_view sig = kPostitSignature;
    // The signature's first byte occurs nowhere else in it, so after a
    // mismatch a match can only restart at the current byte.
    while (true) {
      if (sig[matched_] == c) {
        if (++matched_ == sig.size()) found_ = true;
        return;
      }
      if (matched_ == 0) return;
      matched_ = 0;
    }
  }
  std::size_t matched_ = 0;
  int line_ = 0;
  bool lastCr_ = false;
  bool found_ = false;
};

class ViewWriter {
 public:
  ViewWriter(TextSink& sink, bool scan) : sink_(sink), scan_(scan) {}
  void Write(std::string_view bytes) {
    sink_.Write(bytes);
    if (scan_) sig_.Feed(bytes);
  }
  void Line(std::string_view bytes) {
    Write(bytes);
    Write(kCrLf);
  }
  bool signatureFound() const { return sig_.found(); }

 private:
  TextSink& sink_;
  bool scan_;
  SignatureScan sig_;
};

}  // namespace

std::unique_ptr<TextSink> MakeFileSink(std::string path, bool atomic) {
  return std::make_unique<FileSink>(std::move(path), atomic);
}

std::unique_ptr<TextSink> MakeStreamSink(std::ostream& out, std::string name) {
  return std::make_unique<StreamSink>(out, std::move(name));
}

ViewResult ViewSnippet(const ViewRequest& request, TextSink& sink) {
  ViewResult out;
  out.packetFileName = FileNamePart(request.packet);
  const std::string packetPath = ResolvePath(request.packet, request.currentFolder);

  BufferedReader in(1 << 16);
  std::string header;
  if (request.headerPos < 0 || !in.Open(packetPath) ||
      !in.Seek(static_cast<std::uint64_t>(request.headerPos)) ||
      in.Read(header, static_cast<std::size_t>(header::kSize)) !=
          static_cast<std::size_t>(header::kSize)) {
    out.failure = Failure{MessageKind::Warning, msg::InaccessibleFile(request.contact),
                          "header at " + std::to_string(request.headerPos) + " of " + packetPath};
    return out;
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
    out.failure =
        Failure{MessageKind::Warning, msg::CorruptSnippet(request.contact, count.failPosition),
                "LineCount \"" + std::string(GetField(header, header::LineCount)) + "\" at " +
                    std::to_string(request.headerPos) + " of " + packetPath};
    return out;
  }
  if (!sink.Open()) {
    out.failure = Failure{MessageKind::Warning, msg::CouldNotCreate(sink.Name()),
                          "cannot create " + sink.Name()};
    return out;
  }

  ViewWriter w(sink, request.detectPostit && !out.postitEnabled);
  w.Line(kCommentRule);
  w.Line("' Subject: " + out.boxes.subject + "    Date: " + out.boxes.date);
  w.Line("'  Author: " + out.boxes.author + "    Code: " + out.boxes.code);
  w.Line("'  Origin: " + out.boxes.origin + "  Packet: " + out.packetFileName);
  w.Line(kCommentRule);

  // The body in blocks of 250 bytes: a line ended inside a block is written
  // with the carry-over of the previous block in front; a block without a
  // separator is written as it stands, continuing the line. Bytes after the
  // n-th separator belong to the next snippet.
  std::string carry;
  std::string block;
  std::int64_t written = 0;
  bool lineOpen = false;  // bytes of an unended line have been written
  while (written < n) {
    block.clear();
    if (in.Read(block, kViewBlockSize) == 0) {
      // The packet ends before the count is reached: show what there is,
      // its last line ended like every other.
      if (lineOpen || !carry.empty()) w.Line(carry);
      break;
    }
    std::string_view rest(block);
    bool endedInBlock = false;
    std::size_t sep;
    while (written < n && (sep = rest.find(kLineSeparator)) != std::string_view::npos) {
      if (!endedInBlock) {
        w.Write(carry);
        carry.clear();
      }
      w.Line(rest.substr(0, sep));
      rest.remove_prefix(sep + 1);
      ++written;
      endedInBlock = true;
      lineOpen = false;
    }
    if (endedInBlock) {
      carry.assign(rest);
    } else {
      w.Write(carry);
      w.Write(rest);
      carry.clear();
      lineOpen = true;
    }
  }
  in.Close();

  if (!sink.Close()) {
    out.failure = Failure{MessageKind::Warning, msg::CouldNotCreate(sink.Name()),
                          "writing " + sink.Name() + " failed"};
    return out;
  }
  if (w.signatureFound()) out.postitEnabled = true;
  out.completed = true;
  return out;
}

}  // namespace zup
