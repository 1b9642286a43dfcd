// One pixel after another through the machine calls, as the 16-colour driver puts them in
// write mode 2: the bit mask, a read that loads the latches, the write. The adapter must be in
// mode 12h.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/machine.h"

inline void DrawPlanarPixels(benchmark::State& state) {
  outw(0x3CE, 0x0205);
  uint16_t offset = 0;
  uint8_t mask = 0x80;
  for (auto _ : state) {
    outw(0x3CE, uint16_t(0x08 | mask << 8));
    benchmark::DoNotOptimize(videoReadByte(VIDEO_SEGMENT_GRAPHICS, offset));
    videoWriteByte(VIDEO_SEGMENT_GRAPHICS, offset, 0x0C);
    offset = uint16_t((offset + 1) % 38400);
    mask = uint8_t(mask >> 1 | mask << 7);
  }
  state.SetItemsProcessed(state.iterations());
}
