#include "ops/search/group_search.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "core/files.h"
#include "core/large_pages.h"
#include "core/line_separators.h"
#include "core/packet_store.h"
#include "core/records.h"
#include "core/search_results.h"
#include "core/text.h"

namespace zup {

SearchQuery TrimQuery(SearchQuery q) {
  for (std::string* t : {&q.subject, &q.author, &q.origin, &q.code, &q.text})
    t->resize(TrimTrailingBlanks(*t).size());
  return q;
}

bool QueryIsEmpty(const SearchQuery& q) {
  return q.subject.empty() && q.author.empty() && q.origin.empty() && q.code.empty() &&
         q.text.empty();
}

SearchCriteria::SearchCriteria(const SearchQuery& q)
    : subject_(q.subject, q.subjectMatch),
      author_(q.author, q.authorMatch),
      code_(q.code, MatchRule::All),
      body_(q.text, q.textMatch),
      origin_(q.origin),
      needsHeader_(!q.origin.empty() || !q.code.empty() || !q.text.empty()) {}

bool SearchCriteria::MatchesEntry(std::string_view subject, std::string_view author) const {
  return subject_.Matches(subject) && author_.Matches(author);
}

namespace {

const FoldedNeedle* RequiredNeedle(const WordQuery& q) {
  if (!q.given()) return nullptr;
  if (q.rule() == MatchRule::Exact) return &q.phrase();
  if (q.rule() == MatchRule::Any && q.words().size() != 1) return nullptr;
  const FoldedNeedle* longest = nullptr;
  for (const FoldedNeedle& w : q.words())
    if (!longest || w.size() > longest->size()) longest = &w;
  return longest && !longest->empty() ? longest : nullptr;
}

}  // namespace

const FoldedNeedle* SearchCriteria::RequiredEntryNeedle() const {
  const FoldedNeedle* n = RequiredNeedle(subject_);
  return n ? n : RequiredNeedle(author_);
}

bool SearchCriteria::MatchesHeader(std::string_view origin, std::string_view codeOf) const {
  return (origin_.empty() || origin_.FoundIn(origin)) && code_.Matches(codeOf);
}

namespace {

// Whether the needle occurs somewhere wholly inside one chunk of the body.
bool FoundInOneChunk(std::string_view body, const FoldedNeedle& needle) {
  if (needle.empty() || needle.size() > kBodyChunk) return false;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = needle.FindIn(body, from);
    if (at == std::string_view::npos) return false;
    if (at / kBodyChunk == (at + needle.size() - 1) / kBodyChunk) return true;
    from = at + 1;
  }
}

}  // namespace

bool SearchCriteria::MatchesBody(std::string_view body) const {
  // Chunk by chunk, "Exact" and "Any" pass at the first chunk holding the
  // phrase or a word, and "All" once every word was seen in some chunk; so
  // the outcome is whether each needle lies inside a chunk anywhere.
  if (!body_.given()) return true;
  switch (body_.rule()) {
    case MatchRule::Exact:
      return FoundInOneChunk(body, body_.phrase());
    case MatchRule::Any:
      for (const FoldedNeedle& w : body_.words())
        if (FoundInOneChunk(body, w)) return true;
      return false;
    case MatchRule::All:
      for (const FoldedNeedle& w : body_.words())
        if (!FoundInOneChunk(body, w)) return false;
      return true;
  }
  return false;
}

