// How zup's readable output meets the terminal: the table that turns a
// packet's 8-bit bytes into characters (code page 437 unless --charset
// latin1), whether a stream is a terminal, and how wide it is.
//
// Readable output (tables, messages) always goes through Readable(); the
// view text of `show` only while stdout is a terminal. --raw, -o and every
// file keep the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/text_table.h"

namespace zup::cli {

// The table of --charset; cp437 until it says otherwise.
TextTable Charset();
void SetCharset(TextTable table);
// "cp437" or "latin1" (any case); nullopt for any other name.
std::optional<TextTable> ParseCharset(std::string_view name);

// Bytes as UTF-8 by the table in use. Every byte becomes one character of
// one column: the control bytes as their code-page glyphs (cp437) or as
// U+FFFD (latin1, whose controls would act on the terminal). With
// `keepLineEnds`, TAB, LF and CR stay themselves.
std::string Readable(std::string_view bytes, bool keepLineEnds = false);
// The most bytes Readable() makes of one byte.
inline constexpr std::size_t kReadableMost = 3;
// Readable(bytes) written at `to`, which has room for kReadableMost bytes a
// byte; returns the end of what was written. Inline below: a table of
// search hits writes five cells a row.
char* PutReadable(char* to, std::string_view bytes);
// The same through the table, byte by byte.
char* PutGlyphs(char* to, std::string_view bytes);

// A message for stderr: what is valid UTF-8 (file names as the locale
// shows them, zup's own words) stays, any other byte goes through the table,
// control bytes other than LF and TAB are shown, never sent.
std::string ForMessage(std::string_view bytes);

// The columns of a UTF-8 text: one per character.
std::size_t Columns(std::string_view utf8);
// The text cut to `width` columns, its last one an ellipsis when cut.
std::string CutToColumns(std::string_view utf8, std::size_t width);

namespace plain {

inline std::uint64_t Load8(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

inline std::uint32_t Load4(const char* p) {
  std::uint32_t x;
  std::memcpy(&x, p, 4);
  return x;
}

// Whether all eight bytes are printable ASCII (0x20 to 0x7E), which stand
// for themselves.
inline bool AllPlain(std::uint64_t x) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
  const std::uint64_t belowBlank = (x - kOnes * 0x20) & ~x & kHigh;
  const std::uint64_t delOrHigh = (x + kOnes) | x;
  return ((belowBlank | delOrHigh) & kHigh) == 0;
}

// Copies the bytes when every one stands for itself, by words (the last
// one overlapping the one before); false, with `to` partly written, when one
// does not. Most fields are plain ASCII.
inline bool Copied(char* to, const char* p, std::size_t n) {
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      const std::uint64_t x = Load8(p + i);
      if (!AllPlain(x)) return false;
      std::memcpy(to + i, &x, 8);
    }
    const std::uint64_t x = Load8(p + n - 8);
    if (!AllPlain(x)) return false;
    std::memcpy(to + n - 8, &x, 8);
    return true;
  }
  if (n >= 4) {
    const std::uint32_t a = Load4(p), b = Load4(p + n - 4);
    if (!AllPlain(a | static_cast<std::uint64_t>(b) << 32)) return false;
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
    return true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(p[i]);
    if (b < 0x20 || b >= 0x7F) return false;
    to[i] = p[i];
  }
  return true;
}

}  // namespace plain

inline char* PutReadable(char* to, std::string_view bytes) {
  if (plain::Copied(to, bytes.data(), bytes.size())) return to + bytes.size();
  return PutGlyphs(to, bytes);
}

bool StdoutIsTerminal();
bool StderrIsTerminal();
// The width of the terminal on stdout (COLUMNS when it is set), 80 when it
// cannot be told.
std::size_t TerminalWidth();

}  // namespace zup::cli
