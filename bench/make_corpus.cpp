// Writes a benchmark corpus into a folder:
//   zup_make_corpus FOLDER [PACKETS [SNIPPETS [HUGE_MB [LINES [LINE_LENGTH]]]]]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "corpus.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zup_make_corpus FOLDER [PACKETS [SNIPPETS [HUGE_MB [LINES [LINE_LENGTH]]]]]\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  bench::CorpusOptions o;
  if (argc > 2) o.packets = std::atoi(argv[2]);
  if (argc > 3) o.snippetsPerPacket = std::atoi(argv[3]);
  if (argc > 5) o.linesPerSnippet = std::atoi(argv[5]);
  if (argc > 6) o.lineLength = std::atoi(argv[6]);
  bench::WriteCorpus(folder, o);
  const int hugeMb = argc > 4 ? std::atoi(argv[4]) : 8;
  if (hugeMb > 0) bench::WriteHugeSnippet(folder, static_cast<std::uint64_t>(hugeMb) << 20, 200);
  return 0;
}
