#pragma once
// Bank files and the database's texts are nearly all plain ASCII, which is widened to
// UTF-16 as it stands, without a decoder.

#include <QtGlobal>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rtl {

// Widens the plain ASCII at the start of `in` into `out`, sixteen and then eight bytes at
// a time where the processor allows; returns how many bytes it widened, which is `count`
// unless a byte beyond ASCII stops it there.
inline qsizetype widenAscii(const unsigned char *in, qsizetype count, char16_t *out)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
    // Most fields are shorter than sixteen: eight at a time too.
    if (i + 8 <= count) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + i));
        if ((_mm_movemask_epi8(bytes) & 0xFF) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
            i += 8;
        }
    }
#endif
    for (; i < count && in[i] < 0x80; ++i)
        out[i] = in[i];
    return i;
}

// True when the `count` bytes at `in` are all plain ASCII.
inline bool isAscii(const char *in, qsizetype count)
{
    qsizetype i = 0;
#ifdef __SSE2__
    for (; i + 16 <= count; i += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i))) != 0)
            return false;
#endif
    for (; i < count; ++i)
        if (static_cast<unsigned char>(in[i]) >= 0x80)
            return false;
    return true;
}

} // namespace rtl
