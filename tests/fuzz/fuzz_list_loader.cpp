// The snippet list loader over fuzzed index (or search-result) and packet
// bytes, in Extras and plain modes, then the list operations that decode the
// entries it composes: sorts, filters, renumbering and the column readers.
//   flags: bit 0 Extras, bit 1 Subject case, bit 2 all snippets, bit 3 the
//   first part is a search-result file instead of an index, bits 4 and 5
//   both set: through files (opened as a user's are), else in memory; bits
//   6-7 the sort (subject, contributor, lines, none).
//   parts: index or search results, packet X.ZUP
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/byte_source.h"

#include "core/list_ops.h"
#include "core/records.h"
#include "core/snippet_list.h"
#include "fuzz_files.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zupfuzz::Input in = zupfuzz::Cut(data, size, 2);
  const bool hits = in.Flag(3);
  zup::LoadOptions options;
  options.extras = in.Flag(0);
  options.recase = in.Flag(1);
  options.showAll = in.Flag(2);

  zup::LoadResult r;
  if (in.Flag(4) && in.Flag(5)) {
    const std::string& folder = zupfuzz::ScratchFolder("packets");
    const std::string& home = zupfuzz::ScratchFolder("home");
    zupfuzz::Put(hits ? home : folder, hits ? "searched" : "X.IDX", in.parts[0]);
    zupfuzz::Put(folder, "X.ZUP", in.parts[1]);
    const zup::LoadContext context{home, folder, "the maintainer"};
    r = zup::LoadSnippetList(hits ? "searched" : folder + "X.ZUP", options, context);
  } else {
    zup::MemorySource records(in.parts[0], hits ? "searched" : "X.IDX");
    zup::MemorySource packet(in.parts[1], "X.ZUP");
    // A hit naming X.ZUP finds the packet; any other name is missing.
    const zup::PacketOpener open =
        [&](std::string_view name) -> zup::Result<std::unique_ptr<zup::ByteSource>> {
      if (name != "X.ZUP") return zup::Failure{zup::MessageKind::Warning, "missing", "missing"};
      return std::unique_ptr<zup::ByteSource>(new zup::MemorySource(in.parts[1], "X.ZUP"));
    };
    const zup::LoadInput input{records, hits, hits ? nullptr : &packet, open};
    const zup::LoadStatus s = zup::LoadRecords(
        input, options, [&](zup::ListItem&& item) { r.items.push_back(std::move(item)); });
    (void)s;
  }

  for (const zup::ListItem& item : r.items) {
    if (item.text.size() != zup::list_entry::kSize) std::abort();
    (void)zup::EntryHeaderPos(item.text);
    (void)zup::EntryPacketName(item.text);
    (void)zup::EntryRecordNo(item.text);
  }
  const zup::KeyCompare bytewise = [](std::string_view a, std::string_view b) {
    return a.compare(b);
  };
  // One sort a run (comparisons are what instrumentation makes slowest).
  const int sort = in.flags >> 6;
  if (sort < 3) {
    const zup::SortKind kind = sort == 0   ? zup::SortKind::Subject
                               : sort == 1 ? zup::SortKind::Contributor
                                           : zup::SortKind::Lines;
    if (zup::SortItems(r.items, kind, bytewise).size() != r.items.size()) std::abort();
  }
  for (zup::DialectFilter f :
       {zup::DialectFilter::QB, zup::DialectFilter::QBasic, zup::DialectFilter::PB})
    (void)zup::FilterByDialect(r.items, f);
  std::vector<zup::ListItem> marked = zup::KeepMarked(r.items);
  zup::Renumber(marked);
  zup::RecaseSubjects(marked, in.Flag(1));
  return 0;
}
