// The row kernels for AVX2: the SSSE3 shuffles on two 128-bit lanes at once. Only these
// functions are compiled for AVX2 (a target attribute, not a file-wide flag). Tails shorter
// than one vector go through the reference kernels.
#include <immintrin.h>

#include "platform/monitor/row_kernels.h"
#include "platform/monitor/sixteen_color_tables.h"

#define QUORVANE_AVX2 __attribute__((target("avx2")))

namespace pc {

namespace {

// Shuffle controls for four cells loaded into both lanes: the low lane spreads plane p of
// cells 0 and 1, the high lane that of cells 2 and 3, each byte over eight pixel lanes.
QUORVANE_AVX2 inline __m256i PlaneSpread(int plane) {
  const char a = char(plane), b = char(plane + 4), c = char(plane + 8), d = char(plane + 12);
  return _mm256_setr_epi8(a, a, a, a, a, a, a, a, b, b, b, b, b, b, b, b, c, c, c, c, c, c, c, c, d, d, d, d, d, d,
                          d, d);
}

// The sixteen colours as byte tables in both lanes.
struct ByteTables {
  __m256i blue, green, red, top;
};

QUORVANE_AVX2 inline ByteTables SplitColors(const uint32_t* colors) {
  const SixteenColorTables t = SplitSixteenColors(colors);
  return {_mm256_broadcastsi128_si256(t.blue), _mm256_broadcastsi128_si256(t.green),
          _mm256_broadcastsi128_si256(t.red), _mm256_broadcastsi128_si256(t.top)};
}

// 256 colours: eight pixel values a load, copied on in one store, and their colours loaded one
// by one into a vector stored whole; the load ports, not memory, bound the row. A gather of the
// eight colours is slower than this on the CPUs measured.
QUORVANE_AVX2 void CopyColor256(const uint8_t* __restrict source, unsigned count, const Colors256& colors,
                                uint8_t* __restrict pixels, uint32_t* __restrict rgb) {
  unsigned i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t eight;
    __builtin_memcpy(&eight, source + i, 8);
    __builtin_memcpy(pixels + i, &eight, 8);
    __m128i low = _mm_cvtsi32_si128(int(colors.rgb[eight & 0xFF]));
    low = _mm_insert_epi32(low, int(colors.rgb[eight >> 8 & 0xFF]), 1);
    low = _mm_insert_epi32(low, int(colors.rgb[eight >> 16 & 0xFF]), 2);
    low = _mm_insert_epi32(low, int(colors.rgb[eight >> 24 & 0xFF]), 3);
    __m128i high = _mm_cvtsi32_si128(int(colors.rgb[eight >> 32 & 0xFF]));
    high = _mm_insert_epi32(high, int(colors.rgb[eight >> 40 & 0xFF]), 1);
    high = _mm_insert_epi32(high, int(colors.rgb[eight >> 48 & 0xFF]), 2);
    high = _mm_insert_epi32(high, int(colors.rgb[eight >> 56]), 3);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(rgb + i), _mm256_set_m128i(high, low));
  }
  ScalarCopyColor(source + i, count - i, colors, pixels + i, rgb + i);
}

}  // namespace

QUORVANE_AVX2 void Avx2DecodePlanar(const uint8_t* __restrict cells, unsigned count, uint8_t* __restrict pixels) {
  // Pixel lane k of a cell tests bit 7 - k.
  const __m256i bits = _mm256_set1_epi64x(0x0102040810204080);
  const __m256i spread[4] = {PlaneSpread(0), PlaneSpread(1), PlaneSpread(2), PlaneSpread(3)};
  unsigned c = 0;
  for (; c + 4 <= count; c += 4) {
    const __m256i four = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 4 * c)));
    __m256i values = _mm256_setzero_si256();
    for (int plane = 0; plane < 4; ++plane) {
      const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(four, spread[plane]), bits), bits);
      values = _mm256_or_si256(values, _mm256_and_si256(set, _mm256_set1_epi8(char(1 << plane))));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 8 * c), values);
  }
  ScalarDecodePlanar(cells + 4 * c, count - c, pixels + 8 * c);
}

QUORVANE_AVX2 void Avx2Color16(const uint8_t* __restrict pixels, unsigned count, const uint32_t* __restrict colors,
                           uint32_t* __restrict rgb) {
  const ByteTables t = SplitColors(colors);
  unsigned i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
    const __m256i blue = _mm256_shuffle_epi8(t.blue, values), green = _mm256_shuffle_epi8(t.green, values);
    const __m256i red = _mm256_shuffle_epi8(t.red, values), top = _mm256_shuffle_epi8(t.top, values);
    const __m256i blueGreenLow = _mm256_unpacklo_epi8(blue, green), blueGreenHigh = _mm256_unpackhi_epi8(blue, green);
    const __m256i redTopLow = _mm256_unpacklo_epi8(red, top), redTopHigh = _mm256_unpackhi_epi8(red, top);
    // Each lane unpacks its own sixteen pixels: quarter q holds pixels 4q-4q+3 in the low
    // lane and 16+4q-16+4q+3 in the high one.
    const __m256i q0 = _mm256_unpacklo_epi16(blueGreenLow, redTopLow), q1 = _mm256_unpackhi_epi16(blueGreenLow, redTopLow);
    const __m256i q2 = _mm256_unpacklo_epi16(blueGreenHigh, redTopHigh);
    const __m256i q3 = _mm256_unpackhi_epi16(blueGreenHigh, redTopHigh);
    __m256i* out = reinterpret_cast<__m256i*>(rgb + i);
    _mm256_storeu_si256(out, _mm256_permute2x128_si256(q0, q1, 0x20));
    _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(q2, q3, 0x20));
    _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(q0, q1, 0x31));
    _mm256_storeu_si256(out + 3, _mm256_permute2x128_si256(q2, q3, 0x31));
  }
  ScalarColor(pixels + i, count - i, colors, rgb + i);
}

const RowKernels AVX2_KERNELS = {Avx2DecodePlanar, Avx2Color16, CopyColor256};

}  // namespace pc
