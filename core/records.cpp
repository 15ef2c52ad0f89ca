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
  if (record.size() < static_cast<std::size_t>(f.end()))
    record.resize(static_cast<std::size_t>(f.end()), ' ');
  record.replace(static_cast<std::size_t>(f.offset()), static_cast<std::size_t>(f.width),
                 FitToWidth(text, static_cast<std::size_t>(f.width)));
}

void PutNumberField(std::string& record, Field f, std::uint64_t value) {
  PutField(record, f, std::to_string(value));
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
