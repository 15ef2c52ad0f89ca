// Small packet fixtures built from a few lines of test code. They compose the
// bytes by hand, not with the library's writers, so that tests check the
// library against an independent reading of the formats.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fixture {

// Blank-filled or cut to width.
std::string Pad(std::string_view text, std::size_t width);

struct Snip {
  std::string subject = "Untitled";
  std::string author = "Anon";
  std::string origin{};
  std::string date{};
  std::string code = "QB";
  std::string extract = "SNIP.BAS";
  char mark = ' ';
  bool postit = false;
  std::vector<std::string> lines{"PRINT 1"};
  std::string sizeText = "10";
  // When set, written as the header's line count instead of the real one.
  std::string headerCount{};
  // When set, written as the index entry's HeaderPos instead of the real one.
  std::string indexPos{};
};

struct Packet {
  std::string zup;
  std::string idx;
  std::vector<long> headerPos;  // 1-based, per snippet
};

Packet Build(const std::vector<Snip>& snips);

// One 89-byte search hit from a packet file name and an index entry.
std::string Hit(std::string_view packetName, std::string_view indexEntry);

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // The path of `name` in the folder, with the system's separators.
  std::string At(std::string_view name) const;
  std::string Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  std::string Mkdir(std::string_view name) const;

 private:
  std::string path_;
};

// `path` with the system's separators ("a/b" is "a\\b" on Windows), as the
// library joins the paths it reports.
std::string Native(std::string_view path);

// Writes NAME.ZUP and its index (by default the same stem with ".IDX", or
// `indexName`) into the folder.
Packet WritePacket(const TempDir& dir, std::string_view zupName, const std::vector<Snip>& snips,
                   std::string_view indexName = {});

}  // namespace fixture
