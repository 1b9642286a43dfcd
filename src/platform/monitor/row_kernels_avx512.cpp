// The row kernels for AVX-512 with byte permutes (VBMI): a two-table byte permute looks 64
// pixel values up in 128 bytes at once, so two of them and a blend on the values' top bit look
// up one byte plane of the 256 colours with no load per pixel: the 256-colour row takes less
// time than a copy of the bytes it writes. The 16-colour loops are AVX2's: their shuffles are
// already one per byte plane. Only these functions are compiled for AVX-512 (a target
// attribute, not a file-wide flag). Tails shorter than one vector go through the reference
// kernels.
#include <immintrin.h>

#include <array>

#include "platform/monitor/row_kernels.h"

#define QUORVANE_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace pc {

namespace {

// The byte and 16-bit unpacks work within 128-bit lanes: the k-th of their four results holds
// in lane j the colours of positions 16j+4k to 16j+4k+3, where the k-th store needs those of
// pixels 16k+4j to 16k+4j+3. The pixel values go through this permute first, so that the k-th
// result is the k-th store.
alignas(64) constexpr std::array<uint8_t, 64> UNPACK_ORDER = [] {
  std::array<uint8_t, 64> order{};
  for (unsigned j = 0; j < 4; ++j)
    for (unsigned k = 0; k < 4; ++k)
      for (unsigned m = 0; m < 4; ++m) order[16 * j + 4 * k + m] = uint8_t(16 * k + 4 * j + m);
  return order;
}();

// One byte plane of the 256 colours in four registers of 64 entries each.
struct Plane {
  __m512i quarter[4];
};

QUORVANE_AVX512 inline Plane LoadPlane(const uint8_t* bytes) {
  return {_mm512_load_si512(bytes), _mm512_load_si512(bytes + 64), _mm512_load_si512(bytes + 128),
          _mm512_load_si512(bytes + 192)};
}

// The plane's bytes of 64 pixel values; upper: the values of 128 and more.
QUORVANE_AVX512 inline __m512i LookUp(const Plane& plane, __m512i values, __mmask64 upper) {
  const __m512i below = _mm512_permutex2var_epi8(plane.quarter[0], values, plane.quarter[1]);
  const __m512i above = _mm512_permutex2var_epi8(plane.quarter[2], values, plane.quarter[3]);
  return _mm512_mask_blend_epi8(upper, below, above);
}

QUORVANE_AVX512 void CopyColor256(const uint8_t* __restrict source, unsigned count, const Colors256& colors,
                                  uint8_t* __restrict pixels, uint32_t* __restrict rgb) {
  const Plane blue = LoadPlane(colors.planes[0]), green = LoadPlane(colors.planes[1]);
  const Plane red = LoadPlane(colors.planes[2]), top = LoadPlane(colors.planes[3]);
  const __m512i unpackOrder = _mm512_load_si512(UNPACK_ORDER.data());
  unsigned i = 0;
  for (; i + 64 <= count; i += 64) {
    const __m512i values = _mm512_loadu_si512(source + i);
    // The zero-masked form with every lane kept is the plain permute; GCC 12 warns of the
    // plain form's undefined merge source.
    const __m512i ordered = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, unpackOrder, values);
    const __mmask64 upper = _mm512_movepi8_mask(ordered);
    const __m512i b = LookUp(blue, ordered, upper), g = LookUp(green, ordered, upper);
    const __m512i r = LookUp(red, ordered, upper), t = LookUp(top, ordered, upper);
    const __m512i blueGreenLow = _mm512_unpacklo_epi8(b, g), blueGreenHigh = _mm512_unpackhi_epi8(b, g);
    const __m512i redTopLow = _mm512_unpacklo_epi8(r, t), redTopHigh = _mm512_unpackhi_epi8(r, t);
    uint32_t* out = rgb + i;
    _mm512_storeu_si512(out, _mm512_unpacklo_epi16(blueGreenLow, redTopLow));
    _mm512_storeu_si512(out + 16, _mm512_unpackhi_epi16(blueGreenLow, redTopLow));
    _mm512_storeu_si512(out + 32, _mm512_unpacklo_epi16(blueGreenHigh, redTopHigh));
    _mm512_storeu_si512(out + 48, _mm512_unpackhi_epi16(blueGreenHigh, redTopHigh));
    _mm512_storeu_si512(pixels + i, values);
  }
  ScalarCopyColor(source + i, count - i, colors, pixels + i, rgb + i);
}

}  // namespace

const RowKernels AVX512_KERNELS = {Avx2DecodePlanar, Avx2Color16, CopyColor256};

}  // namespace pc
