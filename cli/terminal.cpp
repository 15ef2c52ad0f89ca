#include "cli/terminal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/text.h"

#ifdef _WIN32
#include <io.h>
#define ZUP_ISATTY _isatty
#define ZUP_FILENO _fileno
#else
#include <sys/ioctl.h>
#include <unistd.h>
#define ZUP_ISATTY isatty
#define ZUP_FILENO fileno
#endif

namespace zup::cli {

namespace {

TextTable g_charset = TextTable::Dos;

constexpr char32_t kReplacement = 0xFFFD;

// One byte as one printable character of the table.
char32_t Shown(unsigned char b, TextTable table) {
  if (table == TextTable::Dos) {
    switch (b) {
      case 0:
        return ' ';
      // The three bytes the table keeps for source lines, as their glyphs.
      case 9:
        return 0x25CB;
      case 10:
        return 0x25D9;
      case 13:
        return 0x266A;
      default:
        return TableChar(b, table);
    }
  }
  if (b < 0x20 || (b >= 0x7F && b < 0xA0)) return kReplacement;
  return b;
}

// The length of the valid UTF-8 sequence at `at` that encodes a printable
// character (not a C1 control), or 0.
std::size_t Utf8Sequence(std::string_view s, std::size_t at) {
  const auto b0 = static_cast<unsigned char>(s[at]);
  std::size_t n = 0;
  char32_t c = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    c = b0 & 0x07;
  } else {
    return 0;
  }
  if (at + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[at + i]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  const bool overlong = (n == 3 && c < 0x800) || (n == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c < 0xA0) return 0;
  return n;
}

// Each byte's character as UTF-8, for one table.
struct Glyphs {
  char seq[256][kReadableMost];
  unsigned char len[256];
};

Glyphs MakeGlyphs(TextTable table) {
  Glyphs g{};
  for (int b = 0; b < 256; ++b) {
    std::string s;
    if (b >= 0x20 && b < 0x7F)
      s = static_cast<char>(b);
    else
      AppendUtf8(s, Shown(static_cast<unsigned char>(b), table));
    // Both tables are of the Basic Multilingual Plane.
    if (s.size() > kReadableMost) std::abort();
    s.copy(g.seq[b], s.size());
    g.len[b] = static_cast<unsigned char>(s.size());
  }
  return g;
}

const Glyphs& GlyphsOf(TextTable table) {
  static const Glyphs dos = MakeGlyphs(TextTable::Dos);
  static const Glyphs latin1 = MakeGlyphs(TextTable::Latin1);
  return table == TextTable::Dos ? dos : latin1;
}

}  // namespace

TextTable Charset() {
  return g_charset;
}

void SetCharset(TextTable table) {
  g_charset = table;
}

std::optional<TextTable> ParseCharset(std::string_view name) {
  std::string folded;
  for (char c : name) folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (folded == "cp437" || folded == "437" || folded == "dos") return TextTable::Dos;
  if (folded == "latin1" || folded == "latin-1" || folded == "iso-8859-1") return TextTable::Latin1;
  return std::nullopt;
}

std::string Readable(std::string_view bytes, bool keepLineEnds) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  // Runs of bytes that stand for themselves go out in one append: most
  // fields are plain ASCII.
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t plain = i;
    while (plain < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[plain]);
      if ((b >= 0x20 && b < 0x7F) || (keepLineEnds && (b == '\t' || b == '\n' || b == '\r')))
        ++plain;
      else
        break;
    }
    out.append(bytes.substr(i, plain - i));
    if (plain == bytes.size()) break;
    AppendUtf8(out, Shown(static_cast<unsigned char>(bytes[plain]), g_charset));
    i = plain + 1;
  }
  return out;
}

char* PutGlyphs(char* to, std::string_view bytes) {
  const Glyphs& g = GlyphsOf(g_charset);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // With room for three bytes a byte, a whole glyph slot fits wherever it
    // lands.
    std::memcpy(to, g.seq[b], kReadableMost);
    to += g.len[b];
  }
  return to;
}

std::string ForMessage(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b >= 0x20 && b < 0x7F) || b == '\n' || b == '\t') {
      out += bytes[i++];
      continue;
    }
    if (const std::size_t n = b >= 0x80 ? Utf8Sequence(bytes, i) : 0) {
      out.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    AppendUtf8(out, Shown(b, g_charset));
    ++i;
  }
  return out;
}

std::size_t Columns(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string CutToColumns(std::string_view utf8, std::size_t width) {
  if (Columns(utf8) <= width) return std::string(utf8);
  if (width == 0) return {};
  std::string out;
  std::size_t cols = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (starts && ++cols == width) break;
    out += utf8[i];
  }
  return out + "\u2026";
}

bool StdoutIsTerminal() {
  return ZUP_ISATTY(ZUP_FILENO(stdout));
}

bool StderrIsTerminal() {
  return ZUP_ISATTY(ZUP_FILENO(stderr));
}

std::size_t TerminalWidth() {
  if (const char* c = std::getenv("COLUMNS"); c && *c) {
    const long n = std::strtol(c, nullptr, 10);
    if (n > 0) return static_cast<std::size_t>(n);
  }
#ifndef _WIN32
  winsize ws{};
  if (ioctl(ZUP_FILENO(stdout), TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
#endif
  return 80;
}

}  // namespace zup::cli
