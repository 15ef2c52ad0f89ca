// What the processor offers the hot loops, decided once for the whole tree.
// SSE2: every x86-64 processor has it; elsewhere the plain loops serve.
// AVX2 (with POPCNT): only some have it, so it is chosen when the program
// runs (CpuHasAvx2), where the compiler builds a function for it on request
// (ZUP_AVX2_TARGET; GCC and Clang on x86-64).
// ZUP_PREFETCH: a hint to bring the cache line at an address in early; no
// code where the compiler has no such hint.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#define ZUP_HAVE_SSE2 1
#include <emmintrin.h>
#else
#define ZUP_HAVE_SSE2 0
#endif

#if defined(__GNUC__) || defined(__clang__)
#define ZUP_PREFETCH(address) __builtin_prefetch(address)
#elif ZUP_HAVE_SSE2
#define ZUP_PREFETCH(address) _mm_prefetch(reinterpret_cast<const char*>(address), _MM_HINT_T0)
#else
#define ZUP_PREFETCH(address) static_cast<void>(address)
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZUP_HAVE_AVX2_DISPATCH 1
#define ZUP_AVX2_TARGET __attribute__((target("avx2,popcnt")))
#include <immintrin.h>
namespace zup {
inline bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return has;
}
}  // namespace zup
#else
#define ZUP_HAVE_AVX2_DISPATCH 0
#endif
