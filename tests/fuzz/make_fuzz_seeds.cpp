// Writes the seed corpus of every fuzz target from the sample packets:
//   zup_fuzz_seeds SAMPLES-PACKETS-FOLDER OUT-FOLDER
// OUT-FOLDER/<target>/ receives inputs composed as the target cuts them
// (fuzz_input.h): each sample packet with its index, as search results, at
// each of its header positions, the Postit! view lines of each snippet, and
// the sample folder's names.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/bundle_format.h"
#include "core/records.h"
#include "core/text.h"
#include "fuzz_input.h"
#include "ops/extract/postit_extract.h"
#include "support/qb_listing.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened yields an empty string, so a packet without its .IDX gets an empty
// index here and the loop over its entries runs zero times.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int written = 0;

// Names must differ within one target, because a repeated name replaces the earlier file while the
// count still goes up. A stream found in error ends the whole program with status 1.
void Seed(const fs::path& out, const std::string& target, const std::string& name,
          const std::string& bytes) {
  fs::create_directories(out / target);
  std::ofstream f(out / target / name, std::ios::binary);
  f << bytes;
  if (!f) {
    std::fprintf(stderr, "cannot write seed %s/%s\n", target.c_str(), name.c_str());
    std::exit(1);
  }
  ++written;
}

