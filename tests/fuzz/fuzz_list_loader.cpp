// The snippet list loader over fuzzed index (or search-result) and packet
// bytes, in Extras and plain modes, then the list operations that decode the
// entries it composes: sorts, filters, renumbering and the column readers.
//   flags: bit 0 Extras, bit 1 Subject case, bit 2 all snippets, bit 3 the
//   first part is a search-result file instead of an index.
//   parts: index or search results, packet X.ZUP
#include <cstdint>
#include <cstdlib>

#include "core/list_ops.h"
#include "core/records.h"
#include "core/snippet_list.h"
#include "fuzz_files.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zupfuzz::Input in = zupfuzz::Cut(data, size, 2);
  const std::string& folder = zupfuzz::ScratchFolder("packets");
  const std::string& home = zupfuzz::ScratchFolder("home");
  const bool hits = in.Flag(3);
  zupfuzz::Put(hits ? home : folder, hits ? "searched" : "X.IDX", in.parts[0]);
  zupfuzz::Put(folder, "X.ZUP", in.parts[1]);

  zup::LoadOptions options;
  options.extras = in.Flag(0);
  options.recase = in.Flag(1);
  options.showAll = in.Flag(2);
  const zup::LoadContext context{home, folder, "the maintainer"};
  zup::LoadResult r = zup::LoadSnippetList(hits ? "searched" : folder + "X.ZUP", options, context);

  for (const zup::ListItem& item : r.items) {
    if (item.text.size() != zup::list_entry::kSize) std::abort();
    (void)zup::EntryHeaderPos(item.text);
    (void)zup::EntryPacketName(item.text);
    (void)zup::EntryRecordNo(item.text);
  }
  const zup::KeyCompare bytewise = [](std::string_view a, std::string_view b) {
    return a.compare(b);
  };
  for (zup::SortKind kind :
       {zup::SortKind::Subject, zup::SortKind::Contributor, zup::SortKind::Lines}) {
    std::vector<zup::ListItem> sorted = zup::SortItems(r.items, kind, bytewise);
    if (sorted.size() != r.items.size()) std::abort();
  }
  for (zup::DialectFilter f :
       {zup::DialectFilter::QB, zup::DialectFilter::QBasic, zup::DialectFilter::PB})
    (void)zup::FilterByDialect(r.items, f);
  std::vector<zup::ListItem> marked = zup::KeepMarked(r.items);
  zup::Renumber(marked);
  zup::RecaseSubjects(marked, in.Flag(1));
  return 0;
}
