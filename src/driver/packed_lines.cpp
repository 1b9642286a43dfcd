// Lines, spans and the whole-memory fill of the 256-colour modes. The write mode becomes one
// byte operation per call; a span crosses at most one window end, as a row is at most 1024
// bytes.
#include "driver/line_stepping.h"
#include "driver/packed.h"
#include "driver/graphics_state.h"
#include "driver/cursor.h"

namespace {

constexpr uint32_t WINDOW_BYTES = 0x10000;

template <PixelOp op>
void spanBytes(uint16_t segment, uint16_t offset, uint32_t count, uint8_t color) {
  for (uint32_t i = 0; i < count; ++i) applyPixel<op>(segment, uint16_t(offset + i), color);
}

}  // namespace

// Each point's address is formed afresh; the bank changes only when the point needs another.
void line256(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const uint8_t color = uint8_t(graphicsState.color);
  withPixelOp(graphicsState.writeMode, [&]<PixelOp op>() {
    stepLine(x1, y1, x2, y2, [&](int16_t x, int16_t y) {
      PixelAddress at = pixelAddress(uint16_t(x), uint16_t(y));
      useBank(at.bank);
      applyPixel<op>(at.segment, at.offset, color);
    });
  });
}

void hLine256(int16_t x1, int16_t y, int16_t x2) {
  uint16_t left = uint16_t(x1);
  uint16_t right = uint16_t(x2);
  orderSpan(left, right);
  const uint32_t count = uint32_t(right - left) + 1;
  const uint8_t color = uint8_t(graphicsState.color);
  PixelAddress at = pixelAddress(left, uint16_t(y));
  driverState.selectBank(at.bank);
  const uint32_t first = count < WINDOW_BYTES - at.offset ? count : WINDOW_BYTES - at.offset;
  withPixelOp(graphicsState.writeMode, [&]<PixelOp op>() {
    spanBytes<op>(at.segment, at.offset, first, color);
    if (first < count) {
      driverState.selectBank(uint8_t(driverState.currentBank + 1));
      spanBytes<op>(at.segment, 0, count - first, color);
    }
  });
}

void vLine256(int16_t x, int16_t y1, int16_t y2) {
  int16_t top = y1 < y2 ? y1 : y2;
  int32_t count = (y1 < y2 ? int32_t(y2) - y1 : int32_t(y1) - y2) + 1;
  const uint8_t color = uint8_t(graphicsState.color);
  const uint16_t step = driverState.bytesPerLine;
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(top));
  driverState.selectBank(at.bank);
  withPixelOp(graphicsState.writeMode, [&]<PixelOp op>() {
    uint16_t offset = at.offset;
    for (int32_t i = 0; i < count; ++i) {
      applyPixel<op>(at.segment, offset, color);
      uint16_t moved = uint16_t(offset + step);
      if (moved < offset) driverState.selectBank(uint8_t(driverState.currentBank + 1));
      offset = moved;
    }
  });
}

// Every bank the mode declares, the second page's too; the write mode has no effect.
void clearScreen256(int16_t color) {
  HideCursor();
  const uint16_t segment = driverState.videoSegment;
  const uint16_t word = uint16_t(uint8_t(color) * 0x0101);
  for (uint32_t bank = 0; bank <= driverState.lastBank; ++bank) {
    driverState.selectBank(uint8_t(bank));
    for (uint32_t offset = 0; offset < WINDOW_BYTES; offset += 2) {
      videoWriteWord(segment, uint16_t(offset), word);
    }
  }
  ShowCursor();
}