std::optional<bool> SearchCriteria::MatchesBodyStart(std::string_view held,
                                                     std::uint64_t lineCount) const {
  if (!body_.given()) return true;
  const FoldedNeedle* needle = body_.rule() == MatchRule::Exact ? &body_.phrase()
                               : body_.words().size() == 1      ? &body_.words().front()
                                                                : nullptr;
  if (!needle) return std::nullopt;
  const std::size_t size = needle->size();
  if (size == 0 || size > kBodyChunk) return false;
  auto inOneChunk = [size](std::size_t at) {
    return at / kBodyChunk == (at + size - 1) / kBodyChunk;
  };
  // Each stretch is searched once its bytes are known to be the body's. The
  // first is short, as a common word is mostly found early; the rest of the
  // body is one stretch.
  std::uint64_t seen = 0;
  std::size_t counted = 0;  // the body reaches at least this far
  std::size_t from = 0;     // the first place not examined
  for (std::size_t step = 384;; step = held.size()) {
    if (counted == held.size()) return std::nullopt;
    const std::size_t stretch = std::min(step, held.size() - counted);
    const std::size_t past = CountSeparators(held.data() + counted, stretch, lineCount, seen);
    if (seen >= lineCount) {
      const std::string_view body = held.substr(0, counted + past);
      for (std::size_t at = needle->FindIn(body, from); at != std::string_view::npos;
           at = needle->FindIn(body, at + 1))
        if (inOneChunk(at)) return true;
      return false;
    }
    counted += stretch;
    const std::string_view body = held.substr(0, counted);
    for (std::size_t at; (at = needle->FindInBlocks(body, from)) != std::string_view::npos;) {
      if (inOneChunk(at)) return true;
      from = at + 1;
    }
  }
}

std::string_view StoredBody(std::string_view from, std::uint64_t lineCount) {
  std::uint64_t seen = 0;
  return from.substr(0, CountSeparators(from.data(), from.size(), lineCount, seen));
}

std::int64_t LeadingNumber(std::string_view field) {
  // A field of a record, digits then blanks, holds too few digits to reach
  // the limit: read here without the general scan, twice an entry.
  if (field.size() <= 17) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    std::int64_t v = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
      v = v * 10 + (field[i] - '0');
    return v;
  }
  // The digits the field begins with, read by the one rule of number
  // fields; held large enough to lie past any packet, small enough not to
  // overflow.
  return ScanDigits(field, std::numeric_limits<std::int64_t>::max() / 16).value;
}

namespace {

constexpr std::uint64_t kReportEvery = 64;

constexpr std::size_t kEntry = static_cast<std::size_t>(index_entry::kSize);
constexpr std::size_t kIndexBlock = kEntry * 1680;  // about 128 KB
// A block of hits holds this many; more than one packet's hits grow their
// block.
constexpr std::uint64_t kBlockHits = 1u << 16;

// Where the bytes of a read buffer start: at a page's start, as a file's
// blocks do. The system's copy to an address a few bytes past its source's
// place in a page runs at a third of its speed.
constexpr std::size_t kPage = PageBuffer::kAlign;
std::size_t PageSkew(const std::string& buffer) {
  const auto at = reinterpret_cast<std::uintptr_t>(buffer.data()) % kPage;
  return at ? kPage - at : 0;
}

// The bytes of an index from the current entry on, from memory or read from
// a file block by block into a buffer kept from packet to packet. A byte 26
// ends the index.
class IndexStream {
 public:
  explicit IndexStream(std::string_view whole) : data_(whole.data()), end_(whole.size()) {
    eof_ = true;
    CutAtEndOfFile(0);
  }
  IndexStream(BlockReader& file, std::string& buffer) : file_(&file), buffer_(&buffer) {
    if (buffer_->size() < kIndexBlock + kEntry + kPage)
      buffer_->resize(kIndexBlock + kEntry + kPage);
    skew_ = PageSkew(*buffer_);
    data_ = buffer_->data() + skew_;
  }

