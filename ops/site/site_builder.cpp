#include "ops/site/site_builder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_set>

#include "core/basic_tokens.h"
#include "core/byte_source.h"
#include "core/catalogue.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/packet_store.h"
#include "core/records.h"
#include "core/snippet_view.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "ops/catalogue/html_catalogue.h"
#include "ops/extract/postit.h"
#include "ops/extract/postit_extract.h"
#include "ops/search/group_search.h"
#include "ops/site/site_assets.h"
#include "ops/site/site_text.h"

namespace zup::site {

namespace fs = std::filesystem;

namespace {

// Goes up whenever the pages a packet gives change, so that a newer
// program rewrites the pages an older one left.
constexpr int kFormat = 2;

// The bodies for the search's Exact rule go in parts of about this many
// bytes, in the snippets' order: one candidate costs no more to load.
constexpr std::size_t kTextPart = 32 * 1024;

Status WriteBytes(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return FileFailure(path, "create " + path, errno);
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const int err = errno;
  if (std::fclose(f) != 0 || !wrote) return FileFailure(path, "write " + path, wrote ? errno : err);
  return Ok();
}

Status MakeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return FileFailure(path, "create folder " + path, ec.value());
  return Ok();
}

std::string Trimmed(std::string_view field) {
  std::string_view t = field.substr(0, field.find('\0'));
  return std::string(TrimTrailingBlanks(t));
}

struct PacketStats {
  std::uint64_t snippets = 0, bytes = 0, qb = 0, pb = 0, asic = 0, other = 0, postit = 0;
  void Add(const PacketStats& o) {
    snippets += o.snippets;
    bytes += o.bytes;
    qb += o.qb;
    pb += o.pb;
    asic += o.asic;
    other += o.other;
    postit += o.postit;
  }
};

// What the state file says of one packet's pages.
struct PacketState {
  std::string fileName;  // the packet's file name
  std::string folder;    // under p/
  std::string signature;
  PacketStats stats;
};

std::string HexOf(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    out += kHex[static_cast<unsigned char>(c) >> 4];
    out += kHex[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2) return std::nullopt;
  std::string out;
  const auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int a = digit(hex[i]), b = digit(hex[i + 1]);
    if (a < 0 || b < 0) return std::nullopt;
    out += static_cast<char>(a * 16 + b);
  }
  return out;
}

// The packet pair's sizes and times: what changes when either file does.
std::string SignatureOf(const std::string& zupPath, const std::string& idxPath) {
  std::string sig;
  for (const std::string* p : {&zupPath, &idxPath}) {
    std::error_code ec;
    const auto size = fs::file_size(*p, ec);
    if (ec) return {};
    const auto time = fs::last_write_time(*p, ec);
    if (ec) return {};
    sig += std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count()) + ";";
  }
  return sig;
}

// A folder name the site wrote itself, and so one it may delete.
bool IsPacketFolderName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

// The state header: what every page of a packet depends on besides it.
std::string StateHeader(const SiteRequest& r) {
  return "zup-site " + std::to_string(kFormat) + " " + HashHex(r.title + '\n' + r.folder);
}

std::map<std::string, PacketState> ReadState(const std::string& path, const std::string& header) {
  std::map<std::string, PacketState> out;
  Result<std::string> text = ReadWholeFile(path);
  if (!text) return out;
  std::istringstream in(*text);
  std::string line;
  if (!std::getline(in, line) || line != header) return out;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string tag, name, folder, sig;
    PacketState s;
    PacketStats& t = s.stats;
    if (!(f >> tag >> name >> folder >> sig >> t.snippets >> t.bytes >> t.qb >> t.pb >> t.asic >>
          t.other >> t.postit) ||
        tag != "packet" || !IsPacketFolderName(folder))
      continue;
    const std::optional<std::string> fileName = FromHex(name);
    if (!fileName) continue;
    s.fileName = *fileName;
    s.folder = folder;
    s.signature = sig;
    out[s.fileName] = s;
  }
  return out;
}

std::string ComposeState(const std::string& header, const std::vector<PacketState>& packets) {
  std::string out = header + "\n";
  for (const PacketState& s : packets) {
    const PacketStats& t = s.stats;
    out += "packet " + HexOf(s.fileName) + " " + s.folder + " " + s.signature + " " +
           std::to_string(t.snippets) + " " + std::to_string(t.bytes) + " " + std::to_string(t.qb) +
           " " + std::to_string(t.pb) + " " + std::to_string(t.asic) + " " +
           std::to_string(t.other) + " " + std::to_string(t.postit) + "\n";
  }
  return out;
}

