// The row kernels for SSSE3: byte shuffles spread each plane byte over eight pixel lanes and
// look the 16 colours up as four 16-byte tables, one per byte of the RGB word. Only these
// functions are compiled for SSSE3 (a target attribute, not a file-wide flag), so nothing they
// share with the rest of the program can reach a CPU without it. Tails shorter than one vector
// go through the reference kernels.
#include <immintrin.h>

#include "platform/monitor/row_kernels.h"
#include "platform/monitor/sixteen_color_tables.h"

#define QUORVANE_SSSE3 __attribute__((target("ssse3")))

namespace pc {

namespace {

// Shuffle controls: plane p's byte of the first and second cell of a half, eight times each.
QUORVANE_SSSE3 inline __m128i PlaneSpread(int first) {
  const char a = char(first), b = char(first + 4);
  return _mm_setr_epi8(a, a, a, a, a, a, a, a, b, b, b, b, b, b, b, b);
}

// Pixel lane k of a cell tests bit 7 - k.
QUORVANE_SSSE3 inline __m128i PixelBits() {
  return _mm_setr_epi8(char(0x80), 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, char(0x80), 0x40, 0x20, 0x10, 0x08,
                       0x04, 0x02, 0x01);
}

// Sixteen pixels of the two cells whose plane bytes start at byte 8 * half of cells.
QUORVANE_SSSE3 inline __m128i SixteenPixels(__m128i cells, int half, __m128i bits) {
  __m128i pixels = _mm_setzero_si128();
  for (int plane = 0; plane < 4; ++plane) {
    const __m128i spread = _mm_shuffle_epi8(cells, PlaneSpread(8 * half + plane));
    const __m128i set = _mm_cmpeq_epi8(_mm_and_si128(spread, bits), bits);
    pixels = _mm_or_si128(pixels, _mm_and_si128(set, _mm_set1_epi8(char(1 << plane))));
  }
  return pixels;
}

QUORVANE_SSSE3 void DecodePlanar(const uint8_t* __restrict cells, unsigned count, uint8_t* __restrict pixels) {
  const __m128i bits = PixelBits();
  unsigned c = 0;
  for (; c + 4 <= count; c += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 4 * c));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 8 * c), SixteenPixels(four, 0, bits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 8 * c + 16), SixteenPixels(four, 1, bits));
  }
  ScalarDecodePlanar(cells + 4 * c, count - c, pixels + 8 * c);
}

QUORVANE_SSSE3 void Color16(const uint8_t* __restrict pixels, unsigned count, const uint32_t* __restrict colors,
                            uint32_t* __restrict rgb) {
  const SixteenColorTables t = SplitSixteenColors(colors);
  unsigned i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128i blue = _mm_shuffle_epi8(t.blue, values), green = _mm_shuffle_epi8(t.green, values);
    const __m128i red = _mm_shuffle_epi8(t.red, values), top = _mm_shuffle_epi8(t.top, values);
    const __m128i blueGreenLow = _mm_unpacklo_epi8(blue, green), blueGreenHigh = _mm_unpackhi_epi8(blue, green);
    const __m128i redTopLow = _mm_unpacklo_epi8(red, top), redTopHigh = _mm_unpackhi_epi8(red, top);
    __m128i* out = reinterpret_cast<__m128i*>(rgb + i);
    _mm_storeu_si128(out, _mm_unpacklo_epi16(blueGreenLow, redTopLow));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(blueGreenLow, redTopLow));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(blueGreenHigh, redTopHigh));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(blueGreenHigh, redTopHigh));
  }
  ScalarColor(pixels + i, count - i, colors, rgb + i);
}

// Four colours of the pixel values in the low four bytes of `values`, in one vector.
QUORVANE_SSSE3 inline __m128i FourColors(uint64_t values, const uint32_t* colors) {
  const __m128i a = _mm_cvtsi32_si128(int(colors[values & 0xFF]));
  const __m128i b = _mm_cvtsi32_si128(int(colors[values >> 8 & 0xFF]));
  const __m128i c = _mm_cvtsi32_si128(int(colors[values >> 16 & 0xFF]));
  const __m128i d = _mm_cvtsi32_si128(int(colors[values >> 24 & 0xFF]));
  return _mm_unpacklo_epi64(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(c, d));
}

// 256 colours have no shuffle-sized table: each colour is one load, and the load ports, not
// memory, bound the row; their colours are stored four at a time. The pixel values are stored
// after the group's loads: video memory and the picture's values lie at the same offsets
// within their pages, and a load that follows a store to the same page offset can wait for it
// (a few per cent here).
QUORVANE_SSSE3 void CopyColor256(const uint8_t* __restrict source, unsigned count, const Colors256& colors,
                                 uint8_t* __restrict pixels, uint32_t* __restrict rgb) {
  unsigned i = 0;
  for (; i + 16 <= count; i += 16) {
    uint64_t low, high;
    __builtin_memcpy(&low, source + i, 8);
    __builtin_memcpy(&high, source + i + 8, 8);
    __m128i* out = reinterpret_cast<__m128i*>(rgb + i);
    _mm_storeu_si128(out, FourColors(low, colors.rgb));
    _mm_storeu_si128(out + 1, FourColors(low >> 32, colors.rgb));
    _mm_storeu_si128(out + 2, FourColors(high, colors.rgb));
    _mm_storeu_si128(out + 3, FourColors(high >> 32, colors.rgb));
    __builtin_memcpy(pixels + i, &low, 8);
    __builtin_memcpy(pixels + i + 8, &high, 8);
  }
  ScalarCopyColor(source + i, count - i, colors, pixels + i, rgb + i);
}

}  // namespace

const RowKernels SSSE3_KERNELS = {DecodePlanar, Color16, CopyColor256};

}  // namespace pc
