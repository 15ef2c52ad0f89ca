/*
 * Checks the operations that sort, filter, recase and navigate a snippet list whose entries are
 * fixed-width text. EntryText composes an entry from the fields of E, Items numbers a series of
 * them, and the tests pass these lists to the functions under test. Results are mostly compared by
 * subject, with ExpectRenumberedFrom checking numbering, width and unchanged columns. Since the
 * functions cut entries by column, the widths in EntryText are the contract the tests rest on.
 */
#include "core/list_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/text.h"
#include "support/fixtures.h"

namespace {

using fixture::Pad;
using zup::ListItem;
using zup::Picture;

// The order of the fields matters: some tests fill them by position, as in {"Subj", "Auth", "7",
// "101", "MISC.ZUP", 12, "400"}, and designated initializers must follow the declaration order
// too.
struct E {
  std::string subject = "";
  std::string author = "Anon";
  std::string lines = "1";
  std::string flags = "000";
  std::string packet = "";
  int record = 1;
  std::string pos = "1";
  Picture picture = Picture::None;
};

// A 99-byte list entry composed column by column.
std::string EntryText(int seq, const E& e) {
  // seq must stay below 10000. The count of zeros is unsigned, so a five-digit number would make 4
  // - n.size() wrap round.
  std::string n = std::to_string(seq);
  n.insert(0, 4 - n.size(), '0');
  // The widths add up to 4 + 31 + 31 + 4 + 3 + 12 + 4 + 10 = 99. Counted from 0, the subject
  // starts at 4, the author at 35, the lines at 66, the flags at 70, the packet at 73, the record
  // at 85 and the position at 89. flags is not padded, so it must have exactly three characters.
  return n + Pad(e.subject, 31) + Pad(e.author, 31) + Pad(e.lines, 4) + e.flags +
         Pad(e.packet, 12) + Pad(std::to_string(e.record), 4) + Pad(e.pos, 10);
}

std::vector<ListItem> Items(const std::vector<E>& es) {
  std::vector<ListItem> out;
  int seq = 0;
  for (const E& e : es) out.push_back({EntryText(++seq, e), e.picture});
  return out;
}

std::vector<std::string> Subjects(const std::vector<ListItem>& items) {
  std::vector<std::string> out;
  // The temporary made by substr lives until the end of this statement, so the trimmed text is
  // stored in out before its source goes away.
  for (const ListItem& i : items) out.emplace_back(zup::TrimTrailingBlanks(i.text.substr(4, 31)));
  return out;
}

int Caseless(std::string_view a, std::string_view b) {
  return zup::CompareIgnoreCaseAZ(a, b);
}

// Every item numbered 0001, 0002, ... in order, with columns 5.. equal to
// one of the originals.
void ExpectRenumberedFrom(const std::vector<ListItem>& out, const std::vector<ListItem>& in) {
  // Looks at the items present in out and nothing else: a missing item, a wrong order or an empty
  // list passes here. Callers therefore compare the subjects or the size separately.
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].text.size(), 99u);
    EXPECT_EQ(out[i].text.substr(0, 4), zup::SequenceNumberText(i + 1));
    // The first four characters are left out of the comparison because renumbering may change
    // them. The picture must have moved along with its text.
    const auto same = std::find_if(in.begin(), in.end(), [&](const ListItem& o) {
      return o.text.substr(4) == out[i].text.substr(4) && o.picture == out[i].picture;
    });
    EXPECT_NE(same, in.end()) << out[i].text;
  }
}

TEST(SortKey, TakesTheColumnsOfEachSort) {
  const std::string e = EntryText(3, {"Subj", "Auth", "7", "101", "MISC.ZUP", 12, "400"});
  const std::string tail =
      Pad("7", 4) + "101" + Pad("MISC.ZUP", 12) + Pad("12", 4) + Pad("400", 10);
  EXPECT_EQ(zup::SortKey(e, zup::SortKind::Subject), Pad("Subj", 31) + Pad("Auth", 31) + tail);
  EXPECT_EQ(zup::SortKey(e, zup::SortKind::Contributor), Pad("Auth", 31) + Pad("Subj", 31) + tail);
  // The line count leads the key right-aligned, and appears again left-aligned in the unchanged
  // tail.
  EXPECT_EQ(zup::SortKey(e, zup::SortKind::Lines),
            "   7" + Pad("Subj", 31) + Pad("Auth", 31) + tail);
}

