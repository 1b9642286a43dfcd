// The 256-colour row on the general registers, for the SSSE3 and AVX2 sets: neither has a byte
// lookup wider than 16 entries, so each colour is a load, and the load ports, not memory, bound
// the row. Two pixels take one 64-bit store: the first's colour ORed with the second's from
// the table of high halves. Each group's source is read before its pixel values are stored:
// video memory and the picture's values lie at the same offsets within their pages, and a load
// behind a store to the same page offset waits for the store.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/monitor/row_kernels.h"

namespace pc {

// Inlined into each set's kernel, so that it is compiled for that set's instruction set.
[[gnu::always_inline]] inline void CopyColorPairs(const uint8_t* __restrict source, unsigned count,
                                                  const Colors256& colors, uint8_t* __restrict pixels,
                                                  uint32_t* __restrict rgb) {
  // Four pixels of a 32-bit group: the byte pairs of its low and high halves.
  auto four = [&colors](uint32_t values, uint32_t* out) {
    const uint64_t low = colors.rgb[values & 0xFF] | colors.high[values >> 8 & 0xFF];
    const uint64_t high = colors.rgb[values >> 16 & 0xFF] | colors.high[values >> 24];
    std::memcpy(out, &low, 8);
    std::memcpy(out + 2, &high, 8);
  };
  unsigned i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, source + i, 8);
    four(uint32_t(eight), rgb + i);
    four(uint32_t(eight >> 32), rgb + i + 4);
    std::memcpy(pixels + i, &eight, 8);
  }
  ScalarCopyColor(source + i, count - i, colors, pixels + i, rgb + i);
}

}  // namespace pc
