#include "ops/catalogue/html_catalogue.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/atomic_file.h"
#include "core/byte_source.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/packet_store.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

// Collects the page in one string. Line appends its pieces as they stand, so text read from a
// packet goes through Escaped instead.
class Page {
 public:
  void Line(std::string_view s) {
    out_ += s;
    out_ += "\r\n";
  }
  template <typename... P>
  void Line(std::string_view a, P&&... rest) {
    out_ += a;
    (out_ += ... += rest);
    out_ += "\r\n";
  }
  void Escaped(std::string_view text) { AppendEscaped(out_, text); }
  std::string& bytes() { return out_; }

  static bool NeedsEscape(char c) { return c == '&' || c == '<' || c == '>' || c == '"'; }
  // Copies each run of plain characters whole, then replaces the character that stopped it.
  // Static, so that EscapeHtml can use it without a page.
  static void AppendEscaped(std::string& out, std::string_view text) {
    while (!text.empty()) {
      std::size_t plain = 0;
      while (plain < text.size() && !NeedsEscape(text[plain])) ++plain;
      out.append(text.substr(0, plain));
      if (plain == text.size()) return;
      switch (text[plain]) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        default:
          out += "&quot;";
          break;
      }
      text.remove_prefix(plain + 1);
    }
  }

 private:
  std::string out_;
};

// The headers of a packet, read through a large window. It is never mapped:
// a packet that another program cuts short while the page is written then
// reads short, where a mapping would kill the program.
class HeaderReader {
 public:
  ~HeaderReader() {
    if (f_) std::fclose(f_);
  }
  Status Open(const std::string& path, std::optional<std::uint64_t> limit) {
    if (f_) std::fclose(f_);  // opened again: a change renamed a file of the pair
    f_ = nullptr;
    len_ = 0;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      Result<std::unique_ptr<ByteSource>> refused = OpenFileSource(path);
      if (!refused) return refused.failure();
    }
    f_ = std::fopen(path.c_str(), "rb");
    if (!f_) return OpenFileSource(path).failure();
    path_ = path;
    size_ = std::filesystem::file_size(path, ec);
    if (limit) size_ = std::min(size_, *limit);
    return Ok();
  }
  std::uint64_t size() const { return size_; }
  // Up to 165 bytes at `pos`, fewer at the end of the file.
  Result<std::string_view> Header(std::uint64_t pos) {
    if (pos >= size_) return std::string_view{};
    if (pos >= start_ && pos + header::kSize <= start_ + len_)
      return std::string_view(buf_.data() + (pos - start_), header::kSize);
    if (buf_.empty()) buf_.resize(kWindow);
    if (std::fseek(f_, static_cast<long>(pos), SEEK_SET) != 0 ||
        (len_ = std::fread(buf_.data(), 1, buf_.size(), f_), std::ferror(f_))) {
      const int err = errno;
      len_ = 0;
      return FileFailure(path_, "read " + path_ + " at " + std::to_string(pos), err);
    }
    start_ = pos;
    return std::string_view(buf_.data(), len_ < header::kSize ? len_ : header::kSize);
  }

 private:
  static constexpr std::size_t kWindow = 4 << 20;
  std::FILE* f_ = nullptr;
  std::string path_;
  std::uint64_t size_ = 0;
  std::vector<char> buf_;
  std::uint64_t start_ = 0;
  std::size_t len_ = 0;
};

// A field of the header taken as text that ends at its first byte 0.
std::string_view TextField(std::string_view text, Field f) {
  return GetField(text, f);
}

