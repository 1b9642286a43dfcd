// Saving and restoring screen rectangles in the 256-colour modes: one byte per pixel, rows
// copied in chunks that stop at the window's end, where the next bank comes in. The block is
// one host array, so unlike a real-mode buffer it has no 64 KiB segments to step across.
#include "driver/image_header.h"
#include "driver/image_heap.h"
#include "driver/packed.h"
#include "driver/graphics_state.h"
#include "driver/screen_region.h"
#include "driver/cursor.h"

namespace {

constexpr uint32_t WINDOW_BYTES = 0x10000;

// The pixel data the header describes, when it lies wholly inside the block: a rectangle
// changed after the allocation, or turned inside out, would otherwise reach past it.
uint8_t* pixelsOf(uint8_t* image, const ImageHeader256& header) {
  uint64_t needed = IMAGE_HEADER256_SIZE + uint64_t(header.rows) * header.bytesPerRow;
  if (header.data != IMAGE_HEADER256_SIZE || needed > imageBlockSize(image)) return nullptr;
  return image + IMAGE_HEADER256_SIZE;
}

void placeHeader(ImageHeader256& header, uint16_t x, uint16_t y) {
  PixelAddress at = pixelAddress(x, y);
  header.screenOffset = at.offset;
  header.bankWord = uint16_t(at.bank << 8 | (at.offset & 0xFF));
}

// Walks the rectangle row by row from the header's place in one run; copy(run, segment, offset,
// bytes, done) moves one chunk between the window and the block.
template <typename Copy>
[[gnu::always_inline]] inline void walkRows(const ImageHeader256& header, Copy copy) {
  const uint16_t segment = driverState.videoSegment;
  VideoRun run;
  selectBank(run, uint8_t(header.bankWord >> 8));
  WindowPosition position{header.screenOffset};
  uint32_t done = 0;
  for (uint16_t row = 0; row < header.rows; ++row) {
    uint32_t left = header.bytesPerRow;
    while (left > 0) {
      uint32_t room = WINDOW_BYTES - position.offset;
      uint32_t chunk = left < room ? left : room;
      copy(run, segment, position.offset, chunk, done);
      done += chunk;
      left -= chunk;
      position.offset = uint16_t(position.offset + chunk);
      if (position.offset == 0) selectBank(run, uint8_t(driverState.currentBank + 1));
    }
    position.nextRow(run, header.bytesPerRow);
  }
}

}  // namespace

uint32_t imageSize256(SavedRegion* region) {
  uint16_t columns = uint16_t(region->rect.bottomRight.x - region->rect.topLeft.x + 1);
  uint16_t rows = uint16_t(region->rect.bottomRight.y - region->rect.topLeft.y + 1);
  return uint32_t(columns) * rows + IMAGE_HEADER256_SIZE;
}

void getImage256(SavedRegion* region) {
  if (region->image == nullptr) return;
  HideCursor();
  ImageHeader256 header;
  header.data = IMAGE_HEADER256_SIZE;
  header.rows = uint16_t(region->rect.bottomRight.y - region->rect.topLeft.y + 1);
  header.bytesPerRow = uint16_t(region->rect.bottomRight.x - region->rect.topLeft.x + 1);
  placeHeader(header, uint16_t(region->rect.topLeft.x), uint16_t(region->rect.topLeft.y));
  if (uint8_t* out = pixelsOf(region->image, header)) {
    writeImageHeader256(region->image, header);
    walkRows(header, [&](VideoRun& run, uint16_t segment, uint16_t offset, uint32_t bytes, uint32_t done) __attribute__((always_inline)) {
      for (uint32_t i = 0; i < bytes; ++i) out[done + i] = run.readByte(segment, uint16_t(offset + i));
    });
  }
  ShowCursor();
}

void putImage256(SavedRegion* region) {
  if (region->image == nullptr) return;
  HideCursor();
  ImageHeader256 header = readImageHeader256(region->image);
  if (const uint8_t* in = pixelsOf(region->image, header)) {
    walkRows(header, [&](VideoRun& run, uint16_t segment, uint16_t offset, uint32_t bytes, uint32_t done) __attribute__((always_inline)) {
      for (uint32_t i = 0; i < bytes; ++i) run.writeByte(segment, uint16_t(offset + i), in[done + i]);
    });
  }
  ShowCursor();
}

// The image lands exactly at (x, y); the header keeps the new place.
void putImageAt256(SavedRegion* region, int16_t x, int16_t y) {
  if (region->image == nullptr) return;
  ImageHeader256 header = readImageHeader256(region->image);
  placeHeader(header, uint16_t(x), uint16_t(y));
  writeImageHeader256(region->image, header);
  putImage256(region);
}

namespace {
constexpr uint16_t WIDEST_ROW = 1024;
StaticImageBlock<IMAGE_HEADER256_SIZE + WIDEST_ROW> rowBuffer;
}  // namespace

// Through a row-sized block of the driver's own. A destination more than two rows past the
// screen is not written on a single-page mode.
void copyRow256(int16_t sourceRow, int16_t destinationRow) {
  if (driverState.singlePage == 1 &&
      uint16_t(destinationRow) > uint32_t(graphicsState.screenHeight) + 2) {
    return;
  }
  SavedRegion row(0, sourceRow, int16_t(graphicsState.screenWidth - 1), sourceRow, 0);
  row.image = rowBuffer.bytes;
  getImage256(&row);
  putImageAt256(&row, 0, destinationRow);
}
