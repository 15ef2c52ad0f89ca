#include "ops/site/site_text.h"

#include <array>
#include <cstdint>

#include "core/dos_chars.h"
#include "core/text.h"

namespace zup::site {

namespace {

// Each byte's UTF-8, worked out once.
struct DosUtf8 {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<unsigned char, 256> size{};
  DosUtf8() {
    for (int b = 0; b < 256; ++b) {
      char32_t c = kDosChars[static_cast<std::size_t>(b)];
      // A NUL cannot stand in a page, and a line end inside a header field
      // would break its line: DOS showed LF and CR as these glyphs.
      if (b == 0) c = u' ';
      if (b == '\n') c = 0x25D9;
      if (b == '\r') c = 0x266A;
      std::string s;
      AppendUtf8(s, c);
      size[static_cast<std::size_t>(b)] = static_cast<unsigned char>(s.size());
      for (std::size_t k = 0; k < s.size(); ++k) bytes[static_cast<std::size_t>(b)][k] = s[k];
    }
  }
};

const DosUtf8& Table() {
  static const DosUtf8 table;
  return table;
}

const char* EscapeOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t len = b < 0x80         ? 1
                      : (b >> 5) == 6  ? 2
                      : (b >> 4) == 14 ? 3
                      : (b >> 3) == 30 ? 4
                                       : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= text.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto t = static_cast<unsigned char>(text[i + k]);
      ok = (t >> 6) == 2;
      c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (c < kLeast[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
    if (!ok) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F)
      out += ' ';
    else
      out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

// The length of the run of bytes at the start of `bytes` that go out as
// they are.
template <typename Plain>
std::size_t PlainRun(std::string_view bytes, Plain plain) {
  std::size_t n = 0;
  while (n < bytes.size() && plain(static_cast<unsigned char>(bytes[n]))) ++n;
  return n;
}

void AppendDos(std::string& out, std::string_view bytes) {
  const DosUtf8& t = Table();
  while (!bytes.empty()) {
    const std::size_t n = PlainRun(bytes, [](unsigned char b) { return b >= 0x20 && b < 0x7F; });
    out.append(bytes.substr(0, n));
    if (n == bytes.size()) return;
    const auto b = static_cast<unsigned char>(bytes[n]);
    out.append(t.bytes[b].data(), t.size[b]);
    bytes.remove_prefix(n + 1);
  }
}

std::string Dos(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  AppendDos(out, bytes);
  return out;
}

void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* e = EscapeOf(text[i]);
    if (!e) continue;
    out.append(text.substr(plain, i - plain));
    out += e;
    plain = i + 1;
  }
  out.append(text.substr(plain));
}

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

void AppendShown(std::string& out, std::string_view bytes) {
  const DosUtf8& t = Table();
  while (!bytes.empty()) {
    const std::size_t n = PlainRun(bytes, [](unsigned char b) {
      return b >= 0x20 && b < 0x7F && b != '&' && b != '<' && b != '>' && b != '"';
    });
    out.append(bytes.substr(0, n));
    if (n == bytes.size()) return;
    const char ch = bytes[n];
    const auto b = static_cast<unsigned char>(ch);
    // A quote of BASIC's comments stays itself: the pages never put text in
    // a single-quoted attribute.
    if (const char* e = b < 0x80 ? EscapeOf(ch) : nullptr)
      out += e;
    else
      out.append(t.bytes[b].data(), t.size[b]);
    bytes.remove_prefix(n + 1);
  }
}

void AppendJsString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  while (!text.empty()) {
    const std::size_t n = PlainRun(text, [](unsigned char b) {
      return b >= 0x20 && b != '"' && b != '\\' && b != '<' && b != '>';
    });
    out.append(text.substr(0, n));
    if (n == text.size()) break;
    const char ch = text[n];
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else {
      // < and > as escapes too: the text can never close a script element.
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
    text.remove_prefix(n + 1);
  }
  out += '"';
}

void AppendJsBytes(std::string& out, std::string_view bytes) {
  const DosUtf8& t = Table();
  out += '"';
  while (!bytes.empty()) {
    const std::size_t n = PlainRun(bytes, [](unsigned char b) {
      return b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '<' && b != '>';
    });
    out.append(bytes.substr(0, n));
    if (n == bytes.size()) break;
    const char ch = bytes[n];
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (b == 0 || b == '\t' || ch == '<' || ch == '>') {
      out += b == 0 ? "\\u0000" : b == '\t' ? "\\t" : ch == '<' ? "\\u003c" : "\\u003e";
    } else {
      out.append(t.bytes[b].data(), t.size[b]);
    }
    bytes.remove_prefix(n + 1);
  }
  out += '"';
}

std::string HashHex(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kHex[h & 15];
  return out;
}

std::string PacketFolderName(std::string_view name) {
  std::string_view stem = name;
  bool plain = false;
  if (stem.size() > 4 && stem.substr(stem.size() - 4) == ".ZUP") {
    stem.remove_suffix(4);
    plain = !stem.empty() && stem.size() <= 40;
    for (const char c : stem)
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) plain = false;
  }
  std::string out;
  if (plain) {
    for (const char c : stem) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
  }
  for (const char c : name.substr(0, 40)) {
    if (c >= 'A' && c <= 'Z')
      out += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      out += c;
    else
      out += '_';
  }
  return out + "-" + HashHex(name).substr(0, 8);
}

std::string DownloadName(std::string_view stored, std::string_view fallback) {
  std::string out;
  for (const char c : stored) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || (c == '.' && !out.empty());
    if (ok) out += c;
  }
  while (!out.empty() && out.back() == '.') out.pop_back();
  if (out.empty() || out.size() > 64) return std::string(fallback);
  return out;
}

void FoldAZ(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

}  // namespace zup::site
