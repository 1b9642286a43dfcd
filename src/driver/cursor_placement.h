// Where the 16x16 cursor cell lands on the screen in both colour families: its top-left corner
// from the mouse position and the hot spot, clipped to the screen, and the saved region made to
// cover the visible part.
#pragma once

#include <cstdint>

#include "driver/graphics_state.h"
#include "driver/screen_region.h"
#include "driver/cursor.h"

struct CursorPlacement {
  int16_t x0, y0;         // the cell's top-left corner, possibly off the screen
  int16_t left, top;      // the visible part, inclusive
  int16_t right, bottom;
  int16_t skippedRows;    // mask rows above the screen
};

inline CursorPlacement placeCursor(const CursorState* cursor) {
  const int16_t width = int16_t(graphicsState.screenWidth);
  const int16_t height = int16_t(graphicsState.screenHeight);
  CursorPlacement p;
  p.x0 = int16_t(cursor->x - cursor->hotX);
  p.y0 = int16_t(cursor->y - cursor->hotY);
  p.top = p.y0 < 0 ? int16_t(0) : p.y0;
  p.skippedRows = int16_t(p.top - p.y0);
  p.bottom = int16_t(p.y0 + 15 < height - 1 ? p.y0 + 15 : height - 1);
  p.left = p.x0 < 0 ? int16_t(0) : p.x0;
  p.right = int16_t(p.x0 + 15 < width - 1 ? p.x0 + 15 : width - 1);
  return p;
}

// The region that saves the background under the visible part, in the fixed block `image`.
inline void coverCursor(SavedRegion& region, uint8_t* image, const CursorPlacement& p) {
  region.image = image;
  region.rect.SetLeft(p.left);
  region.rect.SetTop(p.top);
  region.rect.SetRight(p.right);
  region.rect.SetBottom(p.bottom);
}
