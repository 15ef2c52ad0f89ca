// The update-file reader over fuzzed update and bundle bytes, then the
// installation of the bundle into a scratch folder that already holds a
// packet of the bundle's first name, so that appends, relocated positions,
// the new marks and the duplicate check all meet fuzzed bytes.
//   flags: bit 0 duplicate check, bit 1 delete the bundle afterwards, bit 2
//   the answer to the duplicate question
//   parts: update file X.UPD, bundle X.CDE, the target's packet, its index
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/bundle_format.h"
#include "core/byte_source.h"
#include "core/progress.h"
#include "fuzz_files.h"
#include "fuzz_input.h"
#include "ops/bundle/install.h"
#include "ops/question.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zupfuzz::Input in = zupfuzz::Cut(data, size, 4);
  const zup::Result<zup::BundleTable> table =
      zup::ReadUpdateFile(in.parts[0], in.parts[1].size(), "X.UPD");
  if (table) {
    for (const zup::UpdateEntry& e : table->entries)
      if (e.packetPos + e.size > in.parts[1].size() || e.indexPos > in.parts[1].size())
        std::abort();  // the reader promised pieces inside the bundle
  }

  const std::string& start = zupfuzz::ScratchFolder("start");
  const std::string& target = zupfuzz::ScratchFolder("target");
  zupfuzz::Clear(start);
  zupfuzz::Clear(target);
  zupfuzz::Put(start, "X.CDE", in.parts[1]);
  zupfuzz::Put(start, "X.UPD", in.parts[0]);
  if (table && !table->entries.empty() && zup::IsBareFileName(table->entries[0].name)) {
    zupfuzz::Put(target, table->entries[0].name + ".ZUP", in.parts[2]);
    zupfuzz::Put(target, table->entries[0].name + ".IDX", in.parts[3]);
  }
  zup::InstallOptions options;
  options.startFolder = start;
  options.targetFolder = target;
  options.checkDuplicates = in.Flag(0);
  options.deleteAfter = in.Flag(1);
  options.contact = "the maintainer";
  zup::FixedAnswers answers(in.Flag(2));
  (void)zup::InstallBundles({{start + "X.CDE", "X.CDE"}}, options, zup::Progress{}, answers);
  return 0;
}
