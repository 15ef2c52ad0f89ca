#include "core/line_separators.h"

#include <bit>

#include "core/records.h"
#include "core/simd.h"

namespace zup {

namespace {

std::size_t CountPlain(const char* p, std::size_t n, std::uint64_t need, std::uint64_t& seen,
                       std::size_t i) {
  for (; i < n; ++i)
    if (p[i] == kLineSeparator && ++seen == need) return i + 1;
  return n;
}

// The `left`-th set bit of the mask, counting from 1.
std::size_t NthBit(std::uint64_t mask, std::uint64_t left) {
  for (; left > 1; --left) mask &= mask - 1;
  return static_cast<std::size_t>(std::countr_zero(mask));
}

#if ZUP_HAVE_AVX2_DISPATCH
ZUP_AVX2_TARGET std::size_t CountAvx2(const char* p, std::size_t n, std::uint64_t need,
                                      std::uint64_t& seen) {
  const __m256i sep = _mm256_set1_epi8(kLineSeparator);
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    const std::uint64_t low =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, sep)));
    const std::uint64_t high =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, sep)));
    const std::uint64_t mask = low | high << 32;
    const auto count = static_cast<std::uint64_t>(std::popcount(mask));
    if (seen + count >= need) {
      const std::size_t at = i + NthBit(mask, need - seen) + 1;
      seen = need;
      return at;
    }
    seen += count;
  }
  return CountPlain(p, n, need, seen, i);
}

#endif

}  // namespace

std::size_t CountSeparators(const char* p, std::size_t n, std::uint64_t need, std::uint64_t& seen) {
  if (seen >= need) return 0;
#if ZUP_HAVE_AVX2_DISPATCH
  if (n >= 64 && CpuHasAvx2()) return CountAvx2(p, n, need, seen);
#endif
  std::size_t i = 0;
#if ZUP_HAVE_SSE2
  const __m128i sep = _mm_set1_epi8(kLineSeparator);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, sep)));
    const auto count = static_cast<std::uint64_t>(std::popcount(mask));
    if (seen + count >= need) {
      const std::size_t at = i + NthBit(mask, need - seen) + 1;
      seen = need;
      return at;
    }
    seen += count;
  }
#endif
  return CountPlain(p, n, need, seen, i);
}

}  // namespace zup
