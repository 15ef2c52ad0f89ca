// Group search: the snippets of the packets of a folder (or of one packet)
// that meet every given criterion, as TSearchHit records in the order found.
// Packets are searched in parallel and their hits merged in packet order, so
// that the result is byte for byte that of one worker.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/failure.h"
#include "core/progress.h"
#include "ops/search/search_words.h"

namespace zup {

// The scope entry that stands for every packet of the folder.
inline constexpr std::string_view kAllPacketsScope = "*.ZUP";

// The five texts of a query and the rules of the three that have one. Origin
// is always one phrase; "Code of" always takes every word.
struct SearchQuery {
  std::string subject;
  std::string author;
  std::string origin;
  std::string code;
  std::string text;
  MatchRule subjectMatch = MatchRule::All;
  MatchRule authorMatch = MatchRule::All;
  MatchRule textMatch = MatchRule::All;
};

// Each text without its trailing blanks, as the dialog writes them back.
SearchQuery TrimQuery(SearchQuery query);
// True when all five texts are empty: there is nothing to search for.
bool QueryIsEmpty(const SearchQuery& query);

// The query prepared once for every entry of every packet.
class SearchCriteria {
 public:
  explicit SearchCriteria(const SearchQuery& query);

  // Whether the snippet's header must be read: an origin, "Code of" or body
  // text is given.
  bool needsHeader() const { return needsHeader_; }
  bool MatchesEntry(std::string_view subject, std::string_view author) const;
  // A needle that every entry passing the subject and author tests holds
  // somewhere, or nullptr when there is none.
  const FoldedNeedle* RequiredEntryNeedle() const;
  bool MatchesHeader(std::string_view origin, std::string_view codeOf) const;
  bool needsBody() const { return body_.given(); }
  // The body rule over the stored body, examined in 165-byte chunks counted
  // from its first byte: a word or phrase counts only where it lies wholly
  // inside one chunk; under "All" the words may lie in different chunks.
  bool MatchesBody(std::string_view body) const;
  // MatchesBody of the stored body of `lineCount` lines that `held` begins
  // with, for a body rule of one word or phrase: its lines are counted only
  // as far as needed to know that the needle's first place that counts lies
  // in it. Nothing when `held` ends before the answer is known, or the rule
  // has more words.
  std::optional<bool> MatchesBodyStart(std::string_view held, std::uint64_t lineCount) const;

 private:
  WordQuery subject_, author_, code_, body_;
  FoldedNeedle origin_;
  bool needsHeader_ = false;
};

inline constexpr std::size_t kBodyChunk = 165;

// The bytes of a stored body that the body test examines: from its first
// byte up to and including its `lineCount`-th line separator, or to the end
// of `fromBodyStart` when fewer separators follow.
std::string_view StoredBody(std::string_view fromBodyStart, std::uint64_t lineCount);

// A number field as the search converts it: the value of its leading digits
// (after leading blanks; 0 when there are none).
std::int64_t LeadingNumber(std::string_view field);

struct PacketHits {
  std::string hits;               // TSearchHit records back to back
  std::vector<std::size_t> ends;  // where each record ends in `hits`
  std::uint64_t count = 0;
  bool stopped = false;  // the stop flag ended it before the index's end
};

// Searches one packet given its index and packet bytes. `packetFileName`
// makes the hits' PacketName field. Stops before the next entry once the
// progress's stop flag is set. A header that lies outside the packet, or a
// read error, is a failure naming the packet.
Result<PacketHits> SearchPacket(ByteSource& index, ByteSource& packet,
                                std::string_view packetFileName, const SearchCriteria& criteria,
                                const Progress& progress = {});

// An index file's every byte as a search read them, and the path it opened.
struct ReadIndex {
  std::string_view path;
  std::string_view bytes;
};

struct SearchRequest {
  std::string folder;                // where the bare packet names are looked up
  std::vector<std::string> packets;  // packet file names, in the order visited
  bool allPackets = true;            // false: one chosen packet
  std::uint64_t listedPackets = 0;   // packets of the folder, for the lower bar
  SearchQuery query;                 // already trimmed
  unsigned jobs = 0;                 // workers; 0 for one per core
  // The hits are left packet by packet where the workers kept them
  // (SearchOutcome::pieces) instead of copied into one file's bytes: for
  // readers of many thousands of hits that need no such file.
  bool packetWise = false;
  // Told, on the worker that searched it, of each packet's hits as soon as
  // they are all found: the worker's number (below `jobs`, or the cores when
  // that is 0), the packet's place in `packets`, its records back to back,
  // where each ends, and its index file as read, so that the listener need
  // not read it again (nullptr when only part of it was read). Not told of a
  // packet that failed.
  std::function<void(unsigned worker, std::size_t packet, std::string_view records,
                     const std::vector<std::size_t>& ends, const ReadIndex* index)>
      onPacket;
};

// One packet's hits in a buffer of the outcome.
struct HitPiece {
  std::size_t buffer = 0;
  std::size_t begin = 0;          // where its first record starts
  std::vector<std::size_t> ends;  // where each record ends, counted from `begin`
  std::size_t packet = 0;         // its place in SearchRequest::packets
};

struct SearchOutcome {
  std::string hits;  // the search-result file's bytes
  // Where each record ends: a record is 89 bytes, shorter only when a
  // carriage return or the index's end cut its entry short.
  std::vector<std::size_t> ends;
  std::uint64_t count = 0;
  bool stopped = false;
  // With SearchRequest::packetWise, the hits instead: the packets' pieces in
  // visiting order (those without hits left out), in these buffers.
  std::vector<std::string> buffers;
  std::vector<HitPiece> pieces;
  // The bytes of a piece's records.
  std::string_view Records(const HitPiece& p) const {
    return std::string_view(buffers[p.buffer]).substr(p.begin, p.ends.empty() ? 0 : p.ends.back());
  }
};

// Runs the search. Progress reports describe the first packet in visiting
// order that is not finished (label: its packet name field; done/total: its
// entries; partsDone: its position in all-packets scope, else 0; found: the
// hits that precede it and its own), so they read as one worker's would. When
// stopped, the outcome holds the hits up to the point where the first
// unfinished packet stopped. A packet without its index, a file that cannot
// be opened or read, or a header outside its packet fails the whole run with
// the failure that one worker would have met first.
Result<SearchOutcome> RunGroupSearch(const SearchRequest& request, const Progress& progress = {});

}  // namespace zup
