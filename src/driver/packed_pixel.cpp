// Single pixels in the 256-colour modes.
#include "driver/packed.h"
#include "graphics/graphics_state.h"
#include "input/cursor.h"

void putPixel256(int16_t x, int16_t y, int16_t color) {
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(y));
  VideoRun run;
  useBank(run, at.bank);
  withPixelOp(graphicsState.writeMode, [&]<PixelOp op>() __attribute__((always_inline)) {
    applyPixel<op>(run, at.segment, at.offset, uint8_t(color));
  });
}

int16_t readPixel256(int16_t x, int16_t y) {
  HideCursor();
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(y));
  int16_t color;
  {
    VideoRun run;
    useBank(run, at.bank);
    color = run.readByte(at.segment, at.offset);
  }
  ShowCursor();
  return color;
}
