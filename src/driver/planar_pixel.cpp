// Single pixels in the planar modes. A write in write mode 2 puts the colour's four bits into
// the four planes at the masked bit, combined with the latches by the function register, so
// one read (latch load) and one write cover all planes. A single pixel goes through the plain
// calls: taking the adapter's state into a video run and handing it back costs more than the
// handful of accesses it would save.
#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/planar.h"
#include "driver/planar_tables.h"
#include "driver/graphics_state.h"
#include "driver/cursor.h"

void putPixel16(int16_t x, int16_t y, int16_t color) {
  uint16_t column = uint16_t(x);
  uint16_t offset = uint16_t(planarRowOffset(uint16_t(y)) + (column >> 3));
  setGraphicsRegister(GC_BIT_MASK, PixelBit[column & 7]);
  outw(0x3CE, 0x0205);
  setGraphicsRegister(GC_FUNCTION, uint8_t(graphicsState.writeMode));
  videoReadByte(driverState.videoSegment, offset);
  videoWriteByte(driverState.videoSegment, offset, uint8_t(color));
  outw(0x3CE, 0xFF08);
  outw(0x3CE, 0x0005);
  outw(0x3CE, 0x0003);
}

int16_t readPixel16(int16_t x, int16_t y) {
  HideCursor();
  uint16_t column = uint16_t(x);
  uint16_t offset = uint16_t(planarRowOffset(uint16_t(y)) + (column >> 3));
  uint8_t mask = PixelBit[column & 7];
  int16_t result = 0;
  for (int plane = 3; plane >= 0; --plane) {
    setGraphicsRegister(GC_READ_MAP, uint8_t(plane));
    int16_t bit = (videoReadByte(driverState.videoSegment, offset) & mask) != 0;
    result = int16_t(result * 2 + bit);
  }
  ShowCursor();
  return result;
}
