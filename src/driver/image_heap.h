// The blocks behind SavedRegion: allocated and freed by the same two routines in both colour
// families. A block remembers its size, so the transfer routines never step outside it.
#pragma once

#include <cstddef>
#include <cstdint>

struct SavedRegion;

// Allocates imageSize (through the driver table) bytes into the region's image: 1 when the
// block was allocated, 0 when memory ran out (image stays null).
int16_t allocImage(SavedRegion* region);
// Frees the region's block, if any, and sets image to null.
void freeImage(SavedRegion* region);

// Bytes the image heap may hand out in total; an allocation beyond it fails as on a full heap.
// Unlimited unless set lower.
extern uint32_t imageHeapLimit;
// Bytes currently handed out.
uint32_t imageHeapInUse();

// A block's usable size. Blocks come from allocImage or are a StaticImageBlock.
uint32_t imageBlockSize(const uint8_t* image);

// A block that lives for the whole run (the cursor's background), with the size record every
// block carries in front of its bytes.
template <std::size_t N>
struct StaticImageBlock {
  alignas(16) uint32_t size = N;
  uint8_t padding[12] = {};
  uint8_t bytes[N] = {};
};

// The size record in front of every block.
constexpr std::size_t IMAGE_BLOCK_PREFIX = 16;