// The top of every page: `root` leads from the page back to the site's
// folder ("" or "../../"); `scope` is the packet a search may keep to.
void Head(std::string& out, const SiteRequest& r, std::string_view pageTitle, std::string_view root,
          std::string_view page, std::string_view scope = {}) {
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<meta name=\"color-scheme\" content=\"light dark\">\n<title>";
  out += pageTitle;
  out += "</title>\n<link rel=\"stylesheet\" href=\"";
  out += root;
  out += "site.css\">\n<script src=\"";
  out += root;
  out += "site.js\" defer></script>\n</head>\n<body data-page=\"";
  out += page;
  out += "\">\n<header class=\"top\">\n<a class=\"home\" href=\"";
  out += root;
  out += "index.html\">";
  AppendEscaped(out, r.title);
  out += "</a>\n<form class=\"search\" role=\"search\" action=\"";
  out += root;
  out += "search.html\" method=\"get\">\n";
  out +=
      "<input type=\"search\" name=\"q\" aria-label=\"Search words\" "
      "placeholder=\"Search snippets\">\n";
  out +=
      "<select name=\"m\" aria-label=\"Match\"><option value=\"all\">All</option>"
      "<option value=\"any\">Any</option><option value=\"exact\">Exact</option></select>\n";
  if (!scope.empty()) {
    out += "<label><input type=\"checkbox\" name=\"p\" value=\"";
    out += scope;
    out += "\"> this packet only</label>\n";
  }
  out += "<button type=\"submit\">Search</button>\n</form>\n</header>\n<main>\n";
}

void Tail(std::string& out) {
  out += "</main>\n</body>\n</html>\n";
}

void AppendNumber(std::string& out, std::uint64_t v) {
  out += std::to_string(v);
}

// "MM-DD-YY (HH:MM)" as a key that sorts by time; other texts as they are.
std::string DateKey(std::string_view d) {
  const auto digits = [&](std::size_t at) {
    return at + 1 < d.size() && d[at] >= '0' && d[at] <= '9' && d[at + 1] >= '0' &&
           d[at + 1] <= '9';
  };
  if (d.size() >= 8 && digits(0) && d[2] == '-' && digits(3) && d[5] == '-' && digits(6)) {
    const int yy = (d[6] - '0') * 10 + (d[7] - '0');
    std::string key = (yy >= 70 ? "19" : "20") + std::string(d.substr(6, 2)) +
                      std::string(d.substr(0, 2)) + std::string(d.substr(3, 2));
    if (d.size() >= 15 && digits(10) && d[12] == ':' && digits(13))
      key += std::string(d.substr(10, 2)) + std::string(d.substr(13, 2));
    else
      key += "0000";
    return key;
  }
  return Dos(d);
}

void AppendCodeLine(std::string& out, std::string_view line) {
  static constexpr const char* kClass[] = {"k", "s", "c", "n", "l"};
  std::size_t at = 0;
  for (const BasicSpan& s : ScanBasicLine(line)) {
    const auto start = static_cast<std::size_t>(s.start);
    AppendShown(out, line.substr(at, start - at));
    out += "<span class=\"";
    out += kClass[static_cast<int>(s.token)];
    out += "\">";
    AppendShown(out, line.substr(start, static_cast<std::size_t>(s.length)));
    out += "</span>";
    at = start + static_cast<std::size_t>(s.length);
  }
  AppendShown(out, line.substr(at));
}

// The view text in memory.
class StringSink final : public TextSink {
 public:
  bool Open() override {
    text.clear();
    return true;
  }
  void Write(std::string_view bytes) override { text += bytes; }
  bool Close() override { return true; }
  std::string Name() const override { return "memory"; }
  std::string text;
};

struct SnippetRow {
  std::uint64_t number = 0;
  std::string subject, author, date, dateKey, lines, code, marks;  // shown, escaped
  bool sourceFile = false, postitFile = false;                     // downloads written
};

void Field(std::string& out, std::string_view name, std::string_view shownValue) {
  out += "<dt>";
  out += name;
  out += "</dt><dd>";
  out += shownValue;
  out += "</dd>\n";
}

std::string Shown(std::string_view bytes) {
  std::string out;
  AppendShown(out, bytes);
  return out;
}

