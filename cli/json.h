// One JSON object a line (JSON Lines) for --json: numbers as numbers,
// switches as true/false, texts from packets decoded by the --charset table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zup::cli {

class JsonLine {
 public:
  // A text of a packet (8-bit bytes): decoded by the table in use.
  JsonLine& Text(std::string_view key, std::string_view bytes);
  // A text that is UTF-8 already (zup's own words, file names as given).
  JsonLine& Utf8(std::string_view key, std::string_view text);
  JsonLine& Number(std::string_view key, std::int64_t value);
  JsonLine& Bool(std::string_view key, bool value);
  JsonLine& Null(std::string_view key);
  // The object and its LF.
  std::string Finish() const { return body_.empty() ? "{}\n" : body_ + "}\n"; }

 private:
  void Key(std::string_view key);
  std::string body_;
};

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view utf8);

}  // namespace zup::cli
