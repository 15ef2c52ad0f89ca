// Generated packet folders for the benchmarks: many snippets, long lines,
// very large snippets.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

struct CorpusOptions {
  int packets = 1;
  int snippetsPerPacket = 9999;
  int linesPerSnippet = 12;
  int lineLength = 40;
  std::uint32_t seed = 1;
  // Prose: bodies of BASIC statements and English words in lines of any
  // length, mixed with the lines of the .BAS files below `sources` (when
  // given), in snippets of 2 to 120 lines; `linesPerSnippet` and
  // `lineLength` are then averages.
  bool prose = false;
  std::string sources;
};

// Writes packets BENCH0.ZUP, BENCH1.ZUP, ... with their indexes into `folder`.
// The bodies are digits and fill bytes unless `prose` is set.
void WriteCorpus(const std::string& folder, const CorpusOptions& options);

// Writes HUGE.ZUP with one snippet of about `bytes` bytes in lines of
// `lineLength`, followed by a small second snippet. With `options.prose`
// the lines are BASIC statements and words (and lines of the sources) run
// together, of any length up to twice `lineLength`.
void WriteHugeSnippet(const std::string& folder, std::uint64_t bytes, int lineLength,
                      const CorpusOptions& options = {});

}  // namespace bench
