// Single pixels in the 256-colour modes, and the address of a pixel in the banked window.
#include "driver/packed.h"
#include "graphics/graphics_state.h"
#include "input/cursor.h"

PixelAddress pixelAddress(uint16_t x, uint16_t y) {
  uint32_t linear = uint32_t(y) * driverState.bytesPerLine + x;
  return {uint8_t(linear >> 16), uint16_t(linear), driverState.videoSegment};
}

void putPixel256(int16_t x, int16_t y, int16_t color) {
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(y));
  useBank(at.bank);
  withPixelOp(graphicsState.writeMode, [&]<PixelOp op>() {
    applyPixel<op>(at.segment, at.offset, uint8_t(color));
  });
}

int16_t readPixel256(int16_t x, int16_t y) {
  HideCursor();
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(y));
  useBank(at.bank);
  int16_t color = videoReadByte(at.segment, at.offset);
  ShowCursor();
  return color;
}
