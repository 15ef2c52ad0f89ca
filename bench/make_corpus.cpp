// Writes a benchmark corpus into a folder:
//   zup_make_corpus [--prose] [--sources DIR] FOLDER [PACKETS [SNIPPETS [HUGE_MB [LINES
//   [LINE_LENGTH
//                   [HUGE_LINE]]]]]]
// PACKETS packets BENCH0.ZUP ... of SNIPPETS snippets of LINES lines of
// LINE_LENGTH bytes, and HUGE.ZUP whose first snippet holds about HUGE_MB
// megabytes in lines of HUGE_LINE bytes (one line when HUGE_LINE is at least
// the snippet's size). --prose writes bodies of BASIC statements and English
// words instead of digits, and --sources mixes in the lines of the .BAS files
// below DIR; LINES and LINE_LENGTH are then averages, and so is HUGE_LINE.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "corpus.h"

int main(int argc, char** argv) {
  bench::CorpusOptions o;
  if (argc > 1 && std::string(argv[1]) == "--prose") {
    o.prose = true;
    --argc;
    ++argv;
  }
  if (argc > 2 && std::string(argv[1]) == "--sources") {
    o.prose = true;
    o.sources = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: zup_make_corpus [--prose] [--sources DIR] FOLDER [PACKETS [SNIPPETS "
                 "[HUGE_MB [LINES [LINE_LENGTH "
                 "[HUGE_LINE]]]]]]\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  if (argc > 2) o.packets = std::atoi(argv[2]);
  if (argc > 3) o.snippetsPerPacket = std::atoi(argv[3]);
  if (argc > 5) o.linesPerSnippet = std::atoi(argv[5]);
  if (argc > 6) o.lineLength = std::atoi(argv[6]);
  if (o.packets > 0) bench::WriteCorpus(folder, o);
  const int hugeMb = argc > 4 ? std::atoi(argv[4]) : 8;
  const int hugeLine = argc > 7 ? std::atoi(argv[7]) : 200;
  if (hugeMb > 0)
    bench::WriteHugeSnippet(folder, static_cast<std::uint64_t>(hugeMb) << 20, hugeLine, o);
  return 0;
}
