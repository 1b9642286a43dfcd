/*
 * Fills colour records and forwards palette loads to the routines in the current driver table,
 * which do the hardware work.
 */
#include "driver/palette.h"

#include "driver/graphics_state.h"

void PaletteColor::SetRgb(int16_t r, int16_t g, int16_t b) {
  red = uint8_t(r);
  green = uint8_t(g);
  blue = uint8_t(b);
}

void LoadPalette(PaletteBlock* block) { graphicsState.driver.setPaletteRange(block); }

void SetPaletteEntry(PaletteColor color, int16_t index) {
  graphicsState.driver.setPaletteEntry(color, index);
}
