// The software mouse cursor: a counted bracket around every main-line drawing, safe against
// the mouse handler's own pair at interrupt level.
#pragma once

#include <cstdint>

#include "driver/arrow_cursor.h"

// The cursor record. The driver's cursorDraw reads it by position.
struct CursorState {
  const uint16_t* masks;  // 16 AND-mask rows, then 16 XOR-mask rows; bit 15 = leftmost pixel
  int16_t hideCount;      // 0 = shown; each HideCursor adds one, each ShowCursor removes one
  int16_t hotX;           // hot-spot column within the image
  int16_t x;              // mouse x
  int16_t hotY;           // hot-spot row within the image
  int16_t y;              // mouse y
};

// The record at load: hidden (count 1) with the arrow image, hot spot and position at 0.
constexpr CursorState CURSOR_STATE_AT_LOAD = {arrowCursor, 1, 0, 0, 0, 0};

extern CursorState cursorState;

void HideCursor();
void ShowCursor();
// Selects a new image and hot spot; redrawn at once when the cursor is shown.
void SetCursorShape(int16_t hotX, int16_t hotY, const uint16_t* masks);
