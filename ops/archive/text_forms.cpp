#include "ops/archive/text_forms.h"

#include <cstdint>

#include "core/dos_chars.h"
#include "core/text.h"

namespace zup::archive {

namespace {

// The next character of UTF-8 text at `at`, which it moves past; nothing
// when the bytes there are not UTF-8 (overlong forms and surrogates too).
std::optional<std::uint32_t> NextUtf8(std::string_view s, std::size_t& at) {
  const auto b0 = static_cast<unsigned char>(s[at]);
  if (b0 < 0x80) {
    ++at;
    return b0;
  }
  int n;
  std::uint32_t c;
  if ((b0 & 0xE0) == 0xC0) {
    n = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 3;
    c = b0 & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(n) >= s.size()) return std::nullopt;
  for (int i = 1; i <= n; ++i) {
    const auto b = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += static_cast<std::size_t>(n) + 1;
  return c;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Below 128 a byte stays itself, control bytes too: an exported source
    // keeps its tabs and line ends.
    if (b < 0x80)
      out.push_back(ch);
    else
      AppendUtf8(out, kDosChars[b]);
  }
  return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<std::uint32_t> c = NextUtf8(text, at);
    if (!c) return std::nullopt;
    if (*c < 0x80) {
      out.push_back(static_cast<char>(*c));
      continue;
    }
    std::size_t b = 0x80;
    while (b < kDosChars.size() && kDosChars[b] != *c) ++b;
    if (b == kDosChars.size()) return std::nullopt;
    out.push_back(static_cast<char>(b));
  }
  return out;
}

std::string NameAsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();)
    if (!NextUtf8(bytes, at)) {
      std::string out;
      for (char ch : bytes) AppendUtf8(out, static_cast<unsigned char>(ch));
      return out;
    }
  return std::string(bytes);
}

std::string TsvField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
  return out;
}

std::optional<std::string> ReadJsonString(std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      at = i + 1;
      return out;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    switch (text[i]) {
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'u': {
        if (i + 4 >= text.size()) return std::nullopt;
        std::uint32_t v = 0;
        for (std::size_t k = 1; k <= 4; ++k) {
          const char h = text[i + k];
          v <<= 4;
          if (h >= '0' && h <= '9')
            v |= static_cast<std::uint32_t>(h - '0');
          else if (h >= 'a' && h <= 'f')
            v |= static_cast<std::uint32_t>(h - 'a' + 10);
          else if (h >= 'A' && h <= 'F')
            v |= static_cast<std::uint32_t>(h - 'A' + 10);
          else
            return std::nullopt;
        }
        i += 4;
        // The export writes \u escapes for control bytes only; a surrogate
        // pair from elsewhere is not read.
        if (v >= 0xD800 && v <= 0xDFFF) return std::nullopt;
        AppendUtf8(out, v);
        break;
      }
      default:
        out.push_back(text[i]);
    }
  }
  return std::nullopt;
}

namespace {

// Where the value of `key` starts in one object line: the key is found where
// a key can stand, after { or , outside strings. npos when absent.
std::size_t ValueAt(std::string_view line, std::string_view key) {
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (c != '"') {
      ++i;
      continue;
    }
    const bool keyPlace = i > 0 && (line[i - 1] == '{' || line[i - 1] == ',');
    std::size_t after = i;
    const std::optional<std::string> s = ReadJsonString(line, after);
    if (!s) return std::string_view::npos;
    if (keyPlace && *s == key && after < line.size() && line[after] == ':') return after + 1;
    i = after;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<std::string> JsonField(std::string_view line, std::string_view key) {
  std::size_t at = ValueAt(line, key);
  if (at == std::string_view::npos || at >= line.size()) return std::nullopt;
  if (line[at] == '"') return ReadJsonString(line, at);
  const std::size_t end = line.find_first_of(",}", at);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(at, end - at));
}

std::optional<std::vector<std::string>> JsonStringArray(std::string_view line,
                                                        std::string_view key) {
  std::size_t at = ValueAt(line, key);
  if (at == std::string_view::npos || at >= line.size() || line[at] != '[') return std::nullopt;
  std::vector<std::string> out;
  ++at;
  if (at < line.size() && line[at] == ']') return out;
  while (true) {
    std::optional<std::string> s = ReadJsonString(line, at);
    if (!s || at >= line.size()) return std::nullopt;
    out.push_back(std::move(*s));
    if (line[at] == ']') return out;
    if (line[at] != ',') return std::nullopt;
    ++at;
  }
}

}  // namespace zup::archive
