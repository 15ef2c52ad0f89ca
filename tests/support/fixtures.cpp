#include "support/fixtures.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace fixture {

std::string Pad(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

Packet Build(const std::vector<Snip>& snips) {
  Packet p;
  for (const Snip& s : snips) {
    // Positions count from 1 and are taken before the header is added: a default snippet fills 165
    // + 8 bytes, so a second one starts at 174.
    const long pos = static_cast<long>(p.zup.size()) + 1;
    p.headerPos.push_back(pos);
    const std::string count = std::to_string(s.lines.size());
    const char postit = s.postit ? '\0' : ' ';
    std::string h;
    h += Pad(s.author, 31);
    h += Pad(s.subject, 31);
    h += Pad(s.origin, 31);
    h += Pad(s.date, 23);
    h += Pad(s.code, 23);
    // Only the header takes this override; the index entry below keeps the real count.
    h += Pad(s.headerCount.empty() ? count : s.headerCount, 4);
    h += postit;
    h += Pad(s.sizeText, 9);
    h += Pad(s.extract, 12);
    p.zup += h;
    for (const std::string& l : s.lines) {
      p.zup += l;
      p.zup += static_cast<char>(227);
    }
    std::string e;
    e += s.mark;
    e += Pad(s.indexPos.empty() ? std::to_string(pos) : s.indexPos, 10);
    e += Pad(count, 4);
    e += postit;
    e += Pad(s.subject, 31);
    e += Pad(s.author, 31);
    p.idx += e;
  }
  return p;
}

std::string Hit(std::string_view packetName, std::string_view indexEntry) {
  // Drops the entry's mark byte: 12 + 77 = 89 for a full entry. The entry must not be empty.
  return Pad(packetName, 12) + std::string(indexEntry.substr(1));
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    std::ostringstream name;
    name << "zup-test-" << rd() << "-" << counter++;
    const fs::path p = base / name.str();
    // False means the name is already taken, so the loop draws another.
    if (fs::create_directory(p)) {
      path_ = p.string();
      break;
    }
  }
}

TempDir::~TempDir() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::At(std::string_view name) const {
  return (fs::path(path_) / fs::path(name).make_preferred()).string();
}

std::string Native(std::string_view path) {
  return fs::path(path).make_preferred().string();
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string p = At(name);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(At(name), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(std::string_view name) const {
  return fs::exists(At(name));
}

std::string TempDir::Mkdir(std::string_view name) const {
  const std::string p = At(name);
  fs::create_directories(p);
  return p;
}

Packet WritePacket(const TempDir& dir, std::string_view zupName, const std::vector<Snip>& snips,
                   std::string_view indexName) {
  Packet p = Build(snips);
  dir.Write(zupName, p.zup);
  std::string idx(indexName);
  // Swaps a four-character extension, so A.ZUP gives A.IDX.
  if (idx.empty()) idx = std::string(zupName.substr(0, zupName.size() - 4)) + ".IDX";
  dir.Write(idx, p.idx);
  return p;
}

}  // namespace fixture
