// The texts of the website: packet bytes shown as UTF-8 in code page 437,
// escaped for HTML and for the search index's JavaScript, and the names of
// the files the site is made of.
#pragma once

#include <string>
#include <string_view>

namespace zup::site {

inline constexpr std::string_view kDefaultTitle = "ZUP Packets";

// Typed text as valid UTF-8: a byte that starts no valid sequence becomes
// U+FFFD, a control character a space.
std::string ValidUtf8(std::string_view text);

// Packet bytes as UTF-8, each byte as the window's DOS Characters shows it;
// the bytes that would break a page's text (0, LF, CR) as their glyphs.
void AppendDos(std::string& out, std::string_view bytes);
std::string Dos(std::string_view bytes);

// UTF-8 text with &, <, >, " and ' as character references.
void AppendEscaped(std::string& out, std::string_view text);
std::string Escaped(std::string_view text);

// Packet bytes shown and escaped as AppendEscaped(AppendDos(bytes)) would,
// but for ', which the pages never put in a single-quoted attribute.
void AppendShown(std::string& out, std::string_view bytes);

// A JavaScript string literal of UTF-8 text, safe in any script file.
void AppendJsString(std::string& out, std::string_view text);

// A JavaScript string literal of packet bytes with one character for each
// byte, as AppendDos shows it but for 0, which stays itself: the string's
// positions are the bytes', and no two bytes read alike, so a search in it
// finds what a search of the bytes finds.
void AppendJsBytes(std::string& out, std::string_view bytes);

// Lower-case 64-bit FNV-1a of bytes, as 16 hex digits.
std::string HashHex(std::string_view bytes);

// The folder of a packet's pages under p/: a plain DOS name (A-Z, 0-9, _
// with .ZUP) in lower case; any other name in letters, digits and _ with a
// hash of its bytes behind a '-', so that no two packet names share a folder
// on a file system that ignores case and none leaves the site.
std::string PacketFolderName(std::string_view packetFileName);

// A name for a downloaded file: the stored name's letters, digits, '.', '_'
// and '-' (no leading '.'), or `fallback` when none is left.
std::string DownloadName(std::string_view stored, std::string_view fallback);

// Folds A-Z to a-z, the only case the group search ignores.
void FoldAZ(std::string& text);

// The search index keeps this many bytes of a longer word.
inline constexpr std::size_t kSearchWordLength = 48;

// The words of packet bytes for the search index: runs of letters, digits,
// BASIC's name and suffix characters (_ . $ % & ! #) and bytes 128-255.
template <typename Fn>
void ForEachSearchWord(std::string_view bytes, Fn&& fn) {
  const auto isWord = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c >= 0x80 || c == '_' || c == '.' || c == '$' || c == '%' || c == '&' || c == '!' ||
           c == '#';
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    while (i < bytes.size() && !isWord(static_cast<unsigned char>(bytes[i]))) ++i;
    std::size_t j = i;
    while (j < bytes.size() && isWord(static_cast<unsigned char>(bytes[j]))) ++j;
    if (j > i) fn(bytes.substr(i, j - i));
    i = j;
  }
}

}  // namespace zup::site
