// TPacketCatalogue: the standard packet file names and their descriptions.
#pragma once

#include <array>
#include <string_view>

namespace zup {

struct CatalogueRow {
  std::string_view fileName;
  std::string_view description;
};

extern const std::array<CatalogueRow, 35> kPacketCatalogue;
inline constexpr std::string_view kUnclassifiedPacket = "Unclassified Packet";

// The description of a packet file name (compared upper-cased, cut to 13,
// first equal row wins), or "Unclassified Packet".
std::string_view DescribePacket(std::string_view fileName);

}  // namespace zup
