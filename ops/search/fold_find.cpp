#include "ops/search/fold_find.h"

#include <bit>

// Thirty-two positions at a time where the processor has AVX2.
#include "core/simd.h"

namespace zup {

namespace {

bool IsLowerAZ(unsigned char c) {
  return c >= 'a' && c <= 'z';
}

// How common a folded byte is in packets, roughly: higher is commoner. The
// blank, the line separator and the letters of English and of BASIC's
// keywords lead; digits and punctuation follow; other bytes are rare.
int Commonness(unsigned char c) {
  static constexpr std::string_view kLetters = "etaoinsrhldcupmfgywbvkxjqz";
  if (c == ' ') return 100;
  if (c == 227) return 90;
  if (IsLowerAZ(c)) return 80 - static_cast<int>(kLetters.find(static_cast<char>(c)));
  if (c >= '0' && c <= '9') return 50;
  static constexpr std::string_view kMarks = "\"'(),.:;=$-+*<>&%!#/_[]";
  if (const std::size_t at = kMarks.find(static_cast<char>(c)); at != std::string_view::npos)
    return 45 - static_cast<int>(at);
  return 0;
}

}  // namespace

FoldedNeedle::FoldedNeedle(std::string_view text) {
  folded_.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    folded_[i] = static_cast<char>(kFoldAZ[static_cast<unsigned char>(text[i])]);
  if (folded_.empty()) return;
  auto commonness = [this](std::size_t i) {
    return Commonness(static_cast<unsigned char>(folded_[i]));
  };
  // The rarest byte, and the rarest at another offset (the last, for one
  // byte); ties go to the earlier.
  for (std::size_t i = 1; i < folded_.size(); ++i)
    if (commonness(i) < commonness(rareAt_)) rareAt_ = i;
  otherAt_ = rareAt_ == 0 ? folded_.size() - 1 : 0;
  for (std::size_t i = 0; i < folded_.size(); ++i)
    if (i != rareAt_ && commonness(i) < commonness(otherAt_)) otherAt_ = i;
  rare_ = static_cast<unsigned char>(folded_[rareAt_]);
  other_ = static_cast<unsigned char>(folded_[otherAt_]);
  // (b | 0x20) == 'a'..'z' holds exactly for that letter in either case.
  rareOr_ = IsLowerAZ(rare_) ? 0x20 : 0;
  otherOr_ = IsLowerAZ(other_) ? 0x20 : 0;
}

bool FoldedNeedle::MatchesAt(const char* at) const {
  const std::size_t n = folded_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (kFoldAZ[static_cast<unsigned char>(at[i])] != static_cast<unsigned char>(folded_[i]))
      return false;
  return true;
}

#if ZUP_HAVE_AVX2_DISPATCH
// Candidates from `i` while 32 of them fit before `end`; the first match, or
// npos with `i` where the scan stopped.
ZUP_AVX2_TARGET std::size_t FoldedNeedle::ScanAvx2(const char* base, std::size_t& i,
                                                   std::size_t end) const {
  const __m256i vRare = _mm256_set1_epi8(static_cast<char>(rare_));
  const __m256i vOther = _mm256_set1_epi8(static_cast<char>(other_));
  const __m256i vRareOr = _mm256_set1_epi8(static_cast<char>(rareOr_));
  const __m256i vOtherOr = _mm256_set1_epi8(static_cast<char>(otherOr_));
  for (; i + 32 <= end + 1; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + rareAt_));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i + otherAt_));
    const __m256i ea = _mm256_cmpeq_epi8(_mm256_or_si256(a, vRareOr), vRare);
    const __m256i eb = _mm256_cmpeq_epi8(_mm256_or_si256(b, vOtherOr), vOther);
    auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(ea, eb)));
    while (mask != 0) {
      const auto bit = static_cast<unsigned>(std::countr_zero(mask));
      if (MatchesAt(base + i + bit)) return i + bit;
      mask &= mask - 1;
    }
  }
  return std::string_view::npos;
}
#endif

std::size_t FoldedNeedle::FindIn(std::string_view hay, std::size_t from) const {
  const std::size_t n = folded_.size();
  if (n == 0 || from > hay.size() || hay.size() - from < n) return std::string_view::npos;
  const char* const base = hay.data();
  // Candidate starts run from `from` to `end` inclusive.
  const std::size_t end = hay.size() - n;
  std::size_t i = from;
#if ZUP_HAVE_SSE2
  // Short fields (the 31-byte subject or author) go faster byte by byte.
#if ZUP_HAVE_AVX2_DISPATCH
  if (end - i >= 64 && CpuHasAvx2()) {
    const std::size_t at = ScanAvx2(base, i, end);
    if (at != std::string_view::npos) return at;
  }
#endif
  if (end - i >= 64) {
    const __m128i vRare = _mm_set1_epi8(static_cast<char>(rare_));
    const __m128i vOther = _mm_set1_epi8(static_cast<char>(other_));
    const __m128i vRareOr = _mm_set1_epi8(static_cast<char>(rareOr_));
    const __m128i vOtherOr = _mm_set1_epi8(static_cast<char>(otherOr_));
    for (; i + 16 <= end + 1; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + rareAt_));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + otherAt_));
      const __m128i ea = _mm_cmpeq_epi8(_mm_or_si128(a, vRareOr), vRare);
      const __m128i eb = _mm_cmpeq_epi8(_mm_or_si128(b, vOtherOr), vOther);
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
    const auto a = static_cast<unsigned char>(base[i + rareAt_]);
    const auto b = static_cast<unsigned char>(base[i + otherAt_]);
    if ((a | rareOr_) == rare_ && (b | otherOr_) == other_ && MatchesAt(base + i)) return i;
  }
  return std::string_view::npos;
}

std::size_t FoldedNeedle::FindInBlocks(std::string_view hay, std::size_t& from) const {
  const std::size_t n = folded_.size();
  if (n == 0 || hay.size() < n || from > hay.size() - n) return std::string_view::npos;
  // A multiple of the widest block, and enough places for FindIn to use it.
  constexpr std::size_t kBlock = 32, kFewest = 3 * kBlock;
  const std::size_t places = hay.size() - n + 1 - from;
  const std::size_t whole = places - places % kBlock;
  if (whole < kFewest) return std::string_view::npos;
  const std::size_t at = FindIn(hay.substr(0, from + whole - 1 + n), from);
  if (at == std::string_view::npos) from += whole;
  return at;
}

}  // namespace zup
