// Character cells in the 256-colour modes: every pixel of the cell is written, glyph pixels in
// the current colour, the others in textBackground. XOR mode combines with the screen; the
// other modes, AND and OR included, replace.
#include "driver/packed.h"
#include "driver/graphics_state.h"

namespace {

constexpr uint16_t CELL_WIDTH = 8;

template <PixelOp op>
[[gnu::always_inline]] inline void drawCell(VideoRun& run, PixelAddress at, const uint8_t* glyph, uint16_t height, uint8_t foreground,
              uint8_t background) {
  WindowPosition position{at.offset};
  uint16_t pattern = graphicsState.glyphMask;
  for (uint16_t row = 0; row < height; ++row) {
    uint8_t bits = uint8_t(glyph[row] & pattern);
    pattern = uint16_t(pattern << 1 | pattern >> 15);
    for (uint16_t i = 0; i < CELL_WIDTH; ++i) {
      uint8_t value = (bits & (0x80 >> i)) ? foreground : background;
      applyPixel<op>(run, at.segment, position.offset, value);
      position.next(run);
    }
    position.nextRow(run, CELL_WIDTH);
  }
}

}  // namespace

void drawChar256(int16_t x, int16_t y, int16_t code) {
  const uint16_t height = uint16_t(graphicsState.charHeight);
  const uint8_t* glyph = graphicsState.font + uint8_t(code) * height;
  const uint8_t foreground = uint8_t(graphicsState.color);
  const uint8_t background = uint8_t(graphicsState.textBackground);
  PixelAddress at = pixelAddress(uint16_t(x), uint16_t(y));
  driverState.selectBank(at.bank);
  VideoRun run;
  if (graphicsState.writeMode == Xor) {
    drawCell<PixelOp::Xor>(run, at, glyph, height, foreground, background);
  } else {
    drawCell<PixelOp::Store>(run, at, glyph, height, foreground, background);
  }
}
