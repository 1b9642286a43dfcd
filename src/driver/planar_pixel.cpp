// Single pixels in the planar modes. A write in write mode 2 puts the colour's four bits into
// the four planes at the masked bit, combined with the latches by the function register, so
// one read (latch load) and one write cover all planes.
#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/planar.h"
#include "driver/planar_tables.h"
#include "graphics/graphics_state.h"
#include "input/cursor.h"

void putPixel16(int16_t x, int16_t y, int16_t color) {
  uint16_t column = uint16_t(x);
  uint16_t offset = uint16_t(planarRowOffset(uint16_t(y)) + (column >> 3));
  const uint16_t segment = driverState.videoSegment;
  VideoRun run;
  run.outWord(GRAPHICS_PORT, uint16_t(PixelBit[column & 7] << 8 | GC_BIT_MASK));
  run.outWord(0x3CE, 0x0205);
  run.outWord(GRAPHICS_PORT, uint16_t(uint8_t(graphicsState.writeMode) << 8 | GC_FUNCTION));
  run.readByte(segment, offset);
  run.writeByte(segment, offset, uint8_t(color));
  run.outWord(0x3CE, 0xFF08);
  run.outWord(0x3CE, 0x0005);
  run.outWord(0x3CE, 0x0003);
}

int16_t readPixel16(int16_t x, int16_t y) {
  HideCursor();
  uint16_t column = uint16_t(x);
  uint16_t offset = uint16_t(planarRowOffset(uint16_t(y)) + (column >> 3));
  uint8_t mask = PixelBit[column & 7];
  int16_t result = 0;
  {
    // Each read map select hands the run back: the read plane is decode state.
    VideoRun run;
    for (int plane = 3; plane >= 0; --plane) {
      run.outWord(GRAPHICS_PORT, uint16_t(plane << 8 | GC_READ_MAP));
      int16_t bit = (run.readByte(driverState.videoSegment, offset) & mask) != 0;
      result = int16_t(result * 2 + bit);
    }
  }
  ShowCursor();
  return result;
}
