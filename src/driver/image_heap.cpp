/*
 * Hands out zeroed image blocks within a byte budget. Each block's size sits in front of its
 * bytes. Freeing therefore gives back exactly what allocation charged, even if the region's
 * rectangle has changed since.
 */
#include "driver/image_heap.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "driver/graphics_state.h"
#include "driver/screen_region.h"

uint32_t imageHeapLimit = UINT32_MAX;

namespace {
uint32_t inUse = 0;

uint32_t* sizeRecord(uint8_t* image) {
  return reinterpret_cast<uint32_t*>(image - IMAGE_BLOCK_PREFIX);
}
}  // namespace

static_assert(offsetof(StaticImageBlock<1>, bytes) == IMAGE_BLOCK_PREFIX);

uint32_t imageHeapInUse() { return inUse; }

uint32_t imageBlockSize(const uint8_t* image) {
  return *reinterpret_cast<const uint32_t*>(image - IMAGE_BLOCK_PREFIX);
}

int16_t allocImage(SavedRegion* region) {
  uint32_t size = graphicsState.driver.imageSize(region);
  region->image = nullptr;
  // Subtracts because inUse + size could wrap; this needs imageHeapLimit >= inUse. With limit 100
  // and 60 in use, 40 fits and 41 fails.
  if (size > imageHeapLimit - inUse) return 0;
  // Zeroed, so a block that has not been filled by getImage reads as an empty image.
  void* block = std::calloc(1, IMAGE_BLOCK_PREFIX + std::size_t(size));
  if (block == nullptr) return 0;
  uint8_t* image = static_cast<uint8_t*>(block) + IMAGE_BLOCK_PREFIX;
  *sizeRecord(image) = size;
  inUse += size;
  region->image = image;
  return 1;
}

void freeImage(SavedRegion* region) {
  if (region->image == nullptr) return;
  inUse -= *sizeRecord(region->image);
  // The pointer calloc returned lies 16 bytes before image.
  std::free(region->image - IMAGE_BLOCK_PREFIX);
  region->image = nullptr;
}
