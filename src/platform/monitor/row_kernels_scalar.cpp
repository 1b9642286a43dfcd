// The reference row kernels: plain C++, one table lookup per plane byte and per pixel.
#include <array>
#include <bit>
#include <cstring>

#include "platform/monitor/row_kernels.h"

namespace pc {

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are decoded eight to a word");

// SPREAD[b] holds the eight bits of a plane byte as eight bytes, the leftmost pixel (bit 7)
// first in memory, so four lookups shifted by the plane number give eight 4-bit pixels at once.
constexpr std::array<uint64_t, 256> SPREAD = [] {
  std::array<uint64_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b)
    for (unsigned k = 0; k < 8; ++k)
      if (b & 0x80u >> k) table[b] |= uint64_t{1} << (8 * k);
  return table;
}();

}  // namespace

void ScalarDecodePlanar(const uint8_t* __restrict cells, unsigned count, uint8_t* __restrict pixels) {
  for (unsigned c = 0; c < count; ++c) {
    const uint8_t* cell = cells + 4 * c;
    const uint64_t eight = SPREAD[cell[0]] | SPREAD[cell[1]] << 1 | SPREAD[cell[2]] << 2 | SPREAD[cell[3]] << 3;
    std::memcpy(pixels + 8 * c, &eight, 8);
  }
}

void ScalarColor(const uint8_t* __restrict pixels, unsigned count, const uint32_t* __restrict colors,
                 uint32_t* __restrict rgb) {
  for (unsigned i = 0; i < count; ++i) rgb[i] = colors[pixels[i]];
}

void ScalarCopyColor(const uint8_t* __restrict source, unsigned count, const Colors256& colors,
                     uint8_t* __restrict pixels, uint32_t* __restrict rgb) {
  const uint32_t* __restrict words = colors.rgb;
  for (unsigned i = 0; i < count; ++i) {
    pixels[i] = source[i];
    rgb[i] = words[source[i]];
  }
}

const RowKernels SCALAR_KERNELS = {ScalarDecodePlanar, ScalarColor, ScalarCopyColor};

}  // namespace pc