// The body as the group search reads it for an entry: the header at the
// leading digits of HeaderPos, the lines of the leading digits of its
// LineCount; empty where the header lies outside the packet.
Result<std::string> SearchedBody(ByteSource& packet, std::string_view rec) {
  const std::int64_t pos = LeadingNumber(GetField(rec, index_entry::HeaderPos));
  const std::uint64_t size = packet.Size();
  if (pos < 1 || static_cast<std::uint64_t>(pos - 1) + header::kSize > size) return std::string();
  const auto start = static_cast<std::uint64_t>(pos - 1) + header::kSize;
  Result<std::string_view> head =
      packet.View(start - header::kSize, static_cast<std::size_t>(header::kSize));
  if (!head) return head.failure();
  if (head->size() < static_cast<std::size_t>(header::kSize)) return std::string();
  const std::int64_t lines = LeadingNumber(GetField(*head, header::LineCount));
  const auto need = static_cast<std::uint64_t>(std::max<std::int64_t>(lines, 0));
  if (const std::string_view* whole = packet.Whole())
    return std::string(StoredBody(whole->substr(static_cast<std::size_t>(start)), need));
  for (std::size_t window = std::size_t{1} << 16;; window *= 4) {
    Result<std::string_view> v = packet.View(start, window);
    if (!v) return v.failure();
    const std::string_view body = StoredBody(*v, need);
    if (body.size() < v->size() || v->size() < window) return std::string(body);
  }
}

class PacketBuilder {
 public:
  PacketBuilder(const SiteRequest& r, const std::string& fileName, const std::string& folder,
                const std::string& siteFolder)
      : r_(r), fileName_(fileName), folder_(folder), dir_(siteFolder + "/p/" + folder) {}

  Status Build(const Progress& progress, std::uint64_t partsDone, std::uint64_t partsTotal,
               PacketStats& stats, SiteReport& report) {
    // The pair as the next change of the packet will leave it: a reader
    // never writes.
    // Every worker's source is opened with the pair, as one state of it.
    Result<std::unique_ptr<ByteSource>> index = Failure{};
    std::vector<std::unique_ptr<ByteSource>> sources;
    std::optional<Failure> openFailure;
    const Status opened = OpenReadablePair(
        ResolveInFolder(r_.folder, fileName_), [&](const PairForReading& pair) -> Status {
          sources.clear();
          openFailure.reset();
          index = OpenIndexForReading(pair, msg::InaccessibleFile(r_.contact));
          if (!index) return Ok();
          const std::uint64_t count = IndexEntryCount((*index)->Size());
          const std::uint64_t want = std::max<std::uint64_t>(
              1, std::min<std::uint64_t>(r_.jobs ? r_.jobs : 1, count / 16));
          while (sources.size() < want) {
            // A source of its own: a file read through a buffer has a position.
            Result<std::unique_ptr<ByteSource>> packet =
                OpenPacketForReading(pair, msg::InaccessibleFile(r_.contact));
            if (!packet) {
              openFailure = packet.failure();
              return Ok();
            }
            sources.push_back(std::move(packet.value()));
          }
          return Ok();
        });
    if (!opened) return opened;
    if (!index) return index.failure();
    if (openFailure) return *openFailure;
    stats.bytes = sources[0]->Size();
    const std::uint64_t n = IndexEntryCount((*index)->Size());
    stats.snippets = n;
    Result<std::string_view> entries =
        (*index)->View(0, static_cast<std::size_t>(n * index_entry::kSize));
    if (!entries) return entries.failure();
    const std::string entryBytes(*entries);

    // The pages are written over the last build's: cheaper than deleting
    // them first. What is left of that build goes afterwards.
    if (Status s = MakeFolder(dir_); !s) return s;

    // The snippets in as many runs of neighbours as there are workers: each
    // worker's part of the search index follows the one before, in order.
    const std::uint64_t workers = sources.size();
    std::vector<SnippetRow> rows(static_cast<std::size_t>(n));
    std::vector<Part> parts(static_cast<std::size_t>(workers));
    std::atomic<std::uint64_t> finished{0};
    std::atomic<bool> failed{false};
    std::mutex failureLock;
    std::optional<Failure> failure;
    const auto fail = [&](Failure f) {
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::move(f);
      failed = true;
    };
    const auto work = [&](std::size_t w) {
      Part& part = parts[w];
      const std::uint64_t from = n * w / workers, to = n * (w + 1) / workers;
      ByteSource& source = *sources[w];
      part.search.reserve(static_cast<std::size_t>(to - from) * 160);
      for (std::uint64_t k = from; k < to; ++k) {
        if (failed) return;
        if (progress.Stopped())
          return fail(Failure{MessageKind::Plain, "Stopped; the site is not complete.", "stopped"});
        if (w == 0 && progress.Reporting() && k % 64 == 0) {
          ProgressReport pr;
          pr.label = fileName_;
          pr.done = finished;
          pr.total = n;
          pr.partsDone = partsDone;
          pr.partsTotal = partsTotal;
          progress.Report(pr);
        }
        const std::string_view rec =
            std::string_view(entryBytes)
                .substr(static_cast<std::size_t>(k * index_entry::kSize), index_entry::kSize);
        part.page.clear();
        if (Status s = Snippet(source, rec, k + 1, n, rows[static_cast<std::size_t>(k)], part); !s)
          return fail(s.failure());
        ++finished;
      }
    };
    {
      std::vector<std::thread> pool;
      for (std::size_t w = 1; w < parts.size(); ++w) pool.emplace_back(work, w);
      work(0);
      for (std::thread& t : pool) t.join();
    }
    if (failure) return *failure;
    Result<std::string> textParts = WriteTextParts(parts);
    if (!textParts) return textParts.failure();
    std::string searchPart;
    std::size_t size = 64 + textParts->size();
    for (const Part& part : parts) size += part.search.size();
    searchPart.reserve(size);
    searchPart += "zupIndex(";
    AppendJsString(searchPart, folder_);
    searchPart += ",[\n";
    for (const Part& part : parts) {
      searchPart += part.search;
      stats.qb += part.stats.qb;
      stats.pb += part.stats.pb;
      stats.asic += part.stats.asic;
      stats.other += part.stats.other;
      stats.postit += part.stats.postit;
      report.unreadable += part.unreadable;
    }
    searchPart += "],";
    searchPart += *textParts;
    searchPart += ");\n";
    if (Status s = WriteBytes(r_.outputFolder + "/i/" + folder_ + ".js", searchPart); !s) return s;
    if (Status s = PacketPage(rows, stats); !s) return s;
    RemoveStale(rows);
    return Ok();
  }

