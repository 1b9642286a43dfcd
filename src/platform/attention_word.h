// Where a pixel path (masked_pixels.h, packed_pixels.h) tests the attention word, at each of
// a pixel's calls by its stage (0 its first); a test puts its own in between to raise
// interrupts inside a pixel.
#pragma once

#include <atomic>
#include <cstdint>

namespace pc {

struct AttentionWord {
  const std::atomic<uint32_t>* word;
  [[gnu::always_inline]] bool due(unsigned /*stage*/) const { return word->load(std::memory_order_relaxed) != 0; }

  // A word that is always set: a path points at it in a state it does not cover, so that
  // every pixel takes the run's own calls.
  static constexpr std::atomic<uint32_t> ALWAYS_DUE{1};
  // The machine's word where the path covers the state, else ALWAYS_DUE.
  static const std::atomic<uint32_t>* For(const std::atomic<uint32_t>& word, bool covered) {
    return covered ? &word : &ALWAYS_DUE;
  }
};

}  // namespace pc