  // At least one whole entry's bytes unless the index ends sooner; empty at
  // its end.
  Result<std::string_view> Window() {
    while (end_ - start_ < kEntry && !eof_) {
      char* buf = buffer_->data() + skew_;
      std::memmove(buf, buf + start_, end_ - start_);
      end_ -= start_;
      start_ = 0;
      nextCr_ = std::string_view::npos;
      const std::size_t want =
          static_cast<std::size_t>(std::min<std::uint64_t>(kIndexBlock, limit_ - read_));
      const Result<std::size_t> got =
          want ? file_->Read(buf + end_, want) : Result<std::size_t>(std::size_t{0});
      if (!got) return got.failure();
      if (*got == 0) eof_ = true;
      read_ += *got;
      const std::size_t from = end_;
      end_ += *got;
      CutAtEndOfFile(from);
    }
    return std::string_view(data_ + start_, end_ - start_);
  }
  void Consume(std::size_t n) { start_ += n; }
  // Reads no further than `bytes` into the file: an append under way or cut
  // short wrote past there.
  void Limit(std::uint64_t bytes) { limit_ = bytes; }
  bool AtEnd() const { return eof_; }
  // How many bytes of the window come before its next carriage return.
  std::size_t BeforeCarriageReturn() {
    if (nextCr_ == std::string_view::npos || nextCr_ < start_) {
      const void* cr = end_ > start_ ? std::memchr(data_ + start_, 13, end_ - start_) : nullptr;
      nextCr_ = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data_) : end_;
    }
    return std::min(nextCr_, end_) - start_;
  }

 private:
  void CutAtEndOfFile(std::size_t from) {
    // An empty index may come as a view of no data at all: memchr must not
    // be given its null pointer.
    if (end_ == from) return;
    if (const void* z = std::memchr(data_ + from, 26, end_ - from)) {
      end_ = static_cast<std::size_t>(static_cast<const char*>(z) - data_);
      eof_ = true;
    }
  }
  BlockReader* file_ = nullptr;
  std::string* buffer_ = nullptr;
  std::size_t skew_ = 0;  // where the bytes start in `buffer_`
  const char* data_ = nullptr;
  std::size_t start_ = 0, end_ = 0;
  std::uint64_t limit_ = UINT64_MAX, read_ = 0;
  std::size_t nextCr_ = std::string_view::npos;
  bool eof_ = false;
};

// The next entry by the rules of the record reader: the next 78 bytes, cut
// short by a carriage return, which is consumed.
Result<bool> NextEntry(IndexStream& s, std::string_view& rec) {
  const Result<std::string_view> w = s.Window();
  if (!w) return w.failure();
  if (w->empty()) return false;
  const std::size_t n = std::min(w->size(), kEntry);
  if (const void* cr = std::memchr(w->data(), 13, n)) {
    const auto cut = static_cast<std::size_t>(static_cast<const char*>(cr) - w->data());
    rec = w->substr(0, cut);
    s.Consume(cut + 1);
  } else {
    rec = w->substr(0, n);
    s.Consume(n);
  }
  return true;
}

// Bytes of a source without a copy where it is mapped or in memory.
class SourceReader {
 public:
  explicit SourceReader(ByteSource& s) : s_(s), whole_(s.Whole()) {}
  std::uint64_t size() const { return s_.Size(); }
  Status Unchanged() const { return s_.Unchanged(); }
  const std::string& name() const { return s_.Name(); }
  Result<std::string_view> At(std::uint64_t pos, std::size_t count) {
    if (whole_) {
      if (pos >= whole_->size()) return std::string_view{};
      return whole_->substr(static_cast<std::size_t>(pos), count);
    }
    return s_.View(pos, count);
  }
  // The bytes from `pos` on that are at hand without a read.
  std::string_view Held(std::uint64_t pos) const {
    if (!whole_ || pos >= whole_->size()) return {};
    return whole_->substr(static_cast<std::size_t>(pos));
  }
  // The stored body starting at `pos`; read in growing windows when the
  // source is not mapped.
  Result<std::string_view> Body(std::uint64_t pos, std::uint64_t lineCount) {
    if (whole_) {
      if (pos >= whole_->size()) return std::string_view{};
      return StoredBody(whole_->substr(static_cast<std::size_t>(pos)), lineCount);
    }
    std::size_t window = 1 << 16;
    for (;;) {
      Result<std::string_view> v = s_.View(pos, window);
      if (!v) return v;
      const std::string_view body = StoredBody(*v, lineCount);
      if (body.size() < v->size() || v->size() < window) return body;
      window *= 4;
    }
  }

