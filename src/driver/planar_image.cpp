// Saving and restoring screen rectangles in the planar modes, one plane at a time in whole
// bytes, so the pixels of the edge bytes outside the rectangle come back as they were.
#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/image_header.h"
#include "driver/image_heap.h"
#include "driver/planar.h"
#include "driver/planar_tables.h"
#include "driver/graphics_state.h"
#include "driver/screen_region.h"
#include "driver/cursor.h"

namespace {

constexpr uint32_t PLANES = 4;

// The pixel data the header describes, when it lies wholly inside the block. A rectangle
// changed after the allocation, or turned inside out, would otherwise reach past it. Counted
// in 64 bits: wrapped row and byte counts multiply to more than 32 bits hold.
uint8_t* planesOf(uint8_t* image, const ImageHeader16& header) {
  uint64_t needed =
      IMAGE_HEADER16_SIZE + uint64_t(header.rows) * header.bytesPerRow * PLANES;
  if (header.data != IMAGE_HEADER16_SIZE || needed > imageBlockSize(image)) return nullptr;
  return image + IMAGE_HEADER16_SIZE;
}

}  // namespace

// Reserves (((x2 + 7) & ~7) - (x1 & ~7)) >> 3, plus one, bytes per row and plane: one more
// than getImage stores unless x2 is the first pixel of its byte.
uint32_t imageSize16(SavedRegion* region) {
  uint16_t x1 = uint16_t(region->rect.topLeft.x);
  uint16_t x2 = uint16_t(region->rect.bottomRight.x);
  uint16_t rows = uint16_t(region->rect.bottomRight.y - region->rect.topLeft.y + 1);
  uint16_t bytes = uint16_t((uint16_t(uint16_t((x2 + 7) & ~7) - (x1 & ~7)) >> 3) + 1);
  return uint32_t(rows) * bytes * PLANES + IMAGE_HEADER16_SIZE;
}

void getImage16(SavedRegion* region) {
  if (region->image == nullptr) return;
  HideCursor();
  uint16_t x1 = uint16_t(region->rect.topLeft.x);
  uint16_t x2 = uint16_t(region->rect.bottomRight.x);
  uint16_t y1 = uint16_t(region->rect.topLeft.y);
  ImageHeader16 header;
  header.data = IMAGE_HEADER16_SIZE;
  header.rows = uint16_t(region->rect.bottomRight.y - region->rect.topLeft.y + 1);
  header.bytesPerRow = uint16_t((x2 >> 3) - (x1 >> 3) + 1);
  header.screenOffset = uint16_t(y1 * PLANE_BYTES_PER_ROW + (x1 >> 3));
  if (uint8_t* out = planesOf(region->image, header)) {
    writeImageHeader16(region->image, header);
    const uint16_t segment = driverState.videoSegment;
    VideoRun run;
    for (int plane = 3; plane >= 0; --plane) {
      run.outWord(GRAPHICS_PORT, uint16_t(plane << 8 | GC_READ_MAP));
      uint16_t screen = header.screenOffset;
      for (uint16_t row = 0; row < header.rows; ++row) {
        for (uint16_t i = 0; i < header.bytesPerRow; ++i) {
          *out++ = run.readByte(segment, uint16_t(screen + i));
        }
        screen = uint16_t(screen + PLANE_BYTES_PER_ROW);
      }
    }
  }
  ShowCursor();
}

void putImage16(SavedRegion* region) {
  if (region->image == nullptr) return;
  HideCursor();
  ImageHeader16 header = readImageHeader16(region->image);
  if (const uint8_t* in = planesOf(region->image, header)) {
    const uint16_t segment = driverState.videoSegment;
    VideoRun run;
    run.outWord(0x3CE, 0x0003);
    for (uint8_t mapMask = 8; mapMask != 0; mapMask >>= 1) {
      run.outWord(SEQUENCER_PORT, uint16_t(mapMask << 8 | SEQ_MAP_MASK));
      uint16_t screen = header.screenOffset;
      for (uint16_t row = 0; row < header.rows; ++row) {
        for (uint16_t i = 0; i < header.bytesPerRow; ++i) {
          run.writeByte(segment, uint16_t(screen + i), *in++);
        }
        screen = uint16_t(screen + PLANE_BYTES_PER_ROW);
      }
    }
    run.outWord(0x3C4, 0x0F02);
  }
  ShowCursor();
}

// The image lands at x truncated to a multiple of 8.
void putImageAt16(SavedRegion* region, int16_t x, int16_t y) {
  if (region->image == nullptr) return;
  ImageHeader16 header = readImageHeader16(region->image);
  header.screenOffset = uint16_t(planarRowOffset(uint16_t(y)) + (uint16_t(x) >> 3));
  writeImageHeader16(region->image, header);
  putImage16(region);
}

// Write mode 1 stores the latches a read of the source byte loaded, all four planes at once.
// A row more than two past the screen is not copied on a single-page mode; beyond that, both
// rows must lie within the 64 KiB window, so the copy never leaves video memory.
void copyRow16(int16_t sourceRow, int16_t destinationRow) {
  uint32_t source = uint16_t(sourceRow);
  uint32_t destination = uint16_t(destinationRow);
  if (driverState.singlePage == 1 && source > uint32_t(graphicsState.screenHeight) + 2) return;
  constexpr uint32_t WINDOW_BYTES = 0x10000;
  if ((source + 1) * PLANE_BYTES_PER_ROW > WINDOW_BYTES) return;
  uint32_t linear = destination * PLANE_BYTES_PER_ROW;
  if (linear + PLANE_BYTES_PER_ROW > WINDOW_BYTES) return;
  const uint16_t segment = driverState.videoSegment;
  uint16_t from = planarRowOffset(uint16_t(source));
  uint16_t toSegment = uint16_t(segment + (linear >> 4));
  uint16_t to = uint16_t(linear & 0x0F);
  VideoRun run;
  run.outWord(0x3CE, 0x0105);
  for (uint16_t i = 0; i < PLANE_BYTES_PER_ROW; ++i) {
    run.readByte(segment, uint16_t(from + i));
    run.writeByte(toSegment, uint16_t(to + i), 0);
  }
  run.outWord(0x3CE, 0x0005);
}
