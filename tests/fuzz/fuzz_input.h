// How a fuzz input is cut into the files and choices of one run: a flags
// byte, then parts, each but the last behind a 3-byte little-endian length
// (clamped to what is left); the last part takes the rest. The seed writer
// composes inputs the same way, so seeds start from real packets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zupfuzz {

struct Input {
  std::uint8_t flags = 0;
  std::vector<std::string_view> parts;
  bool Flag(int bit) const { return (flags >> bit) & 1; }
};

inline Input Cut(const std::uint8_t* data, std::size_t size, std::size_t partCount) {
  Input in;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  if (!rest.empty()) {
    in.flags = static_cast<std::uint8_t>(rest[0]);
    rest.remove_prefix(1);
  }
  for (std::size_t i = 0; i + 1 < partCount; ++i) {
    std::size_t length = 0;
    for (int b = 0; b < 3 && !rest.empty(); ++b) {
      length |= std::size_t(static_cast<std::uint8_t>(rest[0])) << (8 * b);
      rest.remove_prefix(1);
    }
    if (length > rest.size()) length = rest.size();
    in.parts.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  in.parts.push_back(rest);
  return in;
}

inline std::string Compose(std::uint8_t flags, const std::vector<std::string>& parts) {
  std::string out(1, static_cast<char>(flags));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i + 1 < parts.size()) {
      const std::size_t n = parts[i].size();
      for (int b = 0; b < 3; ++b) out += static_cast<char>((n >> (8 * b)) & 0xFF);
    }
    out += parts[i];
  }
  return out;
}

}  // namespace zupfuzz
