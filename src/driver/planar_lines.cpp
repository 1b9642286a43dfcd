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
[[gnu::always_inline]] inline void touchByte(VideoRun& run, uint16_t segment, uint16_t offset) {
  run.modifyByte(segment, offset, [](uint8_t) { return uint8_t(0xFF); });
}

[[gnu::always_inline]] inline void setBitMask(VideoRun& run, uint8_t mask) { run.outWord(GRAPHICS_PORT, uint16_t(mask << 8 | GC_BIT_MASK)); }

// Spans draw with set/reset enabled on all four planes, so the data written does not matter.
[[gnu::always_inline]] inline void beginSpan(VideoRun& run) {
  run.outWord(GRAPHICS_PORT, uint16_t(uint8_t(graphicsState.color) << 8 | GC_SET_RESET));
  run.outWord(0x3CE, 0x0F01);
  run.outWord(GRAPHICS_PORT, uint16_t(uint8_t(graphicsState.writeMode) << 8 | GC_FUNCTION));
}

[[gnu::always_inline]] inline void endSpan(VideoRun& run) {
  run.outWord(0x3CE, 0xFF08);
  run.outWord(0x3CE, 0x0001);
  run.outWord(0x3CE, 0x0003);
}

// The line's pixels, in a function of their own so that the loop has the registers to itself,
// for the function register's value the line draws with.
template <unsigned FUNCTION>
[[gnu::noinline]] void stepPixels(VideoRun& run, uint16_t segment, uint8_t color, int16_t x1, int16_t y1, int16_t x2,
                                  int16_t y2) {
  pc::MaskedPixels<FUNCTION> pixels(run, segment, color);
  stepLine(x1, y1, x2, y2, [&](int16_t x, int16_t y) __attribute__((always_inline)) {
    uint16_t column = uint16_t(x);
    uint16_t offset = uint16_t(planarRowOffset(uint16_t(y)) + (column >> 3));
    pixels.put(offset, PixelBit[column & 7]);
  });
}

}  // namespace

void line16(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const uint16_t segment = driverState.videoSegment;
  const uint8_t color = uint8_t(graphicsState.color);
  VideoRun run;
  run.outWord(GRAPHICS_PORT, uint16_t(uint8_t(graphicsState.writeMode) << 8 | GC_FUNCTION));
  run.outWord(0x3CE, 0x0205);
  switch (uint8_t(graphicsState.writeMode) >> 3 & 3) {
    case 0: stepPixels<0>(run, segment, color, x1, y1, x2, y2); break;
    case 1: stepPixels<1>(run, segment, color, x1, y1, x2, y2); break;
    case 2: stepPixels<2>(run, segment, color, x1, y1, x2, y2); break;
    default: stepPixels<3>(run, segment, color, x1, y1, x2, y2); break;
  }
  run.outWord(0x3CE, 0xFF08);
  run.outWord(0x3CE, 0x0005);
  run.outWord(0x3CE, 0x0003);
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
  VideoRun run;
  beginSpan(run);
  if (leftMask == 0xFF) {
    run.outWord(0x3CE, 0xFF08);
    for (uint16_t i = 0; i < n; ++i) touchByte(run, segment, offset++);
    setBitMask(run, rightMask);
    touchByte(run, segment, offset);
  } else if (n == 0) {
    setBitMask(run, uint8_t(leftMask & rightMask));
    touchByte(run, segment, offset);
  } else {
    setBitMask(run, leftMask);
    touchByte(run, segment, offset++);
    run.outWord(0x3CE, 0xFF08);
    for (uint16_t i = 1; i < n; ++i) touchByte(run, segment, offset++);
    setBitMask(run, rightMask);
    touchByte(run, segment, offset);
  }
  endSpan(run);
}

void vLine16(int16_t x, int16_t y1, int16_t y2) {
  int16_t top = y1 < y2 ? y1 : y2;
  int32_t count = (y1 < y2 ? int32_t(y2) - y1 : int32_t(y1) - y2) + 1;
  const uint16_t segment = driverState.videoSegment;
  uint16_t column = uint16_t(x);
  uint16_t offset = uint16_t(planarRowOffset(uint16_t(top)) + (column >> 3));
  VideoRun run;
  beginSpan(run);
  setBitMask(run, PixelBit[column & 7]);
  for (int32_t i = 0; i < count; ++i) {
    touchByte(run, segment, offset);
    offset = uint16_t(offset + PLANE_BYTES_PER_ROW);
  }
  endSpan(run);
}

// Relies on the function register being replace, so the write mode has no effect.
void clearScreen16(int16_t color) {
  HideCursor();
  uint32_t words = uint32_t(graphicsState.screenHeight) * (PLANE_BYTES_PER_ROW / 2);
  if (driverState.singlePage == 0) words *= 2;
  // Two pages of a tall mode would run past the 64 KiB window and wrap onto the first page:
  // the fill stops at the window's end.
  constexpr uint32_t WINDOW_WORDS = 0x8000;
  if (words > WINDOW_WORDS) words = WINDOW_WORDS;
  const uint16_t segment = driverState.videoSegment;
  {
    VideoRun run;
    run.outWord(GRAPHICS_PORT, uint16_t(uint8_t(color) << 8 | GC_SET_RESET));
    run.outWord(0x3CE, 0x0F01);
    for (uint32_t i = 0; i < words; ++i) run.writeWord(segment, uint16_t(i * 2), 0xFFFF);
    run.outWord(0x3CE, 0x0001);
  }
  ShowCursor();
}