TEST(SortItems, SubjectOrderIgnoresCaseAndRenumbers) {
  // The blanks that pad "Alpha" sort before the "2" of "alpha2", so the shorter subject comes
  // first.
  const auto in = Items({{.subject = "beta", .record = 1, .picture = Picture::New},
                         {.subject = "Alpha", .record = 2},
                         {.subject = "alpha2", .record = 3, .picture = Picture::Special}});
  const auto out = zup::SortItems(in, zup::SortKind::Subject, Caseless);
  EXPECT_EQ(Subjects(out), (std::vector<std::string>{"Alpha", "alpha2", "beta"}));
  ExpectRenumberedFrom(out, in);
  EXPECT_EQ(out[0].picture, Picture::None);
  EXPECT_EQ(out[1].picture, Picture::Special);
  EXPECT_EQ(out[2].picture, Picture::New);
}

TEST(SortItems, LinesCompareRightAlignedThenBySubject) {
  // Compared as stored, left-aligned, "100" would come before "12" and "7". Right-aligned, "   7"
  // < "  12" < " 100" gives the numeric order, and the two twelves fall back to their subjects.
  const auto in = Items({{.subject = "hundred", .lines = "100", .record = 1},
                         {.subject = "twelve b", .lines = "12", .record = 2},
                         {.subject = "seven", .lines = "7", .record = 3},
                         {.subject = "twelve a", .lines = "12", .record = 4}});
  const auto out = zup::SortItems(in, zup::SortKind::Lines, Caseless);
  EXPECT_EQ(Subjects(out), (std::vector<std::string>{"seven", "twelve a", "twelve b", "hundred"}));
  ExpectRenumberedFrom(out, in);
}

TEST(SortItems, ContributorGroupsAuthorsOrderedBySubject) {
  // Ann's snippets come before Bob's although Bob's "alpha" is the smallest subject; within an
  // author the subject decides.
  const auto in = Items({{.subject = "zeta", .author = "Bob", .record = 1},
                         {.subject = "mouse", .author = "Ann", .record = 2},
                         {.subject = "alpha", .author = "Bob", .record = 3},
                         {.subject = "beep", .author = "Ann", .record = 4}});
  const auto out = zup::SortItems(in, zup::SortKind::Contributor, Caseless);
  EXPECT_EQ(Subjects(out), (std::vector<std::string>{"beep", "mouse", "alpha", "zeta"}));
}

TEST(SortItems, InsertsByTheCallersComparison) {
  // Binary insertion must agree with a plain sort for any input order.
  std::vector<E> es;
  // The fixed seed gives the same input on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 1; i <= 200; ++i)
    es.push_back({.subject = "s" + std::to_string(rng() % 1000), .record = i});
  const auto in = Items(es);
  auto reversed = [](std::string_view a, std::string_view b) { return -a.compare(b); };
  const auto out = zup::SortItems(in, zup::SortKind::Subject, reversed);
  ASSERT_EQ(out.size(), in.size());
  std::vector<std::string> keys;
  for (const ListItem& i : in) keys.push_back(i.text.substr(4));
  // The subject key is the entry without its first four characters, so sorting those texts in
  // descending order yields the same sequence as the reversed comparison.
  std::sort(keys.begin(), keys.end(), std::greater<>());
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].text.substr(4), keys[i]);
}

TEST(SortItems, AnEqualKeyIsKeptOnceWithTheLaterPicture) {
  // The first and third entries differ in sequence number and picture, neither of which is part of
  // the key, so they count as equal. The later one wins: Special replaces New.
  const auto in = Items({{.subject = "same", .record = 1, .picture = Picture::New},
                         {.subject = "other", .record = 2},
                         {.subject = "same", .record = 1, .picture = Picture::Special}});
  const auto out = zup::SortItems(in, zup::SortKind::Subject, Caseless);
  EXPECT_EQ(Subjects(out), (std::vector<std::string>{"other", "same"}));
  EXPECT_EQ(out[1].picture, Picture::Special);
}

TEST(FilterByDialect, FiltersNarrowInSequenceKeepingOrder) {
  // The three flags stand for QB, QBasic and PB in that order. Filtering by QB keeps 100, 101 and
  // 111; filtering that result by PB leaves 101 and 111. QBasic keeps 111 alone.
  const auto in = Items({{.subject = "qb only", .flags = "100", .record = 1},
                         {.subject = "qb and pb", .flags = "101", .record = 2},
                         {.subject = "pb only", .flags = "001", .record = 3},
                         {.subject = "all", .flags = "111", .record = 4, .picture = Picture::New}});
  const auto qb = zup::FilterByDialect(in, zup::DialectFilter::QB);
  EXPECT_EQ(Subjects(qb), (std::vector<std::string>{"qb only", "qb and pb", "all"}));
  const auto both = zup::FilterByDialect(qb, zup::DialectFilter::PB);
  EXPECT_EQ(Subjects(both), (std::vector<std::string>{"qb and pb", "all"}));
  // The survivors were numbers 2 and 4 in the original list and must now read 0001 and 0002.
  ExpectRenumberedFrom(both, in);
  EXPECT_EQ(Subjects(zup::FilterByDialect(in, zup::DialectFilter::QBasic)),
            (std::vector<std::string>{"all"}));
}

