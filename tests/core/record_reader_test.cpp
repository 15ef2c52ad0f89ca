/*
 * Checks that a byte source is cut into records of a fixed width, with a carriage return ending a
 * record early and byte 26 ending the file. The same bytes are read through a MemorySource and a
 * TestSource, and both must give the same records. Skipping and counting are compared with plain
 * reading, which serves as the reference. Next returns false at the end and on a read error alike,
 * so failure has to be asked afterwards.
 */
#include "core/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/test_sources.h"

using namespace zup;
using fixture::TestSource;

namespace {

// Each record is copied into a string, as rec is a view that the next call sets anew.
std::vector<std::string> ReadAll(ByteSource& source, std::size_t width) {
  RecordReader r(source, width);
  std::vector<std::string> out;
  std::string_view rec;
  while (r.Next(rec)) out.emplace_back(rec);
  EXPECT_FALSE(r.failure());
  return out;
}

struct Case {
  std::string bytes;
  std::vector<std::string> records;
};

// With width 3, "abc\r\ndef" gives "abc" by width; the return then ends an empty record at once,
// and the line feed is ordinary data in "\nde". The literals are split after \x1a because the hex
// escape would otherwise take in the letters that follow.
const Case kCases[] = {
    {"", {}},
    {"abcdef", {"abc", "def"}},
    {"abcde", {"abc", "de"}},
    {"a\rbcdef", {"a", "bcd", "ef"}},
    {"abc\r\ndef", {"abc", "", "\nde", "f"}},
    {"abc\x1a"
     "def",
     {"abc"}},
    {"ab\x1a", {"ab"}},
    {"\x1a"
     "abc",
     {}},
    {"\r\r\r", {"", "", ""}},
};

}  // namespace

TEST(RecordReader, CarriageReturnCutsARecordAndByte26EndsTheFile) {
  for (const Case& c : kCases) {
    MemorySource mem(c.bytes);
    EXPECT_EQ(ReadAll(mem, 3), c.records) << c.bytes;
    TestSource blocks(c.bytes);
    EXPECT_EQ(ReadAll(blocks, 3), c.records) << c.bytes;
  }
}

TEST(RecordReader, SkipAndCountAgreeWithReadingRecordByRecord) {
  for (const Case& c : kCases) {
    // k runs one past the record count, so skipping exactly to the end and beyond it are both
    // tried; neither may yield a record.
    for (std::size_t k = 0; k <= c.records.size() + 1; ++k) {
      MemorySource mem(c.bytes);
      RecordReader r(mem, 3);
      std::string_view rec;
      const bool found = r.Skip(k) && r.Next(rec);
      ASSERT_EQ(found, k < c.records.size()) << c.bytes << " record " << k;
      if (found) {
        EXPECT_EQ(rec, c.records[k]) << c.bytes << " record " << k;
      }
    }
    MemorySource mem(c.bytes);
    RecordReader counter(mem, 3);
    EXPECT_EQ(*counter.CountRest(), c.records.size()) << c.bytes;
  }
}

TEST(RecordReader, StopBytesFarApartAreFoundWhereverTheScanAheadEnds) {
  // Bytes in memory are scanned ahead in blocks of 64 KB: stop bytes just
  // before, at and after such an end, and records across it, read as they
  // do block by block, also after a skip.
  std::string bytes(300000, 'x');
  // 65535 is the last byte of the first block; 131071 and 131072 lie on both sides of the second
  // block end.
  for (const std::size_t at : {65535u, 65536u + 78u, 131071u, 131072u, 196609u}) bytes[at] = '\r';
  for (const char last : {'\r', '\x1a'}) {
    // 262143 is the last byte of the fourth block. As a return it cuts a record and reading goes
    // on, as byte 26 it ends the file there.
    bytes[262143] = last;
    TestSource blocks(bytes);
    const std::vector<std::string> expected = ReadAll(blocks, 78);
    ASSERT_GT(expected.size(), 3000u);
    MemorySource mem(bytes);
    EXPECT_EQ(ReadAll(mem, 78), expected);
    // Record 839 is the last full one before the first return. Record 840 starts at 65520 and is
    // cut after 15 bytes, so 841 starts at 65536.
    for (const std::size_t skip : {0u, 839u, 841u, 1700u, 3000u}) {
      MemorySource again(bytes);
      RecordReader r(again, 78);
      ASSERT_TRUE(r.Skip(skip)) << skip;
      std::string_view rec;
      std::size_t k = skip;
      while (r.Next(rec)) {
        ASSERT_LT(k, expected.size()) << skip;
        EXPECT_EQ(rec, expected[k]) << skip << " record " << k;
        ++k;
      }
      EXPECT_EQ(k, expected.size()) << skip;
    }
  }
}

TEST(RecordReader, SkipReadsOnlyUpToTheRecordWanted) {
  // A large index of whole entries: entry 2 is found with a few reads, and
  // no stop byte far behind it is looked for.
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += fixture::Pad(std::to_string(i), 78);
  // The return replaces the sixth byte of the last entry, leaving "2999" and one blank before it.
  bytes[2999 * 78 + 5] = '\r';
  TestSource source(bytes);
  RecordReader r(source, 78);
  std::string_view rec;
  ASSERT_TRUE(r.Skip(2) && r.Next(rec));
  EXPECT_EQ(rec, fixture::Pad("2", 78));
  MemorySource mem(bytes);
  RecordReader last(mem, 78);
  ASSERT_TRUE(last.Skip(2999) && last.Next(rec));
  EXPECT_EQ(rec, "2999 ");
  EXPECT_TRUE(last.Next(rec));  // the rest of the record the return cut short
  EXPECT_FALSE(last.Next(rec));
}

TEST(RecordReader, AReadErrorEndsTheRecordsWithAFailureNamingTheFile) {
  std::string bytes;
  for (int i = 0; i < 10; ++i) bytes += fixture::Pad(std::to_string(i), 78);
  // The read fails ten bytes into the fifth record, so four whole records arrive and the started
  // one is not handed out.
  TestSource source(bytes, "DISK.IDX", 78 * 4 + 10);
  RecordReader r(source, 78);
  std::string_view rec;
  int n = 0;
  while (r.Next(rec)) ++n;
  EXPECT_EQ(n, 4);
  ASSERT_TRUE(r.failure());
  EXPECT_NE(r.failure()->message.find("DISK.IDX"), std::string::npos);
  EXPECT_NE(r.failure()->message.find("Input/output error"), std::string::npos);
  TestSource again(bytes, "DISK.IDX", 78 * 4 + 10);
  RecordReader counter(again, 78);
  // Counting must fail too, and not report the records read so far.
  EXPECT_FALSE(counter.CountRest().ok());
}
