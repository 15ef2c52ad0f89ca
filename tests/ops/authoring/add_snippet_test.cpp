#include "ops/authoring/add_snippet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"

using namespace zup::authoring;
using fixture::Pad;

namespace {

// The byte that ends a stored line. The cast gives it the type of the characters it is compared
// with, since 227 would not equal a signed char holding the same byte.
const char k227 = static_cast<char>(227);

// Returns input that passes the checks once a.bas exists, so a test need change just the field it
// is about. The source is a.bas but the extraction name is A.BAS, which shows which of the two a
// message uses. The underscore in the date is stored as a blank.
AddInput Input(std::string packet = "PERSONAL", std::string source = "a.bas") {
  AddInput in;
  in.packetName = std::move(packet);
  in.sourceFile = std::move(source);
  in.extractName = "A.BAS";
  in.subject = "Subject";
  in.author = "Author";
  in.origin = "Origin";
  in.date = "12-31-96 (23:_9)";
  in.codeOf = "QB PB";
  return in;
}

// Checks and adds; the failure's message when either stops.
std::string Add(const fixture::TempDir& d, const AddInput& in) {
  // A failed check returns here, so PerformAddition never runs on input that was refused.
  auto check = CheckAddition(in, d.path());
  if (!check) return check.failure().message;
  auto added = PerformAddition(in, *check);
  return added ? *added : added.failure().message;
}

}  // namespace

// CR LF counts as one line end, a lone CR or LF as one each, and a last line without an end still
// gets its byte 227. In "A\n\rB" the LF ends A, the CR ends an empty line and B is closed at the
// end of the file, which makes three lines.
TEST(AddSnippet, SourceLinesAreStoredByTheTextRules) {
  struct Case {
    const char* name;
    std::string source;
    // The literals are split after \xe3 because a hex escape takes in all hex digits that follow,
    // so the B of "\xe3B" would become part of the escape.
    std::string body;  // expected body; empty when refused
    std::string refusal;
  } cases[] = {
      {"CR LF ends a line", "A\r\nB\r\n",
       "A\xe3"
       "B\xe3",
       ""},
      {"a lone CR ends a line", "A\rB",
       "A\xe3"
       "B\xe3",
       ""},
      {"a lone LF ends a line", "A\nB\n\nC",
       "A\xe3"
       "B\xe3\xe3"
       "C\xe3",
       ""},
      {"LF CR is two line ends", "A\n\rB",
       "A\xe3\xe3"
       "B\xe3",
       ""},
      {"byte 26 ends the file",
       "A\r\nB\x1a"
       "C\r\n",
       "A\xe3"
       "B\xe3",
       ""},
      {"an empty file is one empty line", "", "\xe3", ""},
      {"a file of one line end is one empty line", "\r\n", "\xe3", ""},
      {"a byte 227 is refused naming its line",
       "A\r\nB\r\nC\xe3"
       "D\r\n",
       "", "Line 3 of A.BAS holds the character 227"},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    d.Write("a.bas", c.source);
    const std::string said = Add(d, Input());
    // A refusal is matched on part of its text, and neither file of the packet may have been
    // created.
    if (!c.refusal.empty()) {
      EXPECT_NE(said.find(c.refusal), std::string::npos) << c.name << ": " << said;
      EXPECT_FALSE(d.Exists("PERSONAL.ZUP")) << c.name;
      EXPECT_FALSE(d.Exists("PERSONAL.IDX")) << c.name;
      continue;
    }
    ASSERT_EQ(said, "Successfully added toPERSONAL.ZUP") << c.name;
    const std::string zup = d.Read("PERSONAL.ZUP");
    const std::string idx = d.Read("PERSONAL.IDX");
    // The number of bytes 227 in the body is the line count that both files must store.
    int count = 0;
    for (char ch : c.body) count += ch == k227;
    EXPECT_EQ(zup.substr(165), c.body) << c.name;
    // The count follows three fields of 31 and two of 23 characters, hence offset 139. In the
    // index it follows the mark and a ten-character position, hence offset 11.
    EXPECT_EQ(zup.substr(139, 4), Pad(std::to_string(count), 4)) << c.name;
    EXPECT_EQ(idx.substr(11, 4), Pad(std::to_string(count), 4)) << c.name;
  }
}

// The line count field is four characters wide, so 9999 is the largest number it can hold. Because
// the refused attempt leaves no packet behind, the second one starts a new packet and its header
// is at offset 0.
TEST(AddSnippet, MoreThan9999LinesAreRefusedAndNothingIsWritten) {
  fixture::TempDir d;
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "X\r\n";
  d.Write("a.bas", text);
  EXPECT_EQ(Add(d, Input()),
            "A.BAS has 10000 lines; a snippet holds at most 9999.\nNothing was added.");
  EXPECT_FALSE(d.Exists("PERSONAL.ZUP"));
  text.resize(text.size() - 3);  // 9999 lines fit
  d.Write("a.bas", text);
  EXPECT_EQ(Add(d, Input()), "Successfully added toPERSONAL.ZUP");
  EXPECT_EQ(d.Read("PERSONAL.ZUP").substr(139, 4), "9999");
}

