// The register/entry pairing of a palette block load: registers first..last in order, each
// given the next entry cyclically from `rotate`, with fixed entries (flags bit 0) neither
// loaded nor used as a source.
#pragma once

#include <cstdint>

#include "driver/palette.h"

// Calls load(register, entry) for each register to load, in order; skip(register) for each
// fixed register passed over. Indices stay within the block's table.
template <typename Load, typename Skip>
void forEachPaletteLoad(const PaletteBlock* block, Load load, Skip skip) {
  const bool honourFixed = (block->flags & 1) != 0;
  const int first = block->first < 0 ? 0 : block->first;
  const int last = block->last >= PALETTE_SIZE ? PALETTE_SIZE - 1 : block->last;
  auto fixed = [&](int i) { return honourFixed && block->colors[i].flags != 0; };
  int k = block->rotate - 1;
  for (int t = first; t <= last; ++t) {
    if (fixed(t)) {
      skip(t);
      continue;
    }
    // The run holds at least one loadable entry (t itself), so this ends within one lap.
    do {
      ++k;
      if (k > last || k < first) k = first;
    } while (fixed(k));
    load(t, k);
  }
}