 private:
  // Removes the files of the packet's folder that this build did not write:
  // pages of snippets since deleted, a Postit! file no longer carried, text
  // parts past the last.
  void RemoveStale(const std::vector<SnippetRow>& rows) const {
    const auto current = [&](const std::string& name) {
      if (name == "index.html") return true;
      if (name.starts_with("text") && name.ends_with(".js")) {
        const std::string k = name.substr(4, name.size() - 7);
        return !k.empty() && k.size() <= 10 && k[0] != '0' &&
               k.find_first_not_of("0123456789") == std::string::npos &&
               std::stoull(k) <= textParts_;
      }
      std::size_t digits = 0;
      while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
      if (digits == 0 || digits > 10 || name[0] == '0') return false;
      const std::uint64_t k = std::stoull(name.substr(0, digits));
      if (k > rows.size()) return false;
      const std::string rest = name.substr(digits);
      return rest == ".html" || (rest == ".bas" && rows[k - 1].sourceFile) ||
             (rest == "-file.bin" && rows[k - 1].postitFile);
    };
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
      if (!current(it->path().filename().string())) stale.push_back(it->path());
    for (const fs::path& p : stale) fs::remove_all(p, ec);
  }

  // What one worker makes of its run of snippets.
  struct Part {
    PacketStats stats;
    std::uint64_t unreadable = 0;
    std::string search;
    std::string text;                   // each snippet's body as a script string
    std::vector<std::size_t> textEnds;  // where each ends in `text`
    std::string page;
  };

  // Writes the bodies as text<k>.js, k = 1, 2 ...: each part a run of
  // neighbours, closed once it holds kTextPart bytes. Returns the list that
  // the index part carries of how many snippets each part holds.
  Result<std::string> WriteTextParts(const std::vector<Part>& parts) {
    std::string list = "[";
    std::string file;
    std::uint64_t number = 1, first = 1;
    textParts_ = 0;
    const auto close = [&]() -> Status {
      file += "]);\n";
      if (list.size() > 1) list += ',';
      list += std::to_string(number - first);
      ++textParts_;
      const std::string path = dir_ + "/text" + std::to_string(textParts_) + ".js";
      Status s = WriteBytes(path, file);
      file.clear();
      first = number;
      return s;
    };
    for (const Part& part : parts) {
      std::size_t at = 0;
      for (const std::size_t end : part.textEnds) {
        if (file.empty()) {
          file = "zupText(";
          AppendJsString(file, folder_);
          file += "," + std::to_string(number) + ",[\n";
        }
        file.append(part.text, at, end - at);
        file += ",\n";
        at = end;
        ++number;
        if (file.size() >= kTextPart)
          if (Status s = close(); !s) return s.failure();
      }
    }
    if (!file.empty())
      if (Status s = close(); !s) return s.failure();
    return list + "]";
  }

