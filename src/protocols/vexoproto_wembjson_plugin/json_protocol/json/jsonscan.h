#ifndef JSONSCAN_H
#define JSONSCAN_H

// Finding the next byte that matters in a run of ordinary bytes, sixteen at a time where SSE2
// is there. Only bytes inside [p, end) are read.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>

namespace wembjson
{

namespace jsonscan
{

inline unsigned maskN(const char* p, size_t n, char a, char b, char c, char d);

// The first byte in [p, end) equal to a or b; end when there is none.
inline const char* findAny(const char* p, const char* end, char a, char b)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        if (m)
            return p + __builtin_ctz(unsigned(m));
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b)
        ++p;
    return p;
}

// The first byte in [p, end) equal to a, b or c; end when there is none.
inline const char* findAny(const char* p, const char* end, char a, char b, char c)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)), _mm_cmpeq_epi8(v, vc));
        const int m = _mm_movemask_epi8(hit);
        if (m)
            return p + __builtin_ctz(unsigned(m));
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c)
        ++p;
    return p;
}

// Bit k set for each of the 16 bytes at p (all of them readable) equal to a, b, c or d.
inline unsigned mask16(const char* p, char a, char b, char c, char d)
{
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ab = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)), _mm_cmpeq_epi8(v, _mm_set1_epi8(b)));
    const __m128i cd = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)), _mm_cmpeq_epi8(v, _mm_set1_epi8(d)));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(ab, cd)));
#else
    return maskN(p, 16, a, b, c, d);
#endif
}

// The same for the first n (at most 16) bytes at p.
inline unsigned maskN(const char* p, size_t n, char a, char b, char c, char d)
{
    unsigned m = 0;
    for (size_t k = 0; k < n; ++k) {
        const char x = p[k];
        if (x == a || x == b || x == c || x == d)
            m |= 1u << k;
    }
    return m;
}

} // namespace jsonscan

} // namespace wembjson

#endif // JSONSCAN_H
