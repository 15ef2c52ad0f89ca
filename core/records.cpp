#include "core/records.h"

#include <algorithm>

#include "core/text.h"

namespace zup {

std::string_view GetField(std::string_view record, Field f) {
  const auto off = static_cast<std::size_t>(f.offset());
  if (off >= record.size()) return {};
  return record.substr(off, static_cast<std::size_t>(f.width));
}

void PutField(std::string& record, Field f, std::string_view text) {
  const auto off = static_cast<std::size_t>(f.offset());
  const auto width = static_cast<std::size_t>(f.width);
  if (record.size() < off + width) record.resize(off + width, ' ');
  const std::size_t n = std::min(text.size(), width);
  char* at = record.data() + off;
  std::copy_n(text.data(), n, at);
  std::fill(at + n, at + width, ' ');
}

Status PutNumberField(std::string& record, Field f, std::uint64_t value) {
  const std::string digits = std::to_string(value);
  if (digits.size() > static_cast<std::size_t>(f.width)) {
    return Failure{MessageKind::Error,
                   "The value " + digits + " does not fit the field " + std::string(f.name) + ".",
                   std::string(f.name) + " holds " + std::to_string(f.width) + " digits, " +
                       digits + " has " + std::to_string(digits.size())};
  }
  PutField(record, f, digits);
  return Ok();
}

std::string BlankRecord(int size) {
  return std::string(static_cast<std::size_t>(size), ' ');
}

DialectFlags DialectFlagsOf(std::string_view codeOf) {
  DialectFlags d;
  d.qb = codeOf.find("QB") != std::string_view::npos;
  d.qbasic = codeOf.find("QBasic") != std::string_view::npos;
  d.pb = codeOf.find("PB") != std::string_view::npos;
  return d;
}

}  // namespace zup
