// The group search over a fuzzed index and packet with a fuzzed query, then
// the hits it writes loaded back as a search-result file.
//   flags: bits 0-1, 2-3, 4-5 the subject, author and body match rules
//   (All, Any, Exact, Exact)
//   parts: the query (subject, author, origin, code, text on five lines),
//   index, packet X.ZUP
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/byte_source.h"
#include "core/snippet_list.h"
#include "fuzz_input.h"
#include "ops/search/group_search.h"

namespace {

zup::MatchRule Rule(int bits) {
  switch (bits & 3) {
    case 0:
      return zup::MatchRule::All;
    case 1:
      return zup::MatchRule::Any;
    default:
      return zup::MatchRule::Exact;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zupfuzz::Input in = zupfuzz::Cut(data, size, 3);
  std::string* fields[5];
  zup::SearchQuery q;
  fields[0] = &q.subject;
  fields[1] = &q.author;
  fields[2] = &q.origin;
  fields[3] = &q.code;
  fields[4] = &q.text;
  std::string_view text = in.parts[0];
  for (std::string* f : fields) {
    const std::size_t nl = text.find('\n');
    f->assign(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
  }
  q.subjectMatch = Rule(in.flags);
  q.authorMatch = Rule(in.flags >> 2);
  q.textMatch = Rule(in.flags >> 4);
  q = zup::TrimQuery(q);
  if (zup::QueryIsEmpty(q)) return 0;

  const zup::SearchCriteria criteria(q);
  // An empty index comes as a mapped empty file does: a view of no data.
  zup::MemorySource index(in.parts[1].empty() ? std::string_view{} : in.parts[1], "X.IDX");
  zup::MemorySource packet(in.parts[2], "X.ZUP");
  const zup::Result<zup::PacketHits> hits = zup::SearchPacket(index, packet, "X.ZUP", criteria);
  if (!hits) return 0;
  if (hits->ends.size() != hits->count) std::abort();
  std::size_t from = 0;
  for (std::size_t end : hits->ends) {
    if (end < from || end > hits->hits.size() || end - from > 89) std::abort();
    from = end;
  }

  zup::MemorySource records(hits->hits, "searched");
  zup::LoadInput load{
      records, true, nullptr,
      [&](std::string_view) -> zup::Result<std::unique_ptr<zup::ByteSource>> {
        return std::unique_ptr<zup::ByteSource>(new zup::MemorySource(in.parts[2], "X.ZUP"));
      }};
  (void)zup::LoadRecords(load, zup::LoadOptions{}, [](zup::ListItem&&) {});
  return 0;
}
