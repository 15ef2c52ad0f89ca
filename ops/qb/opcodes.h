// The opcode table of QuickBASIC binary save files: one row per opcode, in
// the numbering of 4.5 (7.x and VBDOS only add to it), with its 4.0 number,
// the versions that have it, its inline operands, what it pops and the text
// it prints. The decoder and the test encoder both work from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zup::qb {

enum class Version { QB40, QB45, QB70, QB71, VBDOS };

// Bit of a version in OpInfo::versions.
constexpr std::uint8_t VersionBit(Version v) {
  return static_cast<std::uint8_t>(1u << static_cast<int>(v));
}

enum class OpKind : std::uint8_t {
  Expr,
  Mark,
  Stmt,
  Head,
  HeadMod,
  Item,
  Tail,
  Slot,
  Type,
  Meta,
  Comment,
  Line,
  Data
};

struct OpInfo {
  std::uint16_t id;      // 4.5 number; 7.x/VBDOS-only rows their own; 4.0-only rows 0x1000 + number
  std::uint16_t op40;    // first 4.0 number, 0xFFFF when 4.0 lacks it
  std::uint8_t count40;  // consecutive 4.0 numbers (suffix or value in the offset)
  std::uint8_t versions;
  // Inline operands, one letter each: w word, l label IDN, i name IDN, c count
  // word, d 32-bit, q 64-bit, f single, g double, s string; "*" read by hand.
  const char* operands;
  std::int8_t pops;  // -1 when it depends on operands or context
  OpKind kind;
  const char* text;
};

// Every row, ordered by id.
std::size_t OpCount();
const OpInfo& OpAt(std::size_t i);
const OpInfo* FindOp(std::uint16_t id);

// The opcode word of `id` with parameter `param` in version `v` (4.0: the
// parameter is the offset within a run of numbers); 0xFFFF when `v` lacks it.
std::uint16_t EncodeOp(Version v, std::uint16_t id, unsigned param = 0);

struct DecodedOp {
  const OpInfo* info = nullptr;  // null: not an opcode of this version
  unsigned param = 0;
};
DecodedOp DecodeOp(Version v, std::uint16_t word);

}  // namespace zup::qb
