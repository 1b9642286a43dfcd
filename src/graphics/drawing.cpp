/*
 * Passes each request on to the driver through graphicsState, which carries the write mode and
 * usually the colour, so those stores must come before the call. Except in DrawText, the routine
 * is reached through graphicsState.driver, which SetMode fills, so a mode must be set first.
 */
#include "graphics/drawing.h"

#include "driver/text.h"
#include "driver/graphics_state.h"

void DrawHLine(int16_t x1, int16_t y, int16_t x2, int16_t color, int16_t mode) {
  graphicsState.writeMode = mode;
  graphicsState.color = color;
  graphicsState.driver.hLine(x1, y, x2);
}

void DrawVLine(int16_t x, int16_t y1, int16_t y2, int16_t color, int16_t mode) {
  graphicsState.writeMode = mode;
  graphicsState.color = color;
  graphicsState.driver.vLine(x, y1, y2);
}

void DrawPixel(int16_t x, int16_t y, int16_t color, int16_t mode) {
  graphicsState.writeMode = mode;
  graphicsState.driver.putPixel(x, y, color);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t color, int16_t mode) {
  graphicsState.writeMode = mode;
  graphicsState.color = color;
  graphicsState.driver.line(x1, y1, x2, y2);
}

// Calls drawText directly instead of through a slot of the driver table.
void DrawText(int16_t x, int16_t y, const char* text, int16_t color, int16_t mode) {
  graphicsState.writeMode = mode;
  graphicsState.color = color;
  drawText(x, y, text);
}

void ClearScreen(int16_t color) { graphicsState.driver.clearScreen(color); }