// Adds the row to exactly one dialect counter, so on a finished page the four add up to the
// snippets. The head may be short or empty, so nothing here may count on a full header.
void WriteRow(Page& page, std::string_view head, CatalogueCounts& c) {
  const std::string_view text = head.substr(0, head.find('\0'));
  // Looked up in the whole head and not in the cut text, so a zero byte earlier in the header does
  // not hide the mark.
  const bool postit = head.size() > static_cast<std::size_t>(header::PostitMark.offset()) &&
                      head[static_cast<std::size_t>(header::PostitMark.offset())] == kPostitEncoded;
  const std::string_view codeOf = TextField(text, header::CodeOf);
  switch (DialectGroupOf(codeOf)) {
    case DialectGroup::QB:
      ++c.qb;
      break;
    case DialectGroup::PB:
      ++c.pb;
      break;
    case DialectGroup::Asic:
      ++c.asic;
      break;
    case DialectGroup::Other:
      ++c.other;
      break;
  }
  page.Line("<TR>");
  page.Line("<TD ALIGN=CENTER NOWRAP>");
  page.Escaped(codeOf);
  page.Line("");
  page.Line("</TD>");
  page.Line("<TD ALIGN=CENTER NOWRAP>");
  if (postit) {
    ++c.postit;
    page.bytes() += "<FONT Color=00aa00>";
  }
  const std::string_view subject = TextField(text, header::Subject);
  // The buffer is one field wide, so GetField must return no more than that. The first character
  // goes to upper case and the rest to lower: HELLO WORLD becomes Hello world.
  char recased[header::Subject.width];
  for (std::size_t i = 0; i < subject.size(); ++i)
    recased[i] = i == 0 ? UpperAZ(subject[i]) : LowerAZ(subject[i]);
  page.Escaped(std::string_view(recased, subject.size()));
  page.Line("</TD>");
  page.Line("<TD ALIGN=CENTER NOWRAP>");
  const std::string_view author = TextField(text, header::Author);
  const std::string_view origin = TextField(text, header::Origin);
  // Only an origin with an @ becomes a mail link. Escaping covers the double quote, so one in the
  // origin does not end the HREF value early.
  if (origin.find('@') != std::string_view::npos) {
    page.bytes() += "<A HREF=\"mailto:";
    page.Escaped(origin);
    page.bytes() += "\">";
    page.Escaped(author);
    page.Line("</A>");
  } else {
    page.Escaped(author);
    page.Line("");
  }
  page.Line("</TD>");
  page.Line("</TR>");
}

Status WritePacket(Page& page, const CatalogueRequest& request, const std::string& fileName,
                   CatalogueCounts& c) {
  ++c.packets;
  // The pair as the next change of it will leave it; nothing is written.
  Result<std::unique_ptr<ByteSource>> index = Failure{};
  HeaderReader zup;
  Status packetOpened = Ok();
  const Status opened = OpenReadablePair(
      ResolveInFolder(request.folder, fileName), [&](const PairForReading& pair) -> Status {
        index = OpenIndexForReading(pair);
        packetOpened = index ? zup.Open(pair.packetPath, pair.packetLimit) : Status(Ok());
        return Ok();
      });
  if (!opened) return opened;
  if (!index) return index.failure();
  if (!packetOpened) return packetOpened;
  c.kilobytes += zup.size() / 1024;

  page.Line("<TABLE CELLSPACING=1 BORDER=1 ALIGN=CENTER WIDTH=100%>");
  page.Line("<TR>");
  page.Line("<TD BGCOLOR=0000AA ALIGN=CENTER WIDTH=100% NOWRAP>");
  page.bytes() += "<FONT SIZE=+1 COLOR=CCCCCC><B>";
  page.Escaped(fileName);
  page.Line("</B></FONT></TD>");
  page.Line("</TR>");
  page.Line("</TABLE>");
  page.Line("<TABLE CELLSPACING=1 BORDER=1 ALIGN=CENTER WIDTH=100%>");
  page.Line("<TR>");
  page.Line("<TD ALIGN=CENTER WIDTH=10% NOWRAP><B>Code Of</B></TD>");
  page.Line("<TD ALIGN=CENTER WIDTH=40% NOWRAP><B>Subject/Description</B></TD>");
  page.Line("<TD ALIGN=CENTER WIDTH=40% NOWRAP><B>Author's Name</B></TD>");
  page.Line("</TR>");

  const std::uint64_t n = IndexEntryCount((*index)->Size());
  c.snippets += n;
  Result<std::string_view> entries =
      (*index)->View(0, static_cast<std::size_t>(n * index_entry::kSize));
  if (!entries) return entries.failure();
  const std::string entryBytes(*entries);
  for (std::uint64_t k = 0; k < n; ++k) {
    const std::string_view rec =
        std::string_view(entryBytes)
            .substr(static_cast<std::size_t>(k * index_entry::kSize), index_entry::kSize);
    const NumberConversion pos = ConvertNumberField(GetField(rec, index_entry::HeaderPos));
    if (!pos.ok)
      return Failure{MessageKind::Warning, msg::CorruptIndex(request.contact, pos.failPosition),
                     (*index)->Name() + ": entry " + std::to_string(k + 1) + ": HeaderPos \"" +
                         std::string(GetField(rec, index_entry::HeaderPos)) + "\""};
    std::string_view header;
    if (pos.value > 0) {
      Result<std::string_view> h = zup.Header(static_cast<std::uint64_t>(pos.value) - 1);
      if (!h) return h.failure();
      header = *h;
    }
    WriteRow(page, header, c);
  }
  page.Line("</TABLE>");
  return Ok();
}

}  // namespace

