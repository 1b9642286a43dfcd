// Character cells in the planar modes. Read mode 1 with colour don't-care 0 makes every read
// return FFh, so a read then a write of a colour loads the latches and stores exactly that
// colour (combined by the write mode) at the bits of the mask.
#include "driver/adapter_io.h"
#include "driver/driver_state.h"
#include "driver/planar.h"
#include "driver/planar_tables.h"
#include "driver/graphics_state.h"

void drawChar16(int16_t x, int16_t y, int16_t code) {
  const uint16_t segment = driverState.videoSegment;
  const uint8_t foreground = uint8_t(graphicsState.color);
  const uint8_t background = uint8_t(graphicsState.textBackground);
  const uint16_t height = uint16_t(graphicsState.charHeight);
  const uint8_t* glyph = graphicsState.font + uint8_t(code) * height;
  uint16_t column = uint16_t(x);
  uint16_t offset = uint16_t(planarRowOffset(uint16_t(y)) + (column >> 3));
  unsigned shift = column & 7;
  outw(0x3CE, 0x0A05);
  setGraphicsRegister(GC_FUNCTION, uint8_t(graphicsState.writeMode));
  outw(0x3CE, 0x0007);
  uint16_t pattern = graphicsState.glyphMask;
  for (uint16_t row = 0; row < height; ++row) {
    uint8_t bits = uint8_t(glyph[row] & pattern);
    pattern = uint16_t(pattern << 1 | pattern >> 15);
    if (shift == 0) {
      writeMaskedByte(segment, offset, bits, foreground);
      writeMaskedByte(segment, offset, uint8_t(~bits), background);
    } else {
      uint16_t spread = uint16_t(bits << (8 - shift));
      uint8_t high = uint8_t(spread >> 8);
      uint8_t low = uint8_t(spread);
      uint16_t next = uint16_t(offset + 1);
      writeMaskedByte(segment, offset, high, foreground);
      writeMaskedByte(segment, offset, uint8_t(high ^ (0xFF >> shift)), background);
      writeMaskedByte(segment, next, low, foreground);
      writeMaskedByte(segment, next, uint8_t(low ^ uint8_t(0xFF << (8 - shift))), background);
    }
    offset = uint16_t(offset + PLANE_BYTES_PER_ROW);
  }
  outw(0x3CE, 0xFF08);
  outw(0x3CE, 0x0005);
  outw(0x3CE, 0x0003);
  outw(0x3CE, 0x0F07);
}
