// The 16-colour lookup for byte shuffles: the sixteen RGB words split into four 16-byte
// tables, one per byte of the word (blue, green, red, top), so that one shuffle by sixteen
// pixel values looks up one byte of each of their colours. For the SSSE3 and AVX2 kernels
// only: compiled for SSSE3 by its own target attribute.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace pc {

struct SixteenColorTables {
  __m128i blue, green, red, top;
};

__attribute__((target("ssse3"))) inline SixteenColorTables SplitSixteenColors(const uint32_t* colors) {
  // Within each group of four colours, gather byte 0 of each, then byte 1, ...
  const __m128i gather = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  __m128i g[4];
  for (int i = 0; i < 4; ++i)
    g[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colors + 4 * i)), gather);
  const __m128i low01 = _mm_unpacklo_epi32(g[0], g[1]), low23 = _mm_unpacklo_epi32(g[2], g[3]);
  const __m128i high01 = _mm_unpackhi_epi32(g[0], g[1]), high23 = _mm_unpackhi_epi32(g[2], g[3]);
  return {_mm_unpacklo_epi64(low01, low23), _mm_unpackhi_epi64(low01, low23), _mm_unpacklo_epi64(high01, high23),
          _mm_unpackhi_epi64(high01, high23)};
}

}  // namespace pc