  Status Snippet(ByteSource& packet, std::string_view rec, std::uint64_t number,
                 std::uint64_t count, SnippetRow& row, Part& part) {
    PacketStats& stats = part.stats;
    std::string& page = part.page;
    std::string& searchPart = part.search;
    row.number = number;
    const char mark = GetField(rec, index_entry::Mark)[0];
    const bool postitMark = GetField(rec, index_entry::PostitMark)[0] == kPostitEncoded;
    row.lines = Shown(Trimmed(GetField(rec, index_entry::LineCount)));
    const NumberConversion pos = ConvertNumberField(GetField(rec, index_entry::HeaderPos));

    ViewRequest vr;
    vr.packet = ResolveInFolder(r_.folder, fileName_);
    vr.headerPos = pos.ok ? pos.value - 1 : -1;
    vr.currentFolder = r_.folder;
    vr.contact = r_.contact;
    StringSink sink;
    ViewResult shown = ViewSnippet(packet, vr, sink);
    if (!pos.ok)
      shown.failure = Failure{MessageKind::Warning, msg::CorruptIndex(r_.contact, pos.failPosition),
                              "HeaderPos"};

    const std::string subjectBytes = shown.headerRead
                                         ? Trimmed(shown.boxes.subject)
                                         : Trimmed(GetField(rec, index_entry::Subject));
    const std::string authorBytes = shown.headerRead ? Trimmed(shown.boxes.author)
                                                     : Trimmed(GetField(rec, index_entry::Author));
    row.subject = Shown(subjectBytes);
    row.author = Shown(authorBytes);
    const std::string dateBytes = shown.headerRead ? Trimmed(shown.boxes.date) : std::string();
    row.date = Shown(dateBytes);
    row.dateKey = Escaped(DateKey(dateBytes));
    row.code = shown.headerRead ? Shown(Trimmed(shown.boxes.code)) : std::string();
    switch (DialectGroupOf(shown.headerRead ? shown.boxes.code : std::string())) {
      case DialectGroup::QB:
        ++stats.qb;
        break;
      case DialectGroup::PB:
        ++stats.pb;
        break;
      case DialectGroup::Asic:
        ++stats.asic;
        break;
      case DialectGroup::Other:
        ++stats.other;
        break;
    }
    const bool postit = postitMark || (shown.headerRead && shown.postitEnabled);
    if (postit) ++stats.postit;
    if (mark == kMarkNew) row.marks = "new";
    if (mark == kMarkSpecial) row.marks = "special";
    if (postit) row.marks += row.marks.empty() ? "Postit!" : ", Postit!";

    const std::string num = std::to_string(number);
    std::string pageTitle = row.subject.empty() ? "Snippet " + num : row.subject;
    pageTitle += " \u2014 " + Shown(fileName_);
    Head(page, r_, pageTitle, "../../", "snippet", folder_);
    page += "<nav class=\"steps\">\n";
    if (number > 1)
      page += "<a rel=\"prev\" href=\"" + std::to_string(number - 1) + ".html\">Previous</a>\n";
    page += "<a href=\"index.html\">" + Shown(fileName_) + "</a>\n";
    if (number < count)
      page += "<a rel=\"next\" href=\"" + std::to_string(number + 1) + ".html\">Next</a>\n";
    page += "</nav>\n<h1>";
    page += row.subject.empty() ? "(no subject)" : row.subject;
    page += "</h1>\n<dl class=\"fields\">\n";
    Field(page, "Number", num);
    Field(page, "Author", row.author);
    if (shown.headerRead) {
      Field(page, "Origin", Shown(Trimmed(shown.boxes.origin)));
      Field(page, "Date", row.date);
      Field(page, "Dialects", row.code);
      Field(page, "Lines", Shown(shown.boxes.lines));
      Field(page, "Extract name", Shown(Trimmed(shown.extractName)));
    }
    if (!row.marks.empty()) Field(page, "Marks", row.marks);
    page += "</dl>\n";

    // The search words of the subject, the author and the snippet's own
    // lines, each once, folded and in code page 437 like the pages.
    std::string tokens;
    std::unordered_set<std::string> seen;
    seen.reserve(256);
    std::string word;
    const auto addWords = [&](std::string_view bytes) {
      ForEachSearchWord(bytes, [&](std::string_view w) {
        word.assign(w.substr(0, kSearchWordLength));
        FoldAZ(word);
        // A word cut short says so: a phrase may lie in the part not kept.
        if (w.size() > kSearchWordLength) word += '~';
        if (!seen.insert(word).second) return;
        if (!tokens.empty()) tokens += ' ';
        AppendDos(tokens, word);
      });
    };
    addWords(subjectBytes);
    addWords(authorBytes);

    if (shown.failure || !shown.completed) {
      ++part.unreadable;
      page += "<p class=\"damaged\">This snippet cannot be shown: ";
      page += shown.failure ? Escaped(Dos(shown.failure->message)) : std::string("unreadable");
      page += "</p>\n";
    } else {
      const std::string& viewText = sink.text;
      std::vector<std::string> lines;
      for (std::string_view l : SplitLines(viewText)) lines.emplace_back(l);
      // The bytes Extract writes, and the file a Postit! snippet carries.
      const std::string source = ExtractedSource(lines);
      const std::string sourceName =
          DownloadName(Trimmed(shown.extractName), "snippet" + num + ".bas");
      if (Status s = WriteBytes(dir_ + "/" + num + ".bas", source); !s) return s;
      row.sourceFile = true;
      page += "<p class=\"downloads\"><a href=\"" + num + ".bas\" download=\"" +
              Escaped(sourceName) + "\" type=\"text/plain\">Download the source (" +
              Escaped(sourceName) + ")</a>";
      if (postit) {
        const std::string decoded = DecodePostit(lines);
        const std::string fileName =
            DownloadName(ProposePostitName(lines), "snippet" + num + ".bin");
        if (Status s = WriteBytes(dir_ + "/" + num + "-file.bin", decoded); !s) return s;
        row.postitFile = true;
        page += " \u00b7 <a href=\"" + num + "-file.bin\" download=\"" + Escaped(fileName) +
                "\">Download the Postit! file (" + Escaped(fileName) + ")</a>";
      }
      page += "</p>\n<pre class=\"code\"><code>";
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) page += '\n';
        AppendCodeLine(page, lines[i]);
      }
      page += "</code></pre>\n";
    }
    Tail(page);
    if (Status s = WriteBytes(dir_ + "/" + num + ".html", page); !s) return s;

    // The body's words, line by line, and the body itself are those the
    // group search examines, whatever the view made of them.
    const Result<std::string> body = SearchedBody(packet, rec);
    if (!body) return body.failure();
    for (std::string_view rest = *body; !rest.empty();) {
      const std::size_t end = std::min(rest.find(kLineSeparator), rest.size());
      addWords(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    AppendJsBytes(part.text, *body);
    part.textEnds.push_back(part.text.size());

    searchPart += '[';
    searchPart += num;
    searchPart += ',';
    AppendJsString(searchPart, Dos(subjectBytes));
    searchPart += ',';
    AppendJsString(searchPart, Dos(authorBytes));
    searchPart += ',';
    AppendJsString(searchPart, tokens);
    // The entry's own subject and author, which the group search reads,
    // where they differ from those shown.
    const std::string_view entrySubject = TrimTrailingBlanks(GetField(rec, index_entry::Subject));
    const std::string_view entryAuthor = TrimTrailingBlanks(GetField(rec, index_entry::Author));
    if (entrySubject != subjectBytes || entryAuthor != authorBytes) {
      searchPart += ',';
      AppendJsBytes(searchPart, entrySubject);
      searchPart += ',';
      AppendJsBytes(searchPart, entryAuthor);
    }
    searchPart += "],\n";
    return Ok();
  }

  Status PacketPage(const std::vector<SnippetRow>& rows, const PacketStats& stats) {
    std::string out;
    out.reserve(rows.size() * 400 + 4096);
    const std::string name = Shown(fileName_);
    Head(out, r_, name + " \u2014 " + Escaped(r_.title), "../../", "packet", folder_);
    out += "<nav class=\"steps\"><a href=\"../../index.html\">All packets</a></nav>\n";
    out +=
        "<h1>" + name + "</h1>\n<p class=\"desc\">" + Shown(DescribePacket(fileName_)) + "</p>\n";
    out += "<p>" + std::to_string(stats.snippets) + " snippets, " +
           std::to_string(stats.bytes / 1024) + " KB. QB/QBasic/PDS " + std::to_string(stats.qb) +
           ", PB " + std::to_string(stats.pb) + ", ASIC " + std::to_string(stats.asic) +
           ", other " + std::to_string(stats.other) + "; Postit! " + std::to_string(stats.postit) +
           ".</p>\n";
    out +=
        "<p class=\"filter-row\"><label>Filter <input type=\"search\" class=\"filter\" "
        "data-table=\"snippets\" data-count=\"shown\"></label> <span id=\"shown\" "
        "class=\"muted\" aria-live=\"polite\"></span></p>\n";
    out +=
        "<div class=\"table-wrap\">\n<table id=\"snippets\" class=\"sortable\">\n<thead><tr>"
        "<th class=\"num\" data-type=\"num\">No.</th><th>Subject</th><th>Author</th>"
        "<th>Date</th><th class=\"num\" data-type=\"num\">Lines</th><th>Dialects</th>"
        "<th>Marks</th></tr></thead>\n<tbody>\n";
    for (const SnippetRow& row : rows) {
      const std::string num = std::to_string(row.number);
      out += "<tr><td class=\"num\">" + num + "</td><td><a href=\"" + num + ".html\">";
      out += row.subject.empty() ? "(no subject)" : row.subject;
      out += "</a></td><td>" + row.author + "</td><td data-v=\"" + row.dateKey + "\">" + row.date +
             "</td><td class=\"num\">" + row.lines + "</td><td>" + row.code + "</td><td>" +
             row.marks + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n</div>\n";
    Tail(out);
    return WriteBytes(dir_ + "/index.html", out);
  }

  const SiteRequest& r_;
  const std::string& fileName_;
  const std::string& folder_;
  std::string dir_;
  std::uint64_t textParts_ = 0;
};

// `kilobytes`: a packet's size / 1024, or for the totals the sum of the
// packets' figures, as the catalogue adds them.
void StatCells(std::string& out, const PacketStats& s, std::uint64_t kilobytes) {
  const auto cell = [&](std::uint64_t v) {
    out += "<td class=\"num\">";
    AppendNumber(out, v);
    out += "</td>";
  };
  cell(s.snippets);
  cell(kilobytes);
  cell(s.qb);
  cell(s.pb);
  cell(s.asic);
  cell(s.other);
  cell(s.postit);
}

Status WriteIndexPages(const SiteRequest& r, const std::vector<PacketState>& packets) {
  std::string out;
  Head(out, r, Escaped(r.title), "", "index");
  PacketStats total;
  for (const PacketState& p : packets) total.Add(p.stats);
  out += "<h1>" + Escaped(r.title) + "</h1>\n<p class=\"muted\">" + std::to_string(total.snippets) +
         " snippets in " + std::to_string(packets.size()) + " packets. Built " + Escaped(r.date) +
         ".</p>\n";
  out +=
      "<div class=\"table-wrap\">\n<table id=\"packets\" class=\"sortable\">\n<thead><tr>"
      "<th>Packet</th><th>Description</th><th class=\"num\" data-type=\"num\">Snippets</th>"
      "<th class=\"num\" data-type=\"num\">KB</th><th class=\"num\" data-type=\"num\">QB</th>"
      "<th class=\"num\" data-type=\"num\">PB</th><th class=\"num\" data-type=\"num\">ASIC</th>"
      "<th class=\"num\" data-type=\"num\">Other</th>"
      "<th class=\"num\" data-type=\"num\">Postit!</th></tr></thead>\n<tbody>\n";
  for (const PacketState& p : packets) {
    out += "<tr><td><a href=\"p/" + p.folder + "/index.html\">" + Shown(p.fileName) +
           "</a></td><td>" + Shown(DescribePacket(p.fileName)) + "</td>";
    StatCells(out, p.stats, p.stats.bytes / 1024);
    out += "</tr>\n";
  }
  out +=
      "</tbody>\n<tfoot><tr><td>Total</td><td>" + std::to_string(packets.size()) + " packets</td>";
  std::uint64_t kilobytes = 0;
  for (const PacketState& p : packets) kilobytes += p.stats.bytes / 1024;
  StatCells(out, total, kilobytes);
  out += "</tr></tfoot>\n</table>\n</div>\n";
  Tail(out);
  if (Status s = WriteBytes(r.outputFolder + "/index.html", out); !s) return s;

  out.clear();
  Head(out, r, "Search \u2014 " + Escaped(r.title), "", "search");
  out +=
      "<h1>Search</h1>\n<p id=\"status\" class=\"muted\" aria-live=\"polite\">"
      "The search needs JavaScript.</p>\n<ol id=\"hits\" class=\"hits\"></ol>\n";
  Tail(out);
  if (Status s = WriteBytes(r.outputFolder + "/search.html", out); !s) return s;

  out = "zupPackets([\n";
  for (const PacketState& p : packets) {
    out += '[';
    AppendJsString(out, p.folder);
    out += ',';
    AppendJsString(out, Dos(p.fileName));
    out += "],\n";
  }
  out += "]);\n";
  if (Status s = WriteBytes(r.outputFolder + "/i/packets.js", out); !s) return s;
  if (Status s = WriteBytes(r.outputFolder + "/site.css", kSiteCss); !s) return s;
  return WriteBytes(r.outputFolder + "/site.js", SiteScript());
}

}  // namespace

