// Postit! decoding of fuzzed lines: the proposed name, the decoded bytes
// (whole and line by line, which must agree), and the encoder, whose every
// accepted program must decode to the bytes it was given.
//   parts: lines (split at LF), a file name, bytes to encode
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "ops/extract/postit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zupfuzz::Input in = zupfuzz::Cut(data, size, 3);
  std::vector<std::string> lines;
  std::string_view text = in.parts[0];
  for (std::size_t nl; (nl = text.find('\n')) != std::string_view::npos;) {
    lines.emplace_back(text.substr(0, nl));
    text.remove_prefix(nl + 1);
  }
  lines.emplace_back(text);

  (void)zup::ProposePostitName(lines);
  const std::string whole = zup::DecodePostit(lines);
  zup::PostitDecoder decoder;
  std::string stepwise;
  for (const std::string& line : lines) decoder.DecodeLine(line, stepwise);
  if (stepwise != whole) std::abort();

  const zup::Result<std::vector<std::string>> program = zup::EncodePostit(in.parts[2], in.parts[1]);
  if (program) {
    if (zup::DecodePostit(*program) != in.parts[2]) std::abort();
    if (zup::ProposePostitName(*program) != zup::PostitOpenName(in.parts[1])) std::abort();
    if (program->size() > zup::kMaxPostitLines) std::abort();
  }
  return 0;
}
