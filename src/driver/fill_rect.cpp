#include "driver/fill_rect.h"

#include "driver/graphics_state.h"
#include "driver/screen_region.h"
#include "driver/cursor.h"

void fillRectBackground(const ScreenRect* rect) {
  HideCursor();
  int16_t savedColor = graphicsState.color;
  graphicsState.color = graphicsState.textBackground;
  // Rows compare unsigned; the counter is wider so a bottom row of FFFFh still ends the loop.
  uint32_t bottom = uint16_t(rect->bottomRight.y);
  for (uint32_t y = uint16_t(rect->topLeft.y); y <= bottom; ++y) {
    graphicsState.driver.hLine(rect->topLeft.x, int16_t(y), rect->bottomRight.x);
  }
  graphicsState.color = savedColor;
  ShowCursor();
}
