// The code-view text of a snippet at a fuzzed header position of fuzzed
// packet bytes, with and without the Postit! signature test, and the Postit!
// extraction that reads the same text.
//   flags: bit 0 Postit! detection, bit 1 also extract the Postit! file,
//   bits 2 and 3 both set: through a file, else in memory
//   parts: the header position (8 bytes, little-endian, any value), packet
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/byte_source.h"
#include "core/snippet_view.h"
#include "fuzz_files.h"
#include "fuzz_input.h"
#include "ops/extract/postit_extract.h"

namespace {

// Counts what the view writes and keeps nothing, so that a huge body costs
// no memory here.
class CountingSink final : public zup::TextSink {
 public:
  bool Open() override { return true; }
  void Write(std::string_view bytes) override { written += bytes.size(); }
  bool Close() override { return true; }
  std::string Name() const override { return "(view)"; }
  std::uint64_t written = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zupfuzz::Input in = zupfuzz::Cut(data, size, 2);
  std::uint64_t pos = 0;
  std::memcpy(&pos, in.parts[0].data(), std::min<std::size_t>(in.parts[0].size(), 8));
  zup::ViewRequest request;
  request.packet = "X.ZUP";
  request.headerPos = static_cast<std::int64_t>(pos);
  request.detectPostit = in.Flag(0);
  request.contact = "the maintainer";
  CountingSink sink;
  zup::ViewResult v;
  if (in.Flag(2) && in.Flag(3)) {
    const std::string& folder = zupfuzz::ScratchFolder("packets");
    zupfuzz::Put(folder, "X.ZUP", in.parts[1]);
    request.packet = folder + "X.ZUP";
    request.currentFolder = folder;
    v = zup::ViewSnippet(request, sink);
    if (in.Flag(1)) (void)zup::ExtractPostit(request);
  } else {
    zup::MemorySource packet(in.parts[1], "X.ZUP");
    v = zup::ViewSnippet(packet, request, sink);
  }
  if (v.completed && v.failure) std::abort();
  return 0;
}