TEST(AddSnippet, ClassifiesByControlBytesAndFirstBytes) {
  struct Case {
    const char* name;
    std::string head;
    int control;
    std::string mode;
  } cases[] = {
      {"20 control bytes are text", "", 20, "ASCII (Unknown)"},
      {"21 control bytes are binary", "", 21, "Binary (Unknown)"},
      {"MZ is an executable", "MZ", 21, "Binary (EXE?)"},
      {"PK is an archive", "PK", 21, "Binary (ZIP?)"},
      {"252 0 is a quick save", std::string("\xfc\0", 2), 20, "Binary (Quick Save)"},
      {"252 2 1, a 7.1 save, is one too", std::string("\xfc\x02\x01", 3), 20,
       "Binary (Quick Save)"},
      {"but not an unknown version", std::string("\xfc\x09\x01", 3), 20, "Binary (Unknown)"},
      {"tab, LF, FF and CR do not count", "", 0, "ASCII (Unknown)"},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    std::string bytes = c.head;
    for (int i = 0; i < c.control; ++i) bytes += '\x01';
    bytes += std::string(200, '\t') + std::string(100, '\n') + std::string(50, '\f') +
             std::string(49, '\r');
    bytes.resize(500, 'x');
    bytes += std::string(100, '\x02');  // beyond the first 500 bytes
    d.Write("a.bas", bytes);
    auto check = CheckAddition(Input(), d.path());
    ASSERT_TRUE(check.ok()) << c.name << ": " << check.failure().message;
    EXPECT_EQ(check->mode, c.mode) << c.name;
    const bool text = c.mode == "ASCII (Unknown)";
    EXPECT_EQ(check->canContinue, text) << c.name;
    EXPECT_EQ(check->postit, text ? "N/A" : "USE IT!") << c.name;
    EXPECT_EQ(check->errors, text ? "None" : "Can't add binary files") << c.name;
    EXPECT_EQ(check->size, "600") << c.name;
    if (!text) {
      EXPECT_FALSE(PerformAddition(Input(), *check).ok());
      EXPECT_FALSE(d.Exists("PERSONAL.ZUP"));
    }
  }
}

TEST(AddSnippet, PostitMarkerCountsInTheFirst20LinesOnly) {
  for (int markerLine : {20, 21}) {
    fixture::TempDir d;
    std::string text;
    for (int i = 1; i < markerLine; ++i) text += "REM\r\n";
    text += "'Created by PostIt! 7.2\r\n";
    d.Write("a.bas", text);
    auto check = CheckAddition(Input(), d.path());
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check->postit, markerLine == 20 ? "YES" : "N/A");
    ASSERT_TRUE(PerformAddition(Input(), *check).ok());
    // A detected Postit! file is marked with a zero byte and other text with a blank, at offset
    // 143 of the header and 15 of the index entry, right behind the line counts.
    const char mark = markerLine == 20 ? '\0' : ' ';
    EXPECT_EQ(d.Read("PERSONAL.ZUP")[143], mark);
    EXPECT_EQ(d.Read("PERSONAL.IDX")[15], mark);
  }
}

TEST(AddSnippet, FillsEveryHeaderAndIndexField) {
  fixture::TempDir d;
  const auto existing = fixture::Build({fixture::Snip{}});
  // Pads the packet to 1000 bytes so that the new header starts at offset 1000. Positions are
  // stored counting from 1, so the index must say 1001. The built packet has to be shorter than
  // 1000 bytes, or the subtraction would wrap around.
  std::string zup = existing.zup + std::string(1000 - existing.zup.size(), 'z');
  d.Write("MISC.ZUP", zup);
  d.Write("MISC.IDX", existing.idx);
  d.Write("src.txt", "10 PRINT\r\n20 GOTO 10\r\n30 END\r\n");
  // The lower-case name with its extension must lead to the existing MISC.ZUP and not to a new
  // packet.
  AddInput in = Input("misc.zup", "src.txt");
  in.special = true;
  in.subject = " Leading blank kept";
  auto check = CheckAddition(in, d.path());
  ASSERT_TRUE(check.ok());
  EXPECT_EQ(check->addingTo, "MISC.ZUP");
  EXPECT_EQ(check->file, "SRC.TXT");
  ASSERT_EQ(*PerformAddition(in, *check), "Successfully added toMISC.ZUP");

  const std::string header = d.Read("MISC.ZUP").substr(1000, 165);
  // The size field holds 30, the bytes of the source file with its CR LF ends (10 + 12 + 8), not
  // the 27 bytes of the stored body.
  EXPECT_EQ(header, Pad("Author", 31) + Pad(" Leading blank kept", 31) + Pad("Origin", 31) +
                        Pad("12-31-96 (23: 9)", 23) + Pad("QB PB", 23) + "3   " + " " +
                        Pad("30", 9) + Pad("A.BAS", 12));
  // The existing entry takes the first 78 bytes. The new one starts with 175, the mark that the
  // special flag asks for.
  const std::string entry = d.Read("MISC.IDX").substr(78);
  EXPECT_EQ(entry, std::string(1, static_cast<char>(175)) + Pad("1001", 10) + "3   " + " " +
                       Pad(" Leading blank kept", 31) + Pad("Author", 31));
}

