// Whether the SSE2 instructions may be used: every x86-64 processor has
// them. Elsewhere the plain loops serve.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#define ZUP_HAVE_SSE2 1
#include <emmintrin.h>
#else
#define ZUP_HAVE_SSE2 0
#endif