 private:
  ByteSource& s_;
  const std::string_view* whole_;
};

// A packet read from start to end in blocks into a buffer kept from packet
// to packet, as `cat` reads: headers and bodies in ascending order, as
// packets hold them, cost one pass, no mapping (whose set-up and removal
// take a lock of the whole process that the other workers then wait for)
// and no copy beyond the read. A position behind the window, from an index
// out of order, is read through a source opened for it.
class FileWindow {
 public:
  FileWindow(BlockReader& file, std::string& buffer) : file_(file), buf_(buffer) {
    if (buf_.size() < kBlock + 2 * kPage) buf_.resize(kBlock + 2 * kPage);
    skew_ = PageSkew(buf_);
  }
  std::uint64_t size() const { return file_.size(); }
  const std::string& name() const { return file_.path(); }
  // The reads of the file fail when it was cut short; the source opened for
  // positions behind the window is asked.
  Status Unchanged() const { return back_ ? back_->Unchanged() : Status(Ok()); }

  Result<std::string_view> At(std::uint64_t pos, std::size_t count) {
    if (pos < start_) {
      const Result<SourceReader*> behind = Behind();
      if (!behind) return behind.failure();
      return (*behind)->At(pos, count);
    }
    if (pos + count > end_) {
      if (const Status read = Fill(pos, pos + count); !read) return read.failure();
    }
    if (pos >= end_) return std::string_view{};
    return View(pos, static_cast<std::size_t>(std::min<std::uint64_t>(count, end_ - pos)));
  }

  // The bytes from `pos` on that the window holds.
  std::string_view Held(std::uint64_t pos) const {
    if (pos < start_ || pos >= end_) return {};
    return View(pos, static_cast<std::size_t>(end_ - pos));
  }