TEST(KeepMarked, KeepsPicturedItemsAndEmptiesSearchHits) {
  const auto packet = Items({{.subject = "plain", .record = 1},
                             {.subject = "new", .record = 2, .picture = Picture::New},
                             {.subject = "special", .record = 3, .picture = Picture::Special}});
  const auto kept = zup::KeepMarked(packet);
  EXPECT_EQ(Subjects(kept), (std::vector<std::string>{"new", "special"}));
  ExpectRenumberedFrom(kept, packet);

  // These entries have Picture::None, as search hits do, so nothing remains.
  const auto hits = Items({{.subject = "a", .packet = "MISC.ZUP", .record = 1},
                           {.subject = "b", .packet = "MOUSE.ZUP", .record = 2}});
  EXPECT_TRUE(zup::KeepMarked(hits).empty());
}

TEST(RecaseSubjects, TogglesOnlyTheSubjectColumns) {
  const std::string subject = "hELLO wORLD \xE9t\xC9";
  auto items = Items({{.subject = subject, .author = "mixed Case", .packet = "misc.zup"}});
  const std::string before = items[0].text;

  // With false the letters a to z are raised, and the bytes E9 and C9 stay as they are.
  zup::RecaseSubjects(items, false);
  EXPECT_EQ(items[0].text,
            before.substr(0, 4) + Pad("HELLO WORLD \xE9T\xC9", 31) + before.substr(35));
  // This works on the result of the call before. The first character is left alone, so its capital
  // H stems from that call and not from this one.
  zup::RecaseSubjects(items, true);
  EXPECT_EQ(items[0].text,
            before.substr(0, 4) + Pad("Hello world \xE9t\xC9", 31) + before.substr(35));
}

TEST(NavigationTarget, WrapsAndStaysInsideTheList) {
  using zup::Navigation;
  // index is signed so that -1 can mean that nothing is chosen, while target is an index that is
  // valid for count. An index of 9 in a list of 3 is taken as 2: Next wraps to 0 and Previous
  // gives 1. An index of -1 is taken as 0, so Previous wraps to 2.
  struct Case {
    const char* what;
    Navigation command;
    std::int64_t index;
    std::size_t count;
    std::size_t target;
  };
  const Case cases[] = {
      {"next on a one-entry list shows it again", Navigation::Next, 0, 1, 0},
      {"previous on a one-entry list shows it again", Navigation::Previous, 0, 1, 0},
      {"next on the last wraps to the first", Navigation::Next, 39, 40, 0},
      {"previous on the first wraps to the last", Navigation::Previous, 0, 40, 39},
      {"next moves one on", Navigation::Next, 11, 40, 12},
      {"previous moves one back", Navigation::Previous, 12, 40, 11},
      {"first", Navigation::First, 17, 40, 0},
      {"last", Navigation::Last, 3, 40, 39},
      {"an index past a shrunk list counts as its last: next wraps", Navigation::Next, 9, 3, 0},
      {"an index past a shrunk list counts as its last: previous", Navigation::Previous, 9, 3, 1},
      {"no entry chosen yet counts as the first", Navigation::Previous, -1, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = zup::NavigationTarget(c.command, c.index, c.count);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, c.target);
  }
  // An empty list has no valid target, not even for First, so the caller gets no value instead of
  // index 0.
  EXPECT_FALSE(zup::NavigationTarget(Navigation::Next, 0, 0).has_value());
  EXPECT_FALSE(zup::NavigationTarget(Navigation::First, 0, 0).has_value());
}

TEST(EntryFields, ReadHeaderPositionPacketAndRecord) {
  // Leading blanks before the position are accepted, and the packet name and record number come
  // back without their padding.
  const std::string hit = EntryText(1, {"s", "a", "1", "000", "MOUSE.ZUP", 27, "  4012"});
  const auto pos = zup::EntryHeaderPos(hit);
  ASSERT_TRUE(pos.ok);
  EXPECT_EQ(pos.value, 4012);
  EXPECT_EQ(zup::EntryPacketName(hit), "MOUSE.ZUP");
  EXPECT_EQ(zup::EntryRecordNo(hit), "27");

  const std::string own = EntryText(1, {"s", "a", "1", "000", "", 3, "12x4"});
  const auto bad = zup::EntryHeaderPos(own);
  EXPECT_FALSE(bad.ok);
  // The failing position counts from 1: in "12x4" the "x" is the third character.
  EXPECT_EQ(bad.failPosition, 3);
  EXPECT_EQ(zup::EntryPacketName(own), "");
}

}  // namespace