DialectGroup DialectGroupOf(std::string_view codeOf) {
  const std::string up = UpperAZ(codeOf);
  const auto has = [&](std::string_view t) { return up.find(t) != std::string::npos; };
  // The order matters: QBASIC also holds ASIC and has to be caught here first. A field naming both
  // QB and PB counts as QB.
  if (has("QB") || has("PDS") || has("QBASIC")) return DialectGroup::QB;
  if (has("PB")) return DialectGroup::PB;
  if (has("ASIC")) return DialectGroup::Asic;
  return DialectGroup::Other;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  Page::AppendEscaped(out, text);
  return out;
}

Result<std::string> ComposeCatalogue(const CatalogueRequest& request, const Progress& progress,
                                     CatalogueCounts* counts) {
  CatalogueCounts c;
  Page page;
  // Room for every row at once (a row takes about 300 bytes): growing a
  // page of tens of megabytes step by step copies it again and again.
  std::uint64_t entries = 0;
  for (const std::string& p : request.packets)
    entries += FileSize(ResolveInFolder(request.folder, FileNamePart(IndexPathOf(p)))).value_or(0) /
               index_entry::kSize;
  page.bytes().reserve(
      static_cast<std::size_t>(4096 + 2048 * request.packets.size() + 320 * entries));
  page.Line("<HTML>");
  page.Line("<HEAD>");
  page.Line("<TITLE>ZUP Packet Preview</TITLE>");
  page.Line("</HEAD>");
  page.Line("<BODY BGCOLOR=FFFFFF COLOR=CCCCCC>");
  page.Line("<BASEFONT=3>");
  page.Line("<CENTER>");
  // The date is the locale's short date, which the user's settings shape,
  // and the credit is theirs too: escaped like the texts of the files.
  page.Line("This list generated at ", EscapeHtml(request.date), ", by <B>ZUP2HTML</B><BR>");
  page.Line(
      "Subject/Description text colored <FONT Color=00aa00>Green</FONT> denote snippets encoded "
      "with Postit!<BR>");
  page.Line("</CENTER>");
  for (std::size_t i = 0; i < request.packets.size(); ++i) {
    ProgressReport r;
    r.label = request.packets[i];
    r.done = i;
    r.total = request.packets.size();
    progress.Report(r);
    if (progress.Stopped())
      return Failure{MessageKind::Plain, "Stopped; no page was written.", "stopped"};
    if (Status s = WritePacket(page, request, request.packets[i], c); !s) return s.failure();
  }
  const auto num = [](std::uint64_t v) { return std::to_string(v); };
  page.Line("<BR><HR NOSHADE>");
  page.Line("<TABLE COLSPAN=2 WIDTH=100% CELLSPACING=0>");
  page.Line("<TR>");
  page.Line("<TD ALIGN=LEFT NOWRAP>");
  page.Line("<FONT SIZE=2>Total # of snippets:<B>", num(c.snippets), "</B> ");
  page.Line("out of <B>", num(c.packets), "</B> ZUP Packets (");
  page.Line("<B>", num(c.kilobytes), "</B>", "kb unzipped)</FONT>");
  page.Line("</TD>");
  page.Line("<TD ALIGN=RIGHT NOWRAP>");
  page.Line("<FONT SIZE=2><B>ZUP2HTML</B> By ", EscapeHtml(request.credit), "</FONT>");
  page.Line("</TD></TR>");
  page.Line("</TABLE>");
  page.Line("<HR NOSHADE>");
  page.Line("<CENTER><B>More Statistics:</B></CENTER>");
  page.Line("Total # of Postit! Code: <B>", num(c.postit), "</B><BR>");
  page.Line("<TABLE Width=100% Border=0>");
  page.Line("<TR><TD Width=50%>");
  page.Line("ASIC Codes: <B>", num(c.asic), "</B><BR>");
  page.Line("PB Codes: <B>", num(c.pb), "</B><BR>");
  page.Line("</TD>");
  page.Line("<TD Width=50%>");
  page.Line("QB/QBasic/PDS Codes: <B>", num(c.qb), "</B><BR>");
  page.Line("Other Codes: <B>", num(c.other), "</B>");
  page.Line("</TD></TR>");
  page.Line("</TABLE>");
  page.Line("</BODY>");
  page.Line("</HTML>");
  if (counts) *counts = c;
  return std::move(page.bytes());
}

Result<std::string> WriteCatalogue(const CatalogueRequest& request, const Progress& progress) {
  Result<std::string> page = ComposeCatalogue(request, progress);
  // Nothing is written when composing fails, so an earlier catalogue in the folder stays as it
  // was.
  if (!page) return page.failure();
  const std::string path =
      WithTrailingSeparator(request.outputFolder) + std::string(kCatalogueFileName);
  if (Status s = WriteFileAtomically(path, *page, DiskSync::Leave); !s) return s.failure();
  return path;
}

}  // namespace zup