  Result<std::string_view> Body(std::uint64_t pos, std::uint64_t lineCount) {
    if (pos < start_) {
      const Result<SourceReader*> behind = Behind();
      if (!behind) return behind.failure();
      return (*behind)->Body(pos, lineCount);
    }
    std::uint64_t seen = 0;
    std::uint64_t counted = pos;  // separators before it are in `seen`
    for (;;) {
      if (counted >= end_ && !eof_) {
        if (const Status read = Fill(pos, end_ + 1); !read) return read.failure();
      }
      if (pos >= end_) return std::string_view{};
      const auto from = static_cast<std::size_t>(counted - start_);
      const std::size_t n = static_cast<std::size_t>(end_ - start_) - from;
      const std::size_t past = CountSeparators(base() + from, n, lineCount, seen);
      if (seen >= lineCount || eof_) {
        const std::uint64_t stop = seen >= lineCount ? counted + past : end_;
        return View(pos, static_cast<std::size_t>(stop - pos));
      }
      counted = end_;
    }
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 17;

  // Where `start_` lies: as far into a page as it lies into the file's, so
  // that each read's bytes land where the system copies them page to page.
  char* base() const { return buf_.data() + skew_ + lead_; }
  std::size_t room() const { return buf_.size() - skew_ - lead_; }

  std::string_view View(std::uint64_t pos, std::size_t count) const {
    return {base() + (pos - start_), count};
  }

  // Reads on until the window holds [pos, until) or the file ends; bytes
  // before `pos` are let go.
  Status Fill(std::uint64_t pos, std::uint64_t until) {
    while (end_ < until && !eof_) {
      if (pos >= end_) {
        start_ = end_;  // nothing held is wanted
        lead_ = static_cast<std::size_t>(start_ % kPage);
      } else if (pos > start_) {
        const char* kept = base() + (pos - start_);
        lead_ = static_cast<std::size_t>(pos % kPage);
        std::memmove(base(), kept, static_cast<std::size_t>(end_ - pos));
        start_ = pos;
      }
      const auto held = static_cast<std::size_t>(end_ - start_);
      if (room() - held < kBlock) {
        buf_.resize(std::max(buf_.size() * 2, held + kBlock + 2 * kPage));
        const std::size_t was = skew_;
        skew_ = PageSkew(buf_);
        std::memmove(base(), buf_.data() + was + lead_, held);
      }
      // No further than the size at opening, as a mapping would hold.
      const auto want =
          static_cast<std::size_t>(std::min<std::uint64_t>(room() - held, file_.size() - end_));
      const Result<std::size_t> got =
          want == 0 ? Result<std::size_t>(std::size_t{0}) : file_.Read(base() + held, want);
      if (!got) return got.failure();
      if (*got == 0) eof_ = true;
      end_ += *got;
    }
    return Ok();
  }

  Result<SourceReader*> Behind() {
    if (!back_) {
      Result<std::unique_ptr<ByteSource>> opened = OpenFileSource(file_.path());
      if (!opened) return opened.failure();
      back_ = std::move(opened.value());
      backReader_ = std::make_unique<SourceReader>(*back_);
    }
    return backReader_.get();
  }

  BlockReader& file_;
  std::string& buf_;
  std::size_t skew_ = 0;               // where a page starts in `buf_`
  std::size_t lead_ = 0;               // from there to `start_`
  std::uint64_t start_ = 0, end_ = 0;  // the file's bytes that the buffer holds
  bool eof_ = false;
  std::unique_ptr<ByteSource> back_;
  std::unique_ptr<SourceReader> backReader_;
};

template <typename Packet>
Failure HeaderOutside(const Packet& packet, std::string_view packetFileName, std::uint64_t entryNo,
                      std::int64_t pos) {
  return Failure{MessageKind::Error,
                 "Cannot read the header of snippet " + std::to_string(entryNo) + " from \"" +
                     std::string(packetFileName) + "\": its position " + std::to_string(pos) +
                     " lies outside the file.",
                 packet.name() + ": entry " + std::to_string(entryNo) + " HeaderPos " +
                     std::to_string(pos) + ", file size " + std::to_string(packet.size())};
}

// One packet's run. `stop` is asked before each entry; `step(done, total,
// count, finished)` hears of progress now and then, at each hit and at the
// end. Hits are appended to `out.hits`, which may hold others before them;
// `out.ends` are positions in it.
template <typename Packet, typename Stop, typename Step>
Status SearchOne(IndexStream& records, std::uint64_t indexSize, Packet& packet,
                 std::string_view packetFileName, const SearchCriteria& c, PacketHits& out,
                 Stop&& stop, Step&& step) {
  const std::string nameField = SearchHitPacketName(packetFileName);
  const std::uint64_t total = indexSize / kEntry;
  step(0, total, 0, false);

  // Entries before the next place where a needle that every passing entry
  // must hold occurs cannot pass: they are passed over in one step.
  const FoldedNeedle* required = c.RequiredEntryNeedle();
  std::string_view rec;
  std::uint64_t done = 0;
  for (;;) {
    if (required) {
      const Result<std::string_view> w = records.Window();
      if (!w) return w.failure();
      const std::size_t plain = records.BeforeCarriageReturn();
      // Whole entries only, unless the last one ends the index.
      const std::size_t region =
          plain == w->size() && records.AtEnd() ? plain : plain - plain % kEntry;
      const std::size_t at = required->FindIn(w->substr(0, region));
      const std::size_t skip = at == std::string_view::npos ? region : at - at % kEntry;
      if (skip > 0) {
        // One poll of the stop flag serves the entries passed over.
        if (stop()) {
          out.stopped = true;
          break;
        }
        done += (skip + kEntry - 1) / kEntry;
        records.Consume(skip);
        step(done, total, out.count, false);
        continue;
      }
    }
    const Result<bool> more = NextEntry(records, rec);
    if (!more) return more.failure();
    if (!*more) break;
    ++done;
    if (done % kReportEvery == 0) step(done, total, out.count, false);
    if (stop()) {
      out.stopped = true;
      break;
    }
    if (!c.MatchesEntry(GetField(rec, index_entry::Subject), GetField(rec, index_entry::Author)))
      continue;
    if (c.needsHeader()) {
      const std::int64_t pos = LeadingNumber(GetField(rec, index_entry::HeaderPos));
      if (pos < 1 || static_cast<std::uint64_t>(pos - 1) + header::kSize > packet.size())
        return HeaderOutside(packet, packetFileName, done, pos);
      const auto headerStart = static_cast<std::uint64_t>(pos - 1);
      const Result<std::string_view> header =
          packet.At(headerStart, static_cast<std::size_t>(header::kSize));
      if (!header) return header.failure();
      if (header->size() < static_cast<std::size_t>(header::kSize))
        return HeaderOutside(packet, packetFileName, done, pos);
      if (!c.MatchesHeader(GetField(*header, header::Origin), GetField(*header, header::CodeOf)))
        continue;
      if (c.needsBody()) {
        const auto lines =
            static_cast<std::uint64_t>(LeadingNumber(GetField(*header, header::LineCount)));
        const std::uint64_t bodyStart = headerStart + header::kSize;
        // Decided from the window's bytes where they reach far enough; else
        // from the whole body, read on.
        const std::optional<bool> early = c.MatchesBodyStart(packet.Held(bodyStart), lines);
        if (early) {
          if (!*early) continue;
        } else {
          const Result<std::string_view> body = packet.Body(bodyStart, lines);
          if (!body) return body.failure();
          if (!c.MatchesBody(*body)) continue;
        }
      }
    }
    AppendSearchHit(out.hits, nameField, rec);
    out.ends.push_back(out.hits.size());
    ++out.count;
    step(done, total, out.count, false);
  }
  // Headers read past a cut that another program made were not the file's.
  if (Status s = packet.Unchanged(); !s) return s.failure();
  step(done, total, out.count, !out.stopped);
  return Ok();
}

Failure OpenFailed(const Failure& opened, std::string_view shownName) {
  // The message names the file as the search built its name.
  const std::string& reason = opened.reason.empty() ? opened.detail : opened.reason;
  return Failure{MessageKind::Error,
                 "Cannot open file \"" + std::string(shownName) + "\". " + reason + ".",
                 opened.detail};
}

// Turns the workers' steps into reports of the first unfinished packet.
class Tracker {
 public:
  Tracker(const SearchRequest& r, const Progress& p)
      : request_(r), progress_(p), packets_(r.packets.size()) {}

