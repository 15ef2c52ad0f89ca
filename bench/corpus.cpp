#include "corpus.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/records.h"
#include "core/snippet_append.h"
#include "core/text.h"

namespace bench {

namespace {

// Owns the open file. Since stdio buffers the output, the last bytes reach the file only when the
// Writer is destroyed.
class Writer {
 public:
  // Binary mode keeps separators from being translated on platforms that do so, which would shift
  // every later position. A file already there is emptied.
  explicit Writer(const std::string& path) : f_(std::fopen(path.c_str(), "wb")) {
    if (!f_) throw std::runtime_error("cannot create " + path);
  }
  ~Writer() { std::fclose(f_); }
  void Put(std::string_view b) { std::fwrite(b.data(), 1, b.size(), f_); }

 private:
  std::FILE* f_;
};

// Throws on a failed composition, because a header left out would make the positions of all later
// snippets wrong.
std::string Must(zup::Result<std::string> r) {
  if (!r) throw std::runtime_error(r.failure().message);
  return r.value();
}

const char* const kCodes[] = {"QB", "QBasic", "PB", "QBasic PDS", "PBCC", "Asic", "VB", "QB PB"};

// Bodies of BASIC statements, comments and strings in English, and lines of
// real sources: keywords, common letters and the separator at every length.
class ProseBodies {
 public:
  ProseBodies(const CorpusOptions& o, std::mt19937& rng) : o_(o), rng_(rng) {
    if (o.sources.empty()) return;
    for (const auto& f : std::filesystem::recursive_directory_iterator(o.sources)) {
      if (!f.is_regular_file() || f.path().extension() != ".BAS") continue;
      std::ifstream in(f.path(), std::ios::binary);
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        source_.push_back(line);
      }
    }
  }

  // One line of about `length` bytes (of up to twice that), the statements
  // and words of many lines run together.
  std::string LongLine(std::size_t length) {
    const std::size_t target = rng_() % (2 * length) + 1;
    std::string line;
    while (line.size() < target) {
      line += Line();
      line += ' ';
    }
    line.resize(target);
    return line;
  }

  // A body of about `linesPerSnippet` lines on average, and its line count.
  std::string Body(int& lines) {
    lines = 2 + static_cast<int>(rng_() % static_cast<unsigned>(2 * o_.linesPerSnippet - 3));
    std::string body;
    for (int l = 0; l < lines; ++l) {
      body += Line();
      body += zup::kLineSeparator;
    }
    return body;
  }

 private:
  std::string Line() {
    if (!source_.empty() && rng_() % 3 == 0) return source_[rng_() % source_.size()];
    std::string line(static_cast<std::size_t>(rng_() % 4) * 2, ' ');
    const std::size_t target = rng_() % static_cast<unsigned>(2 * o_.lineLength) + 1;
    switch (rng_() % 6) {
      case 0:
        line += "' ";
        break;
      case 1:
        line += "PRINT \"";
        break;
      default:
        break;
    }
    while (line.size() < target) {
      if (rng_() % 2 == 0) {
        line += Pick(kKeywords);
        line += ' ';
        line += Pick(kNames);
        line += rng_() % 4 == 0 ? "$" : "";
        line += Pick(kOperators);
        line += std::to_string(rng_() % 1000);
      } else {
        std::string w = Pick(kWords);
        if (rng_() % 8 == 0) w[0] = static_cast<char>(w[0] - 'a' + 'A');
        line += w;
      }
      line += rng_() % 10 == 0 ? ", " : " ";
    }
    return line;
  }
  template <std::size_t N>
  const char* Pick(const char* const (&list)[N]) {
    return list[rng_() % N];
  }

  static constexpr const char* kKeywords[] = {
      "PRINT", "IF",    "THEN",   "ELSE",   "FOR",    "NEXT",   "GOSUB",  "RETURN", "DIM",
      "LET",   "INPUT", "LOCATE", "COLOR",  "SCREEN", "CIRCLE", "LINE",   "PSET",   "DATA",
      "READ",  "WHILE", "WEND",   "DO",     "LOOP",   "UNTIL",  "SELECT", "CASE",   "END",
      "SUB",   "CALL",  "OPEN",   "CLOSE",  "GET",    "PUT",    "POKE",   "PEEK",   "OUT",
      "INP",   "MID$",  "LEFT$",  "RIGHT$", "CHR$",   "ASC",    "LEN",    "VAL",    "STR$",
      "SOUND", "PLAY",  "BEEP",   "CLS",    "WIDTH",  "DEFINT", "SHARED", "STATIC", "GOTO"};
  static constexpr const char* kNames[] = {"i",    "j",     "x",  "y",     "count", "total",
                                           "row",  "col",   "n",  "ptr",   "key",   "buffer",
                                           "name", "score", "dx", "level", "file",  "a"};
  static constexpr const char* kOperators[] = {" = ", " + ", " - ", " * ", " < ", " > ", " <> "};
  static constexpr const char* kWords[] = {
      "the",     "of",     "and",    "to",     "in",      "is",    "that",   "for",
      "it",      "with",   "as",     "was",    "on",      "be",    "at",     "by",
      "this",    "from",   "or",     "which",  "an",      "are",   "not",    "but",
      "what",    "all",    "were",   "when",   "there",   "can",   "number", "screen",
      "routine", "string", "value",  "memory", "program", "mouse", "print",  "table",
      "sort",    "buffer", "window", "colour", "returns", "each",  "line",   "draws",
      "before",  "after",  "faster", "until",  "pointer", "array", "words",  "called"};

