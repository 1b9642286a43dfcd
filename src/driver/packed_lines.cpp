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
[[gnu::always_inline]] inline void spanBytes(VideoRun& run, uint16_t segment, uint16_t offset, uint32_t count, uint8_t color) {
  for (uint32_t i = 0; i < count; ++i) applyPixel<op>(run, segment, uint16_t(offset + i), color);
}

// The line's pixels, in a function of their own so that the loop has the registers to itself.
// The bank changes only when a point needs another. The window's segment and the row length
// change only with the mode: the line takes them once.
template <PixelOp op>
[[gnu::noinline]] void stepPixels(VideoRun& run, uint8_t color, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  PixelsFor<op> pixels = linePixels<op>(run, driverState.videoSegment, color);
  const uint16_t bytesPerLine = driverState.bytesPerLine;
  auto put = [&](uint32_t linear) __attribute__((always_inline)) {
    useBank(pixels, uint8_t(linear >> 16));
    applyPixel<op>(pixels, uint16_t(linear), color);
  };
  if (hasNoNegativeEnd(x1, y1, x2, y2) && (x1 != x2 || y1 != y2)) {
    stepLinear(x1, y1, x2, y2, bytesPerLine, put);
  } else {
    stepLine(x1, y1, x2, y2, [&](int16_t x, int16_t y) __attribute__((always_inline)) {
      put(uint32_t(uint16_t(y)) * bytesPerLine + uint16_t(x));
    });
  }
}

}  // namespace

void line256(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const uint8_t color = uint8_t(graphicsState.color);
  VideoRun run;
  withPixelOp(graphicsState.writeMode,
              [&]<PixelOp op>() __attribute__((always_inline)) { stepPixels<op>(run, color, x1, y1, x2, y2); });
}

void hLine256(int16_t x1, int16_t y, int16_t x2) {
  uint16_t left = uint16_t(x1);
  uint16_t right = uint16_t(x2);
  orderSpan(left, right);
  const uint32_t count = uint32_t(right - left) + 1;
  const uint8_t color = uint8_t(graphicsState.color);
  PixelAddress at = pixelAddress(left, uint16_t(y));
  VideoRun run;
  selectBank(run, at.bank);
  const uint32_t first = count < WINDOW_BYTES - at.offset ? count : WINDOW_BYTES - at.offset;
  withPixelOp(graphicsState.writeMode, [&]<PixelOp op>() __attribute__((always_inline)) {
    spanBytes<op>(run, at.segment, at.offset, first, color);
    if (first < count) {
      selectBank(run, uint8_t(driverState.currentBank + 1));
      spanBytes<op>(run, at.segment, 0, count - first, color);
    }
  });
}

void vLine256(int16_t x, int16_t y1, int16_t y2) {
  int16_t top = y1 < y2 ? y1 : y2;
  int32_t count = (y1 < y2 ? int32_t(y2) - y1 : int32_t(y1) - y2) + 1;
  const uint8_t color = uint8_t(graphicsState.color);
  const uint16_t step = driverState.bytesPerLine;
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(top));
  VideoRun run;
  selectBank(run, at.bank);
  withPixelOp(graphicsState.writeMode, [&]<PixelOp op>() __attribute__((always_inline)) {
    uint16_t offset = at.offset;
    for (int32_t i = 0; i < count; ++i) {
      applyPixel<op>(run, at.segment, offset, color);
      uint16_t moved = uint16_t(offset + step);
      if (moved < offset) selectBank(run, uint8_t(driverState.currentBank + 1));
      offset = moved;
    }
  });
}

// Every bank the mode declares, the second page's too; the write mode has no effect.
void clearScreen256(int16_t color) {
  HideCursor();
  const uint16_t segment = driverState.videoSegment;
  const uint16_t word = uint16_t(uint8_t(color) * 0x0101);
  {
    VideoRun run;
    for (uint32_t bank = 0; bank <= driverState.lastBank; ++bank) {
      selectBank(run, uint8_t(bank));
      for (uint32_t offset = 0; offset < WINDOW_BYTES; offset += 2) {
        run.writeWord(segment, uint16_t(offset), word);
      }
    }
  }
  ShowCursor();
}
