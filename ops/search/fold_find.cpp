/*
 * Tests the first and last bytes of the needle at a block of start positions at once, and compares
 * the bytes between only where both fit. The constructor folds the needle and prepares a case mask
 * for each end byte. FindIn then moves one position through an AVX2 or SSE2 loop for whole blocks
 * and a byte loop for the rest. All of them must accept the same bytes and try candidates in
 * ascending order, or the result would depend on the processor.
 */
#include "ops/search/fold_find.h"

#include <bit>

#include "core/simd.h"
// Thirty-two positions at a time where the processor has AVX2, chosen when
// the program runs (GCC and Clang on x86-64).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZUP_FOLD_FIND_AVX2 1
#endif

namespace zup {

namespace {

bool IsLowerAZ(unsigned char c) {
  return c >= 'a' && c <= 'z';
}

}  // namespace

FoldedNeedle::FoldedNeedle(std::string_view text) {
  folded_.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    folded_[i] = static_cast<char>(kFoldAZ[static_cast<unsigned char>(text[i])]);
  if (folded_.empty()) return;
  first_ = static_cast<unsigned char>(folded_.front());
  last_ = static_cast<unsigned char>(folded_.back());
  // (b | 0x20) == 'a'..'z' holds exactly for that letter in either case.
  firstOr_ = IsLowerAZ(first_) ? 0x20 : 0;
  // A byte that is no letter gets 0, since 0x20 would let a needle ending in '{' match '[' as
  // well.
  lastOr_ = IsLowerAZ(last_) ? 0x20 : 0;
}

// Leaves out both end bytes, which the caller must have tested already, with size() bytes readable
// at `at`. One or two bytes leave nothing to compare.
bool FoldedNeedle::MatchesAt(const char* at) const {
  const std::size_t n = folded_.size();
  for (std::size_t i = 1; i + 1 < n; ++i)
    if (kFoldAZ[static_cast<unsigned char>(at[i])] != static_cast<unsigned char>(folded_[i]))
      return false;
  return true;
}

#ifdef ZUP_FOLD_FIND_AVX2
namespace {

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace

// Candidates from `i` while 32 of them fit before `end`; the first match, or
// npos with `i` where the scan stopped.
__attribute__((target("avx2"))) std::size_t FoldedNeedle::ScanAvx2(const char* base, std::size_t& i,
                                                                   std::size_t end) const {
  const std::size_t n = folded_.size();
  const __m256i vFirst = _mm256_set1_epi8(static_cast<char>(first_));
  const __m256i vLast = _mm256_set1_epi8(static_cast<char>(last_));
  const __m256i vFirstOr = _mm256_set1_epi8(static_cast<char>(firstOr_));
  const __m256i vLastOr = _mm256_set1_epi8(static_cast<char>(lastOr_));
  // The bound keeps both loads inside the haystack: the last byte read is at most end + n - 1.
  // From 0 with end 99, blocks start at 0, 32 and 64, and `i` is left at 96.
  for (; i + 32 <= end + 1; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + n - 1));
    const __m256i ea = _mm256_cmpeq_epi8(_mm256_or_si256(a, vFirstOr), vFirst);
    const __m256i eb = _mm256_cmpeq_epi8(_mm256_or_si256(b, vLastOr), vLast);
    auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(ea, eb)));
    while (mask != 0) {
      const auto bit = static_cast<unsigned>(std::countr_zero(mask));
      if (MatchesAt(base + i + bit)) return i + bit;
      // Clears the lowest set bit, so candidates go left to right: binary 1010 gives 1, then 3.
      mask &= mask - 1;
    }
  }
  return std::string_view::npos;
}
#endif

std::size_t FoldedNeedle::FindIn(std::string_view hay, std::size_t from) const {
  const std::size_t n = folded_.size();
  // `from` is checked before the subtraction, which would wrap if it lay past the end.
  if (n == 0 || from > hay.size() || hay.size() - from < n) return std::string_view::npos;
  const char* const base = hay.data();
  // Candidate starts run from `from` to `end` inclusive.
  const std::size_t end = hay.size() - n;
  std::size_t i = from;
#if ZUP_HAVE_SSE2
  // Short fields (the 31-byte subject or author) go faster byte by byte.
#ifdef ZUP_FOLD_FIND_AVX2
  if (end - i >= 64 && HasAvx2()) {
    const std::size_t at = ScanAvx2(base, i, end);
    if (at != std::string_view::npos) return at;
  }
#endif
  // If the AVX2 scan took every candidate, `i` is end + 1 and the difference wraps to a huge
  // value; the loop's own bound then stops it at once.
  if (end - i >= 64) {
    const __m128i vFirst = _mm_set1_epi8(static_cast<char>(first_));
    const __m128i vLast = _mm_set1_epi8(static_cast<char>(last_));
    const __m128i vFirstOr = _mm_set1_epi8(static_cast<char>(firstOr_));
    const __m128i vLastOr = _mm_set1_epi8(static_cast<char>(lastOr_));
    for (; i + 16 <= end + 1; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + n - 1));
      const __m128i ea = _mm_cmpeq_epi8(_mm_or_si128(a, vFirstOr), vFirst);
      const __m128i eb = _mm_cmpeq_epi8(_mm_or_si128(b, vLastOr), vLast);
      unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(ea, eb)));
      while (mask != 0) {
        const unsigned bit = static_cast<unsigned>(std::countr_zero(mask));
        if (MatchesAt(base + i + bit)) return i + bit;
        mask &= mask - 1;
      }
    }
  }
#endif
  for (; i <= end; ++i) {
    const auto a = static_cast<unsigned char>(base[i]);
    const auto b = static_cast<unsigned char>(base[i + n - 1]);
    if ((a | firstOr_) == first_ && (b | lastOr_) == last_ && MatchesAt(base + i)) return i;
  }
  return std::string_view::npos;
}

}  // namespace zup
