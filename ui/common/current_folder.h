// The process's current folder, which is the folder the packet list shows.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace zup {

inline std::string CurrentFolder() {
  std::error_code ec;
  const auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

}  // namespace zup
