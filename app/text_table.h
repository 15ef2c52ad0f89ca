// The two tables by which the window and zup show a packet's bytes as text:
// code page 437 as DOS showed it, and Latin-1. Both give every byte its own
// character, so a shown text converts back to its bytes.
#pragma once

#include <array>
#include <cstdint>

#include "core/dos_chars.h"

namespace zup {

enum class TextTable { Latin1, Dos };

// Code page 437 as DOS showed it: the one table of core/, which the
// website's pages take too.
inline constexpr const std::array<char16_t, 256>& kDosTable = kDosChars;

// The character of one byte.
constexpr char16_t TableChar(unsigned char byte, TextTable table) {
  return table == TextTable::Dos ? kDosTable[byte] : static_cast<char16_t>(byte);
}

}  // namespace zup
