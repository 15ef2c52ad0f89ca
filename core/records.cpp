#include "core/records.h"

#include <algorithm>

#include "core/simd.h"

#include "core/text.h"

namespace zup {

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

namespace {

// The plain scan, for a field of any length.
DialectFlags ScanDialects(std::string_view codeOf) {
  // One pass for the three substring tests: each token starts with Q or P
  // followed by B.
  constexpr std::string_view kQBasic = "QBasic";
  DialectFlags d;
  for (std::size_t i = 0; i + 1 < codeOf.size(); ++i) {
    if (codeOf[i + 1] != 'B') continue;
    if (codeOf[i] == 'Q') {
      d.qb = true;
      if (codeOf.substr(i, kQBasic.size()) == kQBasic) d.qbasic = true;
    } else if (codeOf[i] == 'P') {
      d.pb = true;
    }
  }
  return d;
}

#if ZUP_HAVE_SSE2
// A field of exactly CodeOf's width, as every header has: one bit per byte
// for each letter the tests look for, from two overlapping 16-byte loads
// (bytes 0-15 and 7-22), so nothing past the field is read. A token is then
// a few shifts and ands, with no branch on the field's bytes: those differ
// from header to header, and a mispredicted branch per header cost more
// than the whole test.
constexpr std::size_t kMaskedWidth = header::CodeOf.width;
static_assert(kMaskedWidth > 16 && kMaskedWidth <= 32);

std::uint32_t BytesEqual(__m128i low, __m128i high, char c) {
  const __m128i k = _mm_set1_epi8(c);
  const auto lo = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, k)));
  const auto hi = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, k)));
  return lo | (hi << (kMaskedWidth - 16));
}

DialectFlags MaskDialects(const char* field) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field + kMaskedWidth - 16));
  // Bit i of `b1` is set when byte i + 1 is a B; bits past the field are 0,
  // so a token must end inside it.
  const std::uint32_t b1 = BytesEqual(low, high, 'B') >> 1;
  const std::uint32_t q = BytesEqual(low, high, 'Q');
  DialectFlags d;
  d.qb = (q & b1) != 0;
  d.pb = (BytesEqual(low, high, 'P') & b1) != 0;
  d.qbasic = (q & b1 & (BytesEqual(low, high, 'a') >> 2) & (BytesEqual(low, high, 's') >> 3) &
              (BytesEqual(low, high, 'i') >> 4) & (BytesEqual(low, high, 'c') >> 5)) != 0;
  return d;
}
#endif

}  // namespace

DialectFlags DialectFlagsOf(std::string_view codeOf) {
#if ZUP_HAVE_SSE2
  if (codeOf.size() == kMaskedWidth) return MaskDialects(codeOf.data());
#endif
  return ScanDialects(codeOf);
}

}  // namespace zup
