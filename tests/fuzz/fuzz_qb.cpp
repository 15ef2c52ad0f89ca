// QuickBASIC binary saves: any bytes decode without fault, in time and
// memory proportional to their size, and every line stays within bounds.
//   input: the file's bytes
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ops/qb/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<zup::qb::Decoded> d = zup::qb::Decode(bytes);
  if (!d) return 0;
  std::size_t total = 0;
  for (const std::string& line : d->lines) {
    if (line.size() > 4096 + 200) std::abort();
    total += line.size() + 1;
  }
  // Every line costs the stream at least one word.
  if (d->lines.size() > size / 2 + 8) std::abort();
  if (total > 4400 * (size / 2 + 8)) std::abort();
  if ((d->unreadable > 0) == d->problem.empty()) std::abort();
  return 0;
}