  const CorpusOptions& o_;
  std::mt19937& rng_;
  std::vector<std::string> source_;
};

}  // namespace

void WriteCorpus(const std::string& folder, const CorpusOptions& o) {
  std::mt19937 rng(o.seed);
  ProseBodies prose(o, rng);
  for (int p = 0; p < o.packets; ++p) {
    const std::string name = "BENCH" + std::to_string(p);
    Writer zup(zup::JoinPath(folder, name + ".ZUP"));
    Writer idx(zup::JoinPath(folder, name + ".IDX"));
    std::uint64_t pos = 1;
    for (int s = 0; s < o.snippetsPerPacket; ++s) {
      zup::NewSnippet n;
      n.author = "Author " + std::to_string(rng() % 500);
      n.subject = "Subject " + std::to_string(rng() % 100000) + " of packet " + std::to_string(p);
      n.origin = "Somewhere " + std::to_string(s);
      n.date = "01-02-97 (10:00)";
      n.codeOf = kCodes[rng() % 8];
      n.extractName = "S" + std::to_string(s) + ".BAS";
      std::string body;
      int lines = o.linesPerSnippet;
      if (o.prose) {
        body = prose.Body(lines);
      } else {
        for (int l = 0; l < lines; ++l) {
          std::string line = "PRINT \"" + std::to_string(rng());
          line.resize(static_cast<std::size_t>(o.lineLength), 'x');
          body += line;
          body += zup::kLineSeparator;
        }
      }
      n.sourceSize = body.size();
      const std::string count = std::to_string(lines);
      zup.Put(Must(zup::ComposeHeader(n, count)));
      zup.Put(body);
      const char mark = s % 10 == 0 ? zup::kMarkNew : (s % 15 == 0 ? zup::kMarkSpecial : ' ');
      idx.Put(Must(zup::ComposeIndexEntry(mark, static_cast<std::int64_t>(pos), count, ' ',
                                          n.subject, n.author)));
      pos += zup::header::kSize + body.size();
    }
  }
}

void WriteHugeSnippet(const std::string& folder, std::uint64_t bytes, int lineLength,
                      const CorpusOptions& options) {
  Writer zup(zup::JoinPath(folder, "HUGE.ZUP"));
  Writer idx(zup::JoinPath(folder, "HUGE.IDX"));
  const std::uint64_t lines = bytes / static_cast<std::uint64_t>(lineLength + 1);
  if (lines > zup::kMaxLines) {
    // A huge snippet within the line limit needs long lines.
    lineLength = static_cast<int>(bytes / zup::kMaxLines);
  }
  const std::uint64_t n = std::min<std::uint64_t>(zup::kMaxLines, bytes / (lineLength + 1) + 1);
  zup::NewSnippet s;
  s.subject = "Huge";
  s.author = "Bench";
  s.extractName = "HUGE.BAS";
  const std::string count = std::to_string(n);
  zup.Put(Must(zup::ComposeHeader(s, count)));
  std::mt19937 rng(options.seed);
  ProseBodies prose(options, rng);
  std::string line(static_cast<std::size_t>(lineLength), 'h');
  std::uint64_t body = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    if (options.prose) line = prose.LongLine(static_cast<std::size_t>(lineLength));
    zup.Put(line);
    zup.Put(std::string_view(&zup::kLineSeparator, 1));
    body += line.size() + 1;
  }
  idx.Put(Must(zup::ComposeIndexEntry(' ', 1, count, ' ', s.subject, s.author)));
  zup::NewSnippet t = s;
  t.subject = "After";
  zup.Put(Must(zup::ComposeHeader(t, "1")));
  zup.Put("tail");
  zup.Put(std::string_view(&zup::kLineSeparator, 1));
  idx.Put(Must(zup::ComposeIndexEntry(' ', static_cast<std::int64_t>(1 + zup::header::kSize + body),
                                      "1", ' ', t.subject, t.author)));
}

}  // namespace bench
