// A file stored as a Postit! snippet through the ordinary add, and taken back
// out through the code view as the window and zup postit do.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/records.h"
#include "ops/authoring/add_snippet.h"
#include "ops/extract/postit_extract.h"
#include "support/fixtures.h"

using namespace zup;
using namespace zup::authoring;

namespace {

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(n, '\0');
  for (char& b : bytes) b = static_cast<char>(byte(gen));
  return bytes;
}

AddInput Input(std::string extractName, StoreAs storeAs = StoreAs::Postit) {
  AddInput in;
  in.packetName = "BIN";
  in.sourceFile = "file";
  in.extractName = std::move(extractName);
  in.subject = "A file";
  in.author = "Someone";
  in.date = std::string(kEmptyDate);
  in.storeAs = storeAs;
  return in;
}

struct Added {
  std::string failure;  // the message when refused
  AddCheck check;
  PostitFile file;
  std::string header;
};

// Adds the bytes as the last snippet of BIN.ZUP and decodes it back.
Added AddAndDecode(const fixture::TempDir& d, const std::string& bytes, const AddInput& in) {
  d.Write("file", bytes);
  Added out;
  Result<AddCheck> check = CheckAddition(in, d.path());
  if (!check) {
    out.failure = check.failure().message;
    return out;
  }
  out.check = *check;
  Result<std::string> added = PerformAddition(in, *check);
  if (!added) {
    out.failure = added.failure().message;
    return out;
  }
  const std::string idx = d.Read("BIN.IDX");
  const std::string entry = idx.substr(idx.size() - index_entry::kSize);
  const std::int64_t pos = std::stoll(std::string(GetField(entry, index_entry::HeaderPos))) - 1;
  out.header = d.Read("BIN.ZUP").substr(static_cast<std::size_t>(pos), header::kSize);
  Result<PostitFile> file = ExtractPostit(ViewRequest{d.At("BIN.ZUP"), pos, d.path(), true, "c"});
  EXPECT_TRUE(file.ok());
  if (file) out.file = *file;
  return out;
}

TEST(PostitAdd, FilesOfEverySizeComeBackByteForByte) {
  fixture::TempDir d;
  unsigned seed = 20;
  for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 77u, 500u, 4096u, 65537u, 1u << 20}) {
    const std::string bytes = RandomBytes(n, seed++);
    const Added a = AddAndDecode(d, bytes, Input("DATA.BIN"));
    ASSERT_EQ(a.failure, "") << n;
    EXPECT_EQ(a.file.bytes, bytes) << n << " bytes";
    EXPECT_EQ(a.file.proposedName, "DATA.BIN");
    EXPECT_EQ(GetField(a.header, header::PostitMark), std::string(1, '\0'));
    EXPECT_EQ(GetField(a.header, header::ExtractName), fixture::Pad("DATA.BIN", 12));
    EXPECT_EQ(GetField(a.header, header::SourceSize), fixture::Pad(std::to_string(n), 9));
  }
  const std::string idx = d.Read("BIN.IDX");
  EXPECT_EQ(idx[15], '\0');  // the index copy of the mark
}

TEST(PostitAdd, WhenNeededStoresAsPostitOnlyWhatTextCannotHold) {
  struct Case {
    const char* what;
    std::string bytes;
    bool postit;
    std::string why;
  } cases[] = {
      {"a text", "PRINT 1\r\nPRINT 2\r\n", false, ""},
      {"a Quick Save binary", std::string("\xfc\0", 2) + std::string(600, '\x01'), true,
       "Binary (Quick Save)"},
      {"a ZIP", "PK\x03\x04" + std::string(600, '\x02'), true, "Binary (ZIP?)"},
      {"a text holding the byte 227", "' pi is \xe3\r\nPRINT 3.14\r\n", true, "byte 227"},
      {"a text of 10000 lines",
       [] {
         std::string t;
         for (int i = 0; i < 10000; ++i) t += "PRINT " + std::to_string(i) + "\r\n";
         return t;
       }(),
       true, "10000 lines"},
  };
  fixture::TempDir d;
  for (const Case& c : cases) {
    const Added a = AddAndDecode(d, c.bytes, Input("F.BAS", StoreAs::PostitWhenNeeded));
    ASSERT_EQ(a.failure, "") << c.what;
    EXPECT_EQ(a.check.asPostit, c.postit) << c.what;
    EXPECT_EQ(a.check.why, c.why) << c.what;
    if (c.postit) {
      EXPECT_EQ(a.file.bytes, c.bytes) << c.what;
    }
  }
}

TEST(PostitAdd, NamesAtTheLimitsOfTheField) {
  struct Case {
    std::string name;
    std::string proposed;  // empty: refused
  } cases[] = {
      {"A", "A"},
      {"ABCDEFGH.XYZ", "ABCDEFGH.XYZ"},  // all 12
      {"ABCDEFGH.XYZW", ""},             // 13: the field would cut it
      {"ABCDEFGHIJKU", "ABCDEFGHIJKu"},  // 12 ending in U
      {"MENU", "MENu"},
      {"ZU ", "Zu"},  // trailing blanks are the field's filling
  };
  fixture::TempDir d;
  const std::string bytes = RandomBytes(99, 3);
  for (const Case& c : cases) {
    const Added a = AddAndDecode(d, bytes, Input(c.name));
    if (c.proposed.empty()) {
      EXPECT_NE(a.failure, "") << c.name;
      continue;
    }
    ASSERT_EQ(a.failure, "") << c.name;
    EXPECT_EQ(a.file.proposedName, c.proposed) << c.name;
    EXPECT_EQ(a.file.bytes, bytes) << c.name;
  }
}

TEST(PostitAdd, AHeaderTextThatWouldReadAsDataIsRefusedBeforeWriting) {
  // The view's comment block shows these texts above the program.
  fixture::TempDir d;
  for (auto set : {+[](AddInput& in) { in.subject = "Say \"THANK YOU\""; },
                   +[](AddInput& in) { in.author = "MU \"X\""; },
                   +[](AddInput& in) { in.origin = "\"MENU\" BBS"; },
                   +[](AddInput& in) { in.codeOf = "QBU\""; }}) {
    AddInput in = Input("F.BIN");
    set(in);
    const Added a = AddAndDecode(d, "PK\x01\x02", in);
    EXPECT_NE(a.failure.find("double quote"), std::string::npos) << a.failure;
  }
  EXPECT_FALSE(d.Exists("BIN.ZUP"));
  AddInput in = Input("F.BIN");
  in.subject = "Say \"thank you\"";  // lower case is no marker
  EXPECT_EQ(AddAndDecode(d, "PK", in).failure, "");
}

}  // namespace
