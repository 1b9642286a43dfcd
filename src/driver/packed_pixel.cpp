// Single pixels in the 256-colour modes, through the plain calls: for one access a video run's
// take and hand-back cost more than they save.
#include "driver/packed.h"
#include "driver/graphics_state.h"
#include "driver/cursor.h"

void putPixel256(int16_t x, int16_t y, int16_t color) {
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(y));
  useBank(at.bank);
  withPixelOp(graphicsState.writeMode, [&]<PixelOp op>() { applyPixel<op>(at.segment, at.offset, uint8_t(color)); });
}

int16_t readPixel256(int16_t x, int16_t y) {
  // Hidden before the read, so the byte comes from the picture and not from the cursor drawn over
  // it.
  HideCursor();
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(y));
  // Follows HideCursor, since putting back the background can switch banks.
  useBank(at.bank);
  int16_t color = videoReadByte(at.segment, at.offset);
  ShowCursor();
  return color;
}