// Puts the low byte first, which is the order the view target expects in its first part. Position
// 1001 is 0x3E9 and becomes E9 03 followed by six zero bytes.
std::string Pos8(std::uint64_t pos) {
  std::string s(8, '\0');
  for (int b = 0; b < 8; ++b) s[b] = static_cast<char>((pos >> (8 * b)) & 0xFF);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zup_fuzz_seeds SAMPLES-PACKETS-FOLDER OUT-FOLDER\n");
    return 2;
  }
  const fs::path samples = argv[1];
  const fs::path out = argv[2];
  std::error_code ec;
  fs::remove_all(out, ec);

  std::vector<fs::path> packets;
  std::string names;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(samples)) {
    if (e.is_directory()) names += "/" + e.path().filename().string() + "\n";
    if (e.path().extension() == ".ZUP") packets.push_back(e.path());
    if (e.is_regular_file()) names += e.path().filename().string() + "\n";
  }
  std::sort(packets.begin(), packets.end());

  std::string bundleLines, bundlePackets, bundleIndexes;
  for (const fs::path& zupPath : packets) {
    fs::path idxPath = zupPath;
    idxPath.replace_extension(".IDX");
    const std::string zup = Slurp(zupPath), idx = Slurp(idxPath);
    const std::string stem = zupPath.stem().string();

    Seed(out, "list_loader", stem + "-extras", zupfuzz::Compose(0b0111, {idx, zup}));
    Seed(out, "list_loader", stem + "-plain-new", zupfuzz::Compose(0b0000, {idx, zup}));
    Seed(out, "list_loader", stem + "-files", zupfuzz::Compose(0b110111, {idx, zup}));
    std::string hits;
    for (std::size_t at = 0; at + zup::index_entry::kSize <= idx.size();
         at += zup::index_entry::kSize) {
      std::string name = "X.ZUP";
      name.resize(zup::search_hit::PacketName.width, ' ');
      hits += name + idx.substr(at + 1, zup::index_entry::kSize - 1);

      const zup::NumberConversion pos = zup::ConvertNumberField(zup::GetField(
          std::string_view(idx).substr(at, zup::index_entry::kSize), zup::index_entry::HeaderPos));
      if (!pos.ok) continue;
      const std::string n = stem + "-" + std::to_string(at / zup::index_entry::kSize + 1);
      Seed(out, "view", n, zupfuzz::Compose(0b11, {Pos8(std::uint64_t(pos.value)), zup}));
      Seed(out, "view", n + "-file",
           zupfuzz::Compose(0b1111, {Pos8(std::uint64_t(pos.value)), zup}));

      zup::ViewRequest request;
      request.packet = zupPath.string();
      request.headerPos = pos.value;
      const zup::Result<std::vector<std::string>> lines = zup::ViewLines(request);
      if (!lines) continue;
      std::string joined;
      for (const std::string& line : *lines) joined += line + "\n";
      Seed(out, "postit", n, zupfuzz::Compose(0, {joined, "FILE.ZIP", zup.substr(0, 200)}));
    }
    Seed(out, "list_loader", stem + "-hits", zupfuzz::Compose(0b1111, {hits, zup}));
    Seed(out, "check", stem, zupfuzz::Compose(0, {idx, zup}));
    Seed(out, "check", stem + "-files", zupfuzz::Compose(0b11, {idx, zup}));

    // A bundle of this packet, installed over the same packet (a duplicate)
    // and into an empty folder.
    const zup::Result<std::string> line = zup::ComposeUpdateLine(
        zupPath.filename().string(), idx.size() / zup::index_entry::kSize, zup.size());
    if (line) {
      Seed(out, "install", stem + "-over", zupfuzz::Compose(0b011, {*line, zup + idx, zup, idx}));
      Seed(out, "install", stem + "-new", zupfuzz::Compose(0b110, {*line, zup + idx, "", ""}));
      bundleLines += *line;
      bundlePackets += zup;
      bundleIndexes += idx;
    }
    const char* queries[] = {"e\n\n\n\n", "\n\n\nQB\n", "\n\n\n\nPRINT", "the\nan\nFidonet\n\nEND",
                             "\n\n\n\nprint x"};
    int q = 0;
    for (const char* query : queries) {
      ++q;
      const auto flags = static_cast<std::uint8_t>(q * 0b010101 & 0x3F);
      Seed(out, "search", stem + "-" + std::to_string(q),
           zupfuzz::Compose(flags, {query, idx, zup}));
    }
  }
  // An empty index beside a packet, searched with a header test.
  Seed(out, "search", "empty-index",
       zupfuzz::Compose(0, {"\n\n\nQB\nprint", "", packets.empty() ? "" : Slurp(packets[0])}));
  Seed(out, "install", "all",
       zupfuzz::Compose(0b010, {bundleLines, bundlePackets + bundleIndexes, "", ""}));
  Seed(out, "folder", "samples", zupfuzz::Compose(0, {names}));
  Seed(out, "folder", "tutorials",
       zupfuzz::Compose(1, {"INTRO.TUT\nintro.idx\nGRAPHICS.ZUP\nGRAPHICS.IDX\n/SUB\n.hidden\n"}));
  Seed(out, "folder", "bundles", zupfuzz::Compose(0, {"NEW.CDE\nnew.upd\nMISC.ZUP\nMISC.IDX\n"}));
  // QuickBASIC binary saves of every version, from listings.
  using zup::qb::Version;
  const char* const qbModule =
      "L 0044 w=0 n=Foo w=0100 w=1 n=a w=2000 w=1 L 017D w=0 0164/1 0164/9 0016 w=1 w=20 0010 w=2 "
      "n=t "
      "L 0020 w=0 n=Pt L2 0019 n=x 0016 w=1 w=4 L 001D w=0 L c=0\" demo\\x0D\\x05-\" "
      "0004 w=0 n=top 000B n=a 005D w=0 \"hi\" 0095 0164/3 0096 0049 w=0 0059 n=top "
      "L 0164/1 0164/2 0100 016E 0164/3 0170 000C/1 n=x 0006 016B f=0.6 016C g=1.5 0102 000C n=y "
      "L 000B/1 n=i 0164/1 0164/10 0056 w=0 w=0 L4 0164/5 0164/5 0081 0164/3 009F L 000B/1 n=i "
      "0066 w=0 w=0 "
      "L 0172 0173 0164/10 00C1 w=3 0006 0164/1 008A 0087 000B/5 n=s 00C0 w=0";
  const char* const qbProcedure = "L 0076 w=0 n=Foo w=0100 w=1 n=a w=2000 w=1 L2 0055 w=0 L 0051";
  const std::pair<Version, const char*> qbVersions[] = {{Version::QB40, "40"},
                                                        {Version::QB45, "45"},
                                                        {Version::QB70, "70"},
                                                        {Version::QB71, "71"},
                                                        {Version::VBDOS, "vbdos"}};
  for (const auto& [version, name] : qbVersions) {
    qbfixture::Save save(version, qbModule, {{"Foo", true, qbProcedure}});
    if (version == Version::QB71 || version == Version::VBDOS) {
      // Their parameter records carry one word more.
      for (std::string* listing : {&save.module, &save.procedures[0].listing}) {
        const std::size_t at = listing->find("w=2000 w=1");
        listing->insert(at + 10, " w=0");
      }
    }
    if (version == Version::QB40)
      save.module = "L 000D/1 n=a 1042 L 0164/1 0108/1 000C n=x L c=0\"x\"";
    Seed(out, "qb", std::string("qb") + name, qbfixture::Assemble(save));
  }
  std::printf("%d seeds written to %s\n", written, out.string().c_str());
  return 0;
}
