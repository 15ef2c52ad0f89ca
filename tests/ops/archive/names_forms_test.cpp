// The names an import gives out and the text forms an export writes.
#include <gtest/gtest.h>

#include <string>

#include "ops/archive/import.h"
#include "ops/archive/names.h"
#include "ops/archive/text_forms.h"

using namespace zup::archive;

TEST(ArchiveNames, ExtractNamesFitTheFieldAndCarryNoByteItCannotHold) {
  const std::pair<std::string, std::string> cases[] = {
      {"PROG.BAS", "PROG.BAS"},
      {"averyveryverylongname.bas", "averyver.bas"},
      {"ABCDEFGH.XYZ", "ABCDEFGH.XYZ"},
      {"name.longext", "name.longext"},
      {"name.verylongext", "name.verylon"},
      {"  padded  ", "padded"},
      {"say \"hi\".bas", "say _hi_.bas"},
      {std::string("pi\xe3\x01.bas"), "pi__.bas"},
      {"", "_"},
      {"   ", "_"},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(ExtractNameFor(name), want) << name;
}

TEST(ArchiveNames, UniqueNamesKeepTheWidthAndTheExtension) {
  UniqueNames names(12);
  EXPECT_EQ(names.Take("ABCDEFGH.BAS"), "ABCDEFGH.BAS");
  EXPECT_EQ(names.Take("abcdefgh.bas"), "abcdef~2.bas");
  EXPECT_EQ(names.Take("ABCDEFGH.BAS"), "ABCDEF~3.BAS");
  EXPECT_EQ(names.Take("NOEXT"), "NOEXT");
  EXPECT_EQ(names.Take("noext"), "noext~2");
  UniqueNames packets(8);
  EXPECT_EQ(packets.Take(PacketNameFor("graphics")), "GRAPHICS");
  EXPECT_EQ(packets.Take(PacketNameFor("Graphics!")), "GRAPHI~2");
  EXPECT_EQ(packets.Take(PacketNameFor("...")), "PACKET");
  EXPECT_EQ(FileNameFor("../../etc/passwd"), ".._.._etc_passwd");
  EXPECT_EQ(FileNameFor(".."), "_");
}

TEST(ArchiveImport, SubjectFromTheFirstCommentWithText) {
  const std::pair<std::string, std::string> cases[] = {
      {"' Draws a box\r\nPRINT", "Draws a box"},
      {"'*************\r\n'*  Mouse demo  *\r\n", "Mouse demo"},
      {"DEFINT A-Z\r\nREM   Sorting\r\n", "Sorting"},
      {"REMARK = 1\r\n' real one\r\n", "real one"},
      {"PRINT 1\r\n", ""},
      {"\x1a' after the end\r\n", ""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(SubjectFromComment(text), want) << text;
}

TEST(ArchiveForms, EveryByteComesBackFromUtf8AndJson) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp437ToUtf8(all);
  EXPECT_EQ(Utf8ToCp437(utf8), all);
  EXPECT_EQ(Cp437ToUtf8("\xe3"), "\xcf\x80");  // pi
  EXPECT_FALSE(Utf8ToCp437("\xe2\x82\xac"));   // the euro sign has no byte
  EXPECT_FALSE(Utf8ToCp437("\xc3"));           // cut short
  const std::string line = "{\"a\":" + JsonString(utf8) + ",\"n\":12,\"l\":[" + JsonString("x\"y") +
                           "," + JsonString("") + "]}";
  EXPECT_EQ(JsonField(line, "a"), utf8);
  EXPECT_EQ(JsonField(line, "n"), "12");
  EXPECT_EQ(JsonStringArray(line, "l"), (std::vector<std::string>{"x\"y", ""}));
  EXPECT_FALSE(JsonField(line, "x"));
  // A key inside a string value is no key.
  EXPECT_FALSE(JsonField("{\"a\":\"\\\"n\\\":1\"}", "n"));
  EXPECT_EQ(NameAsUtf8("caf\xe9"), "caf\xc3\xa9");
  EXPECT_EQ(NameAsUtf8("caf\xc3\xa9"), "caf\xc3\xa9");
}
