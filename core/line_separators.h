// Counting the line separators of stored bodies, the readers' hottest loop:
// sixty-four bytes at a time where the processor has AVX2, sixteen with
// SSE2, one elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zup {

// Counts the separators of p[0, n) on from `seen` already passed, until the
// `need`-th: returns the offset one past it, with `seen` set to `need`; or n,
// with `seen` raised by all the separators of the n bytes. 0 when `seen`
// already reaches `need`.
std::size_t CountSeparators(const char* p, std::size_t n, std::uint64_t need, std::uint64_t& seen);

}  // namespace zup