Result<SiteReport> BuildSite(const SiteRequest& r, const Progress& progress) {
  SiteReport report;
  for (const char* sub : {"", "/p", "/i"})
    if (Status s = MakeFolder(r.outputFolder + sub); !s) return s.failure();
  const std::string statePath = r.outputFolder + "/" + std::string(kStateFileName);
  const std::string header = StateHeader(r);
  std::map<std::string, PacketState> old = ReadState(statePath, header);

  // Folder names, made unique in the packets' order should two names hash
  // alike.
  std::vector<PacketState> now;
  std::set<std::string> taken;
  for (const std::string& name : r.packets) {
    PacketState s;
    s.fileName = name;
    s.folder = PacketFolderName(name);
    for (int k = 2; taken.count(s.folder); ++k)
      s.folder = PacketFolderName(name) + "-" + std::to_string(k);
    taken.insert(s.folder);
    now.push_back(s);
  }

  // What the last build wrote that this one does not: gone packets' pages.
  // The state is rewritten first without them, so that a stop leaves no
  // entry for pages that are no longer there.
  std::vector<PacketState> kept;
  for (auto& [name, s] : old) {
    bool stays = false;
    for (const PacketState& p : now) stays |= p.fileName == name && p.folder == s.folder;
    if (stays) {
      kept.push_back(s);
      continue;
    }
    if (!taken.count(s.folder)) {
      std::error_code ec;
      fs::remove_all(r.outputFolder + "/p/" + s.folder, ec);
      fs::remove(r.outputFolder + "/i/" + s.folder + ".js", ec);
    }
  }
  if (Status s = WriteBytes(statePath, ComposeState(header, kept)); !s) return s.failure();

  // The state lists the packets done and those whose pages are still as the
  // last build left them.
  std::vector<PacketState> done;
  const auto finish = [&](const Failure* failure) -> Result<SiteReport> {
    std::vector<PacketState> state = done;
    for (const PacketState& k : kept)
      if (std::none_of(done.begin(), done.end(),
                       [&](const PacketState& d) { return d.fileName == k.fileName; }))
        state.push_back(k);
    const Status s = WriteBytes(statePath, ComposeState(header, state));
    if (failure) return *failure;
    if (!s) return s.failure();
    return report;
  };

  for (std::size_t i = 0; i < now.size(); ++i) {
    PacketState p = now[i];
    const PairForReading pair = ReadablePair(ResolveInFolder(r.folder, p.fileName));
    p.signature = SignatureOf(pair.packetPath, pair.indexPath);
    const auto was = old.find(p.fileName);
    std::error_code ec;
    if (!p.signature.empty() && was != old.end() && was->second.folder == p.folder &&
        was->second.signature == p.signature &&
        fs::is_regular_file(r.outputFolder + "/p/" + p.folder + "/index.html", ec) &&
        fs::is_regular_file(r.outputFolder + "/i/" + p.folder + ".js", ec)) {
      p.stats = was->second.stats;
      ++report.packetsKept;
      report.snippets += p.stats.snippets;
      done.push_back(p);
      continue;
    }
    // Its entry goes until its pages are whole again.
    std::erase_if(kept, [&](const PacketState& k) { return k.fileName == p.fileName; });
    PacketBuilder builder(r, p.fileName, p.folder, r.outputFolder);
    if (Status s = builder.Build(progress, i, now.size(), p.stats, report); !s) {
      const Failure f = s.failure();
      return finish(&f);
    }
    ++report.packetsWritten;
    report.snippets += p.stats.snippets;
    done.push_back(p);
  }
  if (progress.Reporting()) {
    ProgressReport pr;
    pr.label = "index";
    pr.partsDone = now.size();
    pr.partsTotal = now.size();
    progress.Report(pr);
  }
  if (Status s = WriteIndexPages(r, done); !s) {
    const Failure f = s.failure();
    return finish(&f);
  }
  report.indexPath = r.outputFolder + "/index.html";
  return finish(nullptr);
}

}  // namespace zup::site
