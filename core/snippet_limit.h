// A packet holds at most 9,999 snippets: its list numbers them in four
// columns. Writers refuse, before writing anything, a change that would
// leave a packet holding more; a packet made elsewhere with more is still
// read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace zup {

inline constexpr std::uint64_t kMaxSnippets = 9999;

// The entries of the index beside `packetPath` (its size / 78); 0 when there
// is no index.
std::uint64_t SnippetsHeld(const std::string& packetPath);

// The refusal when `adding` more snippets would leave the packet named
// `packetFileName` (as shown: "MISC.ZUP") holding more than the limit:
// "MISC.ZUP would hold 10000 snippets; a packet holds at most 9999."
// followed by `nothingDone` on its own line.
std::optional<Failure> RefuseOverLimit(std::string_view packetFileName, std::uint64_t held,
                                       std::uint64_t adding, std::string_view nothingDone);

}  // namespace zup
