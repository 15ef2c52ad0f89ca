// How zup's readable output meets the terminal: the table that turns a
// packet's 8-bit bytes into characters (code page 437 unless --charset
// latin1), whether a stream is a terminal, and how wide it is.
//
// Readable output (tables, messages) always goes through Readable(); the
// view text of `show` only while stdout is a terminal. --raw, -o and every
// file keep the bytes.
#pragma once

#include <cstddef>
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
// byte; returns the end of what was written.
char* PutReadable(char* to, std::string_view bytes);

// A message for stderr: what is valid UTF-8 (file names as the locale
// shows them, zup's own words) stays, any other byte goes through the table,
// control bytes other than LF and TAB are shown, never sent.
std::string ForMessage(std::string_view bytes);

// The columns of a UTF-8 text: one per character.
std::size_t Columns(std::string_view utf8);
// The text cut to `width` columns, its last one an ellipsis when cut.
std::string CutToColumns(std::string_view utf8, std::size_t width);

bool StdoutIsTerminal();
bool StderrIsTerminal();
// The width of the terminal on stdout (COLUMNS when it is set), 80 when it
// cannot be told.
std::size_t TerminalWidth();

}  // namespace zup::cli
