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
};

// Writes packets BENCH0.ZUP, BENCH1.ZUP, ... with their indexes into `folder`.
void WriteCorpus(const std::string& folder, const CorpusOptions& options);

// Writes HUGE.ZUP with one snippet of about `bytes` bytes in lines of
// `lineLength`, followed by a small second snippet.
void WriteHugeSnippet(const std::string& folder, std::uint64_t bytes, int lineLength);

}  // namespace bench
