// The forms an export writes texts in: code page 437 as UTF-8 and back, and
// JSON string literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup::archive {

// Code page 437 to UTF-8: bytes below 128 stay as they are (control bytes
// keep their meaning in a text file), the others become their characters.
// Every byte has its own character, so Utf8ToCp437 gives the bytes back.
std::string Cp437ToUtf8(std::string_view bytes);
// Nothing when the text holds a character code page 437 has no byte for, or
// is not UTF-8.
std::optional<std::string> Utf8ToCp437(std::string_view text);

// Valid UTF-8 as it is, anything else byte for byte as Latin-1 characters: a
// file name as text.
std::string NameAsUtf8(std::string_view bytes);

// A text as one field of a TSV line: tab, line feed, carriage return and
// backslash written as \t, \n, \r and \\.
std::string TsvField(std::string_view text);

// A JSON string literal of UTF-8 text, quotes included.
std::string JsonString(std::string_view utf8);

// Reading back the JSON objects an export writes, one a line. The string
// literal at `at` (its opening quote), unescaped; `at` moves past it.
std::optional<std::string> ReadJsonString(std::string_view text, std::size_t& at);
// The value of `key` in the line: a string unescaped, a number, true, false
// or null as its text. Nothing when the key is absent.
std::optional<std::string> JsonField(std::string_view line, std::string_view key);
// The value of `key` when it is an array of strings.
std::optional<std::vector<std::string>> JsonStringArray(std::string_view line,
                                                        std::string_view key);

}  // namespace zup::archive
