#include "cli/zup_planted_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>

#include "cli/zup_runner.h"

namespace zuptest {

namespace fs = std::filesystem;

std::vector<fixture::Snip> TwoSnippets() {
  fixture::Snip a;
  a.subject = "First";
  a.lines = {"PRINT 1", "PRINT 2"};
  fixture::Snip b;
  b.subject = "Second";
  b.lines = {"END"};
  return {a, b};
}

const Bundle& BundleOf(const std::string& packet) {
  static std::map<std::string, Bundle> made;
  auto it = made.find(packet);
  if (it != made.end()) return it->second;
  fixture::TempDir dir;
  const std::string work = dir.Mkdir("work");
  fixture::WritePacket(dir, "work/" + packet, TwoSnippets());
  const ZupRun r = RunZup({"bundle", "INBOX", packet}, work, dir.At("config"));
  EXPECT_EQ(r.status, 0) << r.err;
  return made[packet] = Bundle{dir.Read("work/INBOX.CDE"), dir.Read("work/INBOX.UPD")};
}

std::string FolderSnapshot(const std::string& folder) {
  std::set<std::string> entries;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string line = e.path().filename().string() + " mode " + std::to_string(st.st_mode) +
                       " inode " + std::to_string(st.st_ino) + " size " +
                       std::to_string(st.st_size) + " changed " +
                       std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode)) line += " -> " + fs::read_symlink(e.path()).string();
    entries.insert(line);
  }
  std::string out;
  for (const std::string& e : entries) out += e + "\n";
  return out;
}

}  // namespace zuptest
