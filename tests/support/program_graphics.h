// The program's graphics records put back as they are at load and after static construction,
// so that every test machine starts as a freshly started program: detection saves its user's
// mode and reads the CRT controller port again, the cursor is hidden with the arrow.
#pragma once

#include "data/arrow_cursor.h"
#include "driver/driver_state.h"
#include "graphics/graphics_state.h"
#include "graphics/graphics_system.h"
#include "input/cursor.h"

inline void ResetProgramGraphics() {
  graphicsState = GraphicsState{};
  GraphicsSystem();  // the initial values
  driverState = DRIVER_STATE_AT_LOAD;
  savedBiosMode = -1;
  modeTable[0].colors = -1;
  cursorState = {arrowCursor, 1, 0, 0, 0, 0};
}
