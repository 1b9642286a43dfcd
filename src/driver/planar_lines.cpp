// Lines, spans and the whole-screen fill of the planar modes.
#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/line_stepping.h"
#include "driver/planar.h"
#include "driver/planar_tables.h"
#include "driver/graphics_state.h"
#include "driver/cursor.h"

namespace {

// A read loads the latches, the write (of any value) then stores the set/reset colour combined
// with them at the bits of the mask register.
inline void touchByte(uint16_t segment, uint16_t offset) {
  videoReadByte(segment, offset);
  videoWriteByte(segment, offset, 0xFF);
}

// Spans draw with set/reset enabled on all four planes, so the data written does not matter.
void beginSpan() {
  setGraphicsRegister(GC_SET_RESET, uint8_t(graphicsState.color));
  outw(0x3CE, 0x0F01);
  setGraphicsRegister(GC_FUNCTION, uint8_t(graphicsState.writeMode));
}

void endSpan() {
  outw(0x3CE, 0xFF08);
  outw(0x3CE, 0x0001);
  outw(0x3CE, 0x0003);
}

}  // namespace

void line16(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const uint16_t segment = driverState.videoSegment;
  const uint8_t color = uint8_t(graphicsState.color);
  setGraphicsRegister(GC_FUNCTION, uint8_t(graphicsState.writeMode));
  outw(0x3CE, 0x0205);
  stepLine(x1, y1, x2, y2, [&](int16_t x, int16_t y) {
    uint16_t column = uint16_t(x);
    uint16_t offset = uint16_t(planarRowOffset(uint16_t(y)) + (column >> 3));
    writeMaskedByte(segment, offset, PixelBit[column & 7], color);
  });
  outw(0x3CE, 0xFF08);
  outw(0x3CE, 0x0005);
  outw(0x3CE, 0x0003);
}

void hLine16(int16_t x1, int16_t y, int16_t x2) {
  uint16_t left = uint16_t(x1);
  uint16_t right = uint16_t(x2);
  orderSpan(left, right);
  const uint16_t segment = driverState.videoSegment;
  uint16_t offset = uint16_t(planarRowOffset(uint16_t(y)) + (left >> 3));
  uint8_t leftMask = LeftEdgeMask[left & 7];
  uint8_t rightMask = RightEdgeMask[right & 7];
  uint16_t n = uint16_t((right >> 3) - (left >> 3));
  beginSpan();
  if (leftMask == 0xFF) {
    outw(0x3CE, 0xFF08);
    for (uint16_t i = 0; i < n; ++i) touchByte(segment, offset++);
    setGraphicsRegister(GC_BIT_MASK, rightMask);
    touchByte(segment, offset);
  } else if (n == 0) {
    setGraphicsRegister(GC_BIT_MASK, uint8_t(leftMask & rightMask));
    touchByte(segment, offset);
  } else {
    setGraphicsRegister(GC_BIT_MASK, leftMask);
    touchByte(segment, offset++);
    outw(0x3CE, 0xFF08);
    for (uint16_t i = 1; i < n; ++i) touchByte(segment, offset++);
    setGraphicsRegister(GC_BIT_MASK, rightMask);
    touchByte(segment, offset);
  }
  endSpan();
}

void vLine16(int16_t x, int16_t y1, int16_t y2) {
  int16_t top = y1 < y2 ? y1 : y2;
  int32_t count = (y1 < y2 ? int32_t(y2) - y1 : int32_t(y1) - y2) + 1;
  const uint16_t segment = driverState.videoSegment;
  uint16_t column = uint16_t(x);
  uint16_t offset = uint16_t(planarRowOffset(uint16_t(top)) + (column >> 3));
  beginSpan();
  setGraphicsRegister(GC_BIT_MASK, PixelBit[column & 7]);
  for (int32_t i = 0; i < count; ++i) {
    touchByte(segment, offset);
    offset = uint16_t(offset + PLANE_BYTES_PER_ROW);
  }
  endSpan();
}

// Relies on the function register being replace, so the write mode has no effect.
void clearScreen16(int16_t color) {
  HideCursor();
  setGraphicsRegister(GC_SET_RESET, uint8_t(color));
  outw(0x3CE, 0x0F01);
  uint32_t words = uint32_t(graphicsState.screenHeight) * (PLANE_BYTES_PER_ROW / 2);
  if (driverState.singlePage == 0) words *= 2;
  // Two pages of a tall mode would run past the 64 KiB window and wrap onto the first page:
  // the fill stops at the window's end.
  constexpr uint32_t WINDOW_WORDS = 0x8000;
  if (words > WINDOW_WORDS) words = WINDOW_WORDS;
  const uint16_t segment = driverState.videoSegment;
  for (uint32_t i = 0; i < words; ++i) videoWriteWord(segment, uint16_t(i * 2), 0xFFFF);
  outw(0x3CE, 0x0001);
  ShowCursor();
}
