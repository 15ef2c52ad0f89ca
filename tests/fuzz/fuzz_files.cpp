/*
 * Gives a fuzz process its own scratch folders, keyed by process id so that parallel runs do not
 * collide. ScratchFolder creates a folder on first request and remembers it, and Put and Clear
 * work on the path it returns. File errors in setup or writing abort.
 */
#include "fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace zupfuzz {

namespace fs = std::filesystem;

namespace {

fs::path Base() {
  std::error_code ec;
  fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("zup-fuzz-" + std::to_string(::getpid()));
}

void RemoveBase() {
  std::error_code ec;
  fs::remove_all(Base(), ec);
}

}  // namespace

const std::string& ScratchFolder(std::string_view name) {
  static std::map<std::string, std::string, std::less<>> folders;
  auto it = folders.find(name);
  if (it != folders.end()) return it->second;
  // Registered once, with the first folder. An abort skips exit handlers, so a crashing run leaves
  // its files behind.
  if (folders.empty()) std::atexit(RemoveBase);
  const fs::path folder = Base() / std::string(name);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
    std::abort();
  }
  // Put joins folder and name directly, so it relies on this trailing slash. Map nodes do not
  // move, so earlier references stay valid.
  return folders.emplace(std::string(name), folder.string() + "/").first->second;
}

void Clear(const std::string& folder) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    fs::remove_all(e.path(), ec);
}

void Put(const std::string& folder, std::string_view name, std::string_view bytes) {
  const std::string path = folder + std::string(name);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::abort();
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

}  // namespace zupfuzz
