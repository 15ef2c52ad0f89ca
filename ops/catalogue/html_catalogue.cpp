#include "ops/catalogue/html_catalogue.h"

#include <memory>

#include "core/atomic_file.h"
#include "core/byte_source.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/text.h"

namespace zup {

namespace {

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

  static void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        default:
          out += c;
      }
    }
  }

 private:
  std::string out_;
};

// A field of the header taken as text that ends at its first byte 0.
std::string_view TextField(std::string_view text, Field f) {
  return GetField(text, f);
}

void WriteRow(Page& page, std::string_view head, CatalogueCounts& c) {
  const std::string_view text = head.substr(0, head.find('\0'));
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
  page.Escaped(UpperAZ(subject.substr(0, 1)));
  page.Escaped(LowerAZ(subject.substr(subject.empty() ? 0 : 1)));
  page.Line("</TD>");
  page.Line("<TD ALIGN=CENTER NOWRAP>");
  const std::string_view author = TextField(text, header::Author);
  const std::string_view origin = TextField(text, header::Origin);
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
  Result<std::unique_ptr<ByteSource>> index =
      OpenFileSource(ResolveInFolder(request.folder, FileNamePart(IndexPathOf(fileName))));
  if (!index) return index.failure();
  Result<std::unique_ptr<ByteSource>> packet =
      OpenFileSource(ResolveInFolder(request.folder, fileName));
  if (!packet) return packet.failure();
  ByteSource& zup = **packet;
  c.kilobytes += zup.Size() / 1024;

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

  const std::uint64_t n = (*index)->Size() / index_entry::kSize;
  c.snippets += n;
  Result<std::string_view> entries =
      (*index)->View(0, static_cast<std::size_t>(n * index_entry::kSize));
  if (!entries) return entries.failure();
  const std::string entryBytes(*entries);  // the packet's views come next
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
      Result<std::string_view> h =
          zup.View(static_cast<std::uint64_t>(pos.value) - 1, header::kSize);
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
  page.Line("<HTML>");
  page.Line("<HEAD>");
  page.Line("<TITLE>ZUP Packet Preview</TITLE>");
  page.Line("</HEAD>");
  page.Line("<BODY BGCOLOR=FFFFFF COLOR=CCCCCC>");
  page.Line("<BASEFONT=3>");
  page.Line("<CENTER>");
  page.Line("This list generated at ", request.date, ", by <B>ZUP2HTML</B><BR>");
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
  page.Line("<FONT SIZE=2><B>ZUP2HTML</B> By ", request.credit, "</FONT>");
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
  if (!page) return page.failure();
  const std::string path =
      WithTrailingSeparator(request.outputFolder) + std::string(kCatalogueFileName);
  if (Status s = WriteFileAtomically(path, *page); !s) return s.failure();
  return path;
}

}  // namespace zup