  bool active() const { return progress_.Reporting(); }

  void Step(std::size_t i, std::uint64_t done, std::uint64_t total, std::uint64_t count,
            bool finished) {
    if (!active()) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    packets_[i] = {done, total, count, finished || packets_[i].finished};
    std::size_t cur = 0;
    std::uint64_t found = 0;
    while (cur + 1 < packets_.size() && packets_[cur].finished) found += packets_[cur++].count;
    const State& s = packets_[cur];
    ProgressReport r;
    r.label = SearchHitPacketName(request_.packets[cur]);
    r.done = s.done;
    r.total = s.total;
    r.partsDone = request_.allPackets ? cur : 0;
    r.partsTotal = request_.listedPackets;
    r.found = found + s.count;
    progress_.Report(r);
  }

 private:
  struct State {
    std::uint64_t done = 0, total = 0, count = 0;
    bool finished = false;
  };
  const SearchRequest& request_;
  const Progress& progress_;
  std::mutex mutex_;
  std::vector<State> packets_;
};

// A packet's outcome; its hit records lie in a block of its worker's from
// `begin`, and `hits.ends` are counted from there.
struct PacketRun {
  std::optional<Failure> failure;
  PacketHits hits;
  unsigned worker = 0;
  std::size_t block = 0;  // of the worker's
  std::size_t begin = 0;
  bool ran = false;
};

}  // namespace

