// What the processor offers the hot loops, decided once for the whole tree.
// SSE2: every x86-64 processor has it; elsewhere the plain loops serve.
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
