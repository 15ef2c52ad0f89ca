// The packet checker over fuzzed index and packet bytes.
//   flags: bits 0 and 1 both set: through files, else in memory
//   parts: index X.IDX, packet X.ZUP
#include <cstdint>
#include <cstdlib>

#include "core/byte_source.h"
#include "fuzz_files.h"
#include "fuzz_input.h"
#include "ops/packet_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zupfuzz::Input in = zupfuzz::Cut(data, size, 2);
  if (in.Flag(0) && in.Flag(1)) {
    const std::string& folder = zupfuzz::ScratchFolder("packets");
    zupfuzz::Put(folder, "X.IDX", in.parts[0]);
    zupfuzz::Put(folder, "X.ZUP", in.parts[1]);
    for (const zup::PacketDefect& d : zup::CheckPacket("X.ZUP", folder))
      if (d.text.empty()) std::abort();
  } else {
    zup::MemorySource index(in.parts[0], "X.IDX");
    zup::MemorySource packet(in.parts[1], "X.ZUP");
    (void)zup::CheckPacket(packet, index, [](zup::PacketDefect&& d) {
      if (d.text.empty()) std::abort();
    });
  }
  return 0;
}
