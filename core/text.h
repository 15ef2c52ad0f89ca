// Byte-text helpers shared by every reader and writer: blank trimming and
// filling, number-field conversion, and case changes that touch A to Z only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zup {

// The character's UTF-8 form, appended.
inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text without its trailing blanks (byte 32 only; tabs stay).
std::string_view TrimTrailingBlanks(std::string_view text);

// The text blank-filled or cut to `width`.
std::string FitToWidth(std::string_view text, std::size_t width);

// Result of converting a number field. On failure `failPosition` is the
// 1-based position of the first character that cannot belong to the number
// (1 for an empty field), counted in the text after trailing blanks are gone.
struct NumberConversion {
  bool ok = false;
  std::int64_t value = 0;
  int failPosition = 0;
  friend bool operator==(const NumberConversion&, const NumberConversion&) = default;
};

// The one reading of a number field's digits: trailing blanks removed,
// leading blanks skipped, then the run of decimal digits. `value` is that
// run's number, held at `limit` once it would pass it; `overAt` is the index
// (in `trimmed`) of the digit that took it past, npos when none did; `end`
// is the index where the run stops.
struct DigitRun {
  std::string_view trimmed;
  std::size_t end = 0;
  std::size_t overAt = std::string_view::npos;
  std::int64_t value = 0;
};
DigitRun ScanDigits(std::string_view field, std::int64_t limit);

// Converts a number field strictly by ScanDigits: the whole field must be
// the number. Values are held in a 32-bit signed integer, so a digit that
// would overflow it fails at its position.
NumberConversion ConvertNumberField(std::string_view field);

// Decimal text of a number padded on the left with '0' to 4 digits; a longer
// number is cut to its first 4 digits.
std::string SequenceNumberText(std::uint64_t value);

// Decimal text of a number followed by blanks, cut to `width`.
std::string LeftAlignedNumber(std::uint64_t value, std::size_t width);

// Case changes and comparisons that change only the letters A to Z.
inline char UpperAZ(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char LowerAZ(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string UpperAZ(std::string_view text);
std::string LowerAZ(std::string_view text);
bool EqualsIgnoreCaseAZ(std::string_view a, std::string_view b);
// <0, 0, >0 as a compared without regard to the case of A to Z, bytes
// otherwise unsigned.
int CompareIgnoreCaseAZ(std::string_view a, std::string_view b);

// A packet-list subject re-cased for the "Subject case" option: first character
// as it is, the rest lower-cased.
std::string RecaseSubject(std::string_view subject);

}  // namespace zup