// The message has to match in full, so a case also shows which check comes first.
TEST(AddSnippet, ChecksStopAtTheFirstProblemAndWriteNothing) {
  struct Case {
    const char* name;
    void (*change)(AddInput&);
    std::string message;
  } cases[] = {
      {"no packet", [](AddInput& i) { i.packetName = ".ZUP"; }, "You haven't specified a packet."},
      {"no file",
       [](AddInput& i) {
         // Blanks count as no file name. The subject is emptied too, and the message must still be
         // about the file, which shows that the file is checked before the subject.
         i.sourceFile = "  ";
         i.subject = "";
       },
       "You haven't specified a file to add."},
      {"no extraction name", [](AddInput& i) { i.extractName = ""; },
       "Extraction name must be specified."},
      {"no subject", [](AddInput& i) { i.subject = " "; }, "Subject/Title must be specified."},
      {"no author", [](AddInput& i) { i.author = ""; }, "Author's name must be specified."},
      {"a line break in the subject", [](AddInput& i) { i.subject = "a\rb"; },
       "The subject holds a line break or the character 26, which a snippet header cannot "
       "store."},
      {"a byte 26 in the origin", [](AddInput& i) { i.origin = "a\x1a"; },
       "The origin holds a line break or the character 26, which a snippet header cannot "
       "store."},
      {"a missing source names the extraction name", [](AddInput& i) { i.sourceFile = "gone.bas"; },
       "A.BAS file not found."},
      {"a packet name with a folder", [](AddInput& i) { i.packetName = "sub/x"; },
       "A packet name cannot hold a folder: sub/x"},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    d.Write("a.bas", "PRINT\r\n");
    AddInput in = Input();
    c.change(in);
    EXPECT_EQ(Add(d, in), c.message) << c.name;
    EXPECT_FALSE(d.Exists("PERSONAL.ZUP")) << c.name;
  }
}

// A packet without its index can't be extended; both the old bytes and the absence of the index
// must survive the refusal.
TEST(AddSnippet, ExistingPacketWithoutIndexIsRefusedUntouched) {
  fixture::TempDir d;
  d.Write("LOST.ZUP", "old bytes");
  d.Write("a.bas", "PRINT\r\n");
  EXPECT_EQ(Add(d, Input("lost")),
            "A file error has occurred.\nMissing .IDX file and/or inaccessible file.");
  EXPECT_EQ(d.Read("LOST.ZUP"), "old bytes");
  EXPECT_FALSE(d.Exists("LOST.IDX"));
}

// Whether a packet is new depends on its .ZUP file alone. The leftover index of three entries must
// be replaced, not extended, leaving one entry of 78 bytes that points to position 1.
TEST(AddSnippet, NewPacketReplacesAnIndexLeftWithoutItsPacket) {
  fixture::TempDir d;
  d.Write("NEW.IDX", std::string(78 * 3, 'x'));
  d.Write("a.bas", "PRINT\r\n");
  auto check = CheckAddition(Input("new"), d.path());
  ASSERT_TRUE(check.ok());
  EXPECT_EQ(check->addingTo, "NEW.ZUP (New Packet)");
  ASSERT_TRUE(PerformAddition(Input("new"), *check).ok());
  EXPECT_EQ(d.Read("NEW.IDX").size(), 78u);
  EXPECT_EQ(d.Read("NEW.IDX").substr(1, 10), Pad("1", 10));
}

TEST(AddSnippet, DateMask) {
  EXPECT_EQ(StoredDate("__-__-__ (__:__)"), kEmptyDate);
  EXPECT_TRUE(FitsDateMask("01-02-97 (10:00)"));
  EXPECT_TRUE(FitsDateMask(kEmptyDate));
  // This value has the same 16 characters in length as a fitting date, so it is the places of the
  // separators that rule it out; the next one is a character short.
  EXPECT_FALSE(FitsDateMask("1997-01-02 10:00"));
  EXPECT_FALSE(FitsDateMask("01-02-97 (10:0)"));
  EXPECT_FALSE(FitsDateMask("01/02/97 (10:00)"));
}
