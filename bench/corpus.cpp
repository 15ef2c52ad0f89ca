/*
 * Writes packet files and their indexes as raw bytes for the benchmarks. Each snippet is a
 * composed header followed by its lines, and its index entry holds the 1-based byte position of
 * that header, so the bytes written and the positions recorded must advance together. The random
 * numbers come from a generator seeded on each call, so equal options give equal texts.
 */
#include "corpus.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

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

}  // namespace

void WriteCorpus(const std::string& folder, const CorpusOptions& o) {
  std::mt19937 rng(o.seed);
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
      for (int l = 0; l < o.linesPerSnippet; ++l) {
        std::string line = "PRINT \"" + std::to_string(rng());
        line.resize(static_cast<std::size_t>(o.lineLength), 'x');
        body += line;
        body += zup::kLineSeparator;
      }
      // The header states the size and goes into the file ahead of the body, so the whole body is
      // built first.
      n.sourceSize = body.size();
      const std::string count = std::to_string(o.linesPerSnippet);
      zup.Put(Must(zup::ComposeHeader(n, count)));
      zup.Put(body);
      // The test for new comes first, so it wins where both match: snippets 0, 10, 20 and 30 are
      // new, while 15 and 45 are special.
      const char mark = s % 10 == 0 ? zup::kMarkNew : (s % 15 == 0 ? zup::kMarkSpecial : ' ');
      idx.Put(Must(zup::ComposeIndexEntry(mark, static_cast<std::int64_t>(pos), count, ' ',
                                          n.subject, n.author)));
      // With the default options a body is 12 * (40 + 1) = 492 bytes, which puts the second header
      // at 493 + kSize.
      pos += zup::header::kSize + body.size();
    }
  }
}

void WriteHugeSnippet(const std::string& folder, std::uint64_t bytes, int lineLength) {
  Writer zup(zup::JoinPath(folder, "HUGE.ZUP"));
  Writer idx(zup::JoinPath(folder, "HUGE.IDX"));
  const std::uint64_t lines = bytes / static_cast<std::uint64_t>(lineLength + 1);
  if (lines > zup::kMaxLines) {
    // A huge snippet within the line limit needs long lines.
    lineLength = static_cast<int>(bytes / zup::kMaxLines);
  }
  // The division rounds down and the added one carries the body past `bytes`, unless the line
  // limit cuts it short. A lineLength equal to `bytes` divides to 0 and so gives a single line.
  const std::uint64_t n = std::min<std::uint64_t>(zup::kMaxLines, bytes / (lineLength + 1) + 1);
  zup::NewSnippet s;
  s.subject = "Huge";
  s.author = "Bench";
  s.extractName = "HUGE.BAS";
  const std::string count = std::to_string(n);
  zup.Put(Must(zup::ComposeHeader(s, count)));
  std::string line(static_cast<std::size_t>(lineLength), 'h');
  std::uint64_t body = 0;
  // The same line is written again and again, so memory holds one line and not the whole snippet.
  for (std::uint64_t i = 0; i < n; ++i) {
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
  // The position comes from the bytes counted in the loop, as `bytes` is only an approximate size.
  idx.Put(Must(zup::ComposeIndexEntry(' ', static_cast<std::int64_t>(1 + zup::header::kSize + body),
                                      "1", ' ', t.subject, t.author)));
}

}  // namespace bench