Result<PacketHits> SearchPacket(ByteSource& index, ByteSource& packet,
                                std::string_view packetFileName, const SearchCriteria& criteria,
                                const Progress& progress) {
  const std::string label = SearchHitPacketName(packetFileName);
  std::string_view bytes;
  if (const std::string_view* whole = index.Whole()) {
    bytes = *whole;
  } else {
    const Result<std::string_view> all = index.View(0, static_cast<std::size_t>(index.Size()));
    if (!all) return all.failure();
    bytes = *all;
  }
  IndexStream records(bytes);
  SourceReader reader(packet);
  PacketHits out;
  const Status searched = SearchOne(
      records, index.Size(), reader, packetFileName, criteria, out,
      [&] { return progress.Stopped(); },
      [&](std::uint64_t done, std::uint64_t total, std::uint64_t count, bool) {
        if (!progress.Reporting()) return;
        ProgressReport r;
        r.label = label;
        r.done = done;
        r.total = total;
        r.found = count;
        progress.Report(r);
      });
  if (!searched) return searched.failure();
  if (Status s = index.Unchanged(); !s) return s.failure();
  return out;
}

Result<SearchOutcome> RunGroupSearch(const SearchRequest& request, const Progress& progress) {
  const SearchCriteria criteria(request.query);
  const std::size_t n = request.packets.size();
  std::vector<PacketRun> runs(n);
  Tracker tracker(request, progress);
  const FolderNames names(request.folder);
  std::atomic<std::size_t> next{0};
  // The first packet in order that failed: later packets cannot change the
  // outcome, so their workers give up.
  std::atomic<std::size_t> firstFailed{n};

  unsigned jobs = request.jobs ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
  // Tests on the index alone are light: a few workers read the indexes as
  // fast as more would, and each further one costs more to start than it
  // saves.
  if (!criteria.needsHeader() && !request.jobs) jobs = std::min(jobs, 4u);
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(n, 1)));
  // Each worker keeps its buffers and its hits from packet to packet: memory
  // taken and given back packet by packet is mapped and unmapped under the
  // lock of the whole process. The hits go into blocks taken large enough
  // for a packet's every entry, so that none is copied to grow.
  std::vector<std::vector<std::string>> workerBlocks(std::max(jobs, 1u));

  auto work = [&](unsigned worker) {
    std::string buffer, packetBuffer;
    PageBuffer indexBuffer;
    std::vector<std::string>& blocks = workerBlocks[worker];
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= n || i > firstFailed.load() || progress.Stopped()) return;
      PacketRun& run = runs[i];
      run.ran = true;
      run.worker = worker;
      auto fail = [&](Failure f) {
        run.failure = std::move(f);
        std::size_t seen = firstFailed.load();
        while (i < seen && !firstFailed.compare_exchange_weak(seen, i)) {
        }
      };
      const std::string& name = request.packets[i];
      const std::string indexName = IndexPathOf(name);
      // The pair as the next change of it will leave it, opened as one state
      // of it; nothing is written. The packet is opened in any case, so that
      // a missing or unreadable one fails the run; it is read only when a
      // header will be. Past the index's limit no entry points into it, so
      // it needs none of its own.
      std::optional<BlockReader> index, packetFile;
      std::optional<std::uint64_t> indexLimit;
      std::string indexPath;
      Status indexOpened = Ok(), packetOpened = Ok();
      const Status paired =
          OpenReadablePair(names.Resolve(name), [&](const PairForReading& pair) -> Status {
            indexLimit = pair.indexLimit;
            indexPath = pair.indexPath;
            indexOpened = index.emplace().Open(pair.indexPath);
            packetOpened = indexOpened ? packetFile.emplace().Open(pair.packetPath) : Status(Ok());
            return Ok();
          });
      if (!paired) {
        fail(paired.failure());
        continue;
      }
      if (!indexOpened) {
        fail(OpenFailed(indexOpened.failure(), indexName));
        continue;
      }
      if (!packetOpened) {
        fail(OpenFailed(packetOpened.failure(), name));
        continue;
      }
      FileWindow packet(*packetFile, packetBuffer);
      std::uint64_t indexSize = index->size();
      if (indexLimit) indexSize = std::min(indexSize, *indexLimit);
      // The listener is handed the index whole, read at once, unless the
      // search may read only part of it.
      std::optional<ReadIndex> whole;
      if (request.onPacket && indexSize == index->size()) {
        const Result<std::string_view> read = index->ReadRest(indexBuffer);
        if (!read) {
          fail(read.failure());
          continue;
        }
        whole = ReadIndex{indexPath, *read};
      }
      std::optional<IndexStream> stream;
      if (whole) {
        stream.emplace(whole->bytes);
      } else {
        stream.emplace(*index, buffer);
        if (indexLimit) stream->Limit(indexSize);
      }
      IndexStream& records = *stream;
      const std::size_t most = static_cast<std::size_t>(
          std::min<std::uint64_t>(indexSize / kEntry + 1, kBlockHits) * search_hit::kSize);
      if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < most) {
        blocks.emplace_back();
        blocks.back().reserve(kBlockHits * search_hit::kSize);
        PreferLargePages(blocks.back().data(), blocks.back().capacity());
      }
      std::string& hitBytes = blocks.back();
      run.block = blocks.size() - 1;
      run.begin = hitBytes.size();
      PacketHits& hits = run.hits;
      hitBytes.swap(hits.hits);
      const Status searched = SearchOne(
          records, indexSize, packet, name, criteria, hits,
          [&] { return progress.Stopped() || firstFailed.load(std::memory_order_relaxed) < i; },
          [&](std::uint64_t done, std::uint64_t total, std::uint64_t count, bool finished) {
            tracker.Step(i, done, total, count, finished);
          });
      hitBytes.swap(hits.hits);
      for (std::size_t& e : hits.ends) e -= run.begin;
      if (!searched) {
        fail(searched.failure());
      } else if (request.onPacket && !hits.ends.empty()) {
        request.onPacket(worker, i, std::string_view(hitBytes).substr(run.begin, hits.ends.back()),
                         hits.ends, whole ? &*whole : nullptr);
      }
    }
  };

  if (jobs <= 1) {
    work(0);
  } else {
    std::vector<std::thread> pool;
    pool.reserve(jobs - 1);
    for (unsigned j = 1; j < jobs; ++j) pool.emplace_back(work, j);
    work(0);
    for (std::thread& t : pool) t.join();
  }

  SearchOutcome out;
  for (const PacketRun& run : runs) {
    if (run.failure) return *run.failure;
    if (!run.ran || run.hits.stopped) break;
  }
  if (request.packetWise) {
    std::vector<std::size_t> firstBlock;
    for (std::vector<std::string>& blocks : workerBlocks) {
      firstBlock.push_back(out.buffers.size());
      for (std::string& b : blocks) out.buffers.push_back(std::move(b));
    }
    for (std::size_t i = 0; i < n; ++i) {
      PacketRun& run = runs[i];
      if (!run.hits.ends.empty()) {
        out.pieces.push_back(
            HitPiece{firstBlock[run.worker] + run.block, run.begin, std::move(run.hits.ends), i});
      }
      out.count += run.hits.count;
      if (!run.ran || run.hits.stopped) {
        out.stopped = true;
        break;
      }
    }
    return out;
  }
  std::size_t bytes = 0, records = 0;
  for (const PacketRun& run : runs) {
    if (!run.hits.ends.empty()) bytes += run.hits.ends.back();
    records += run.hits.ends.size();
    if (!run.ran || run.hits.stopped) break;
  }
  out.hits.reserve(bytes);
  out.ends.reserve(records);
  for (PacketRun& run : runs) {
    const std::size_t base = out.hits.size();
    if (!run.hits.ends.empty())
      out.hits.append(workerBlocks[run.worker][run.block], run.begin, run.hits.ends.back());
    for (std::size_t e : run.hits.ends) out.ends.push_back(base + e);
    out.count += run.hits.count;
    if (!run.ran || run.hits.stopped) {
      out.stopped = true;
      break;
    }
  }
  return out;
}

}  // namespace zup
