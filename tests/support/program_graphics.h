// The program's graphics records put back as they are at load and after static construction,
// so that every test machine starts as a freshly started program: detection saves its user's
// mode and reads the CRT controller port again, the cursor is hidden with the arrow.
#pragma once

#include "driver/driver_state.h"
#include "driver/graphics_state.h"
#include "graphics/graphics_system.h"
#include "graphics/mode_setup.h"
#include "driver/cursor.h"

inline void ResetProgramGraphics() {
  graphicsState = GraphicsState{};
  GraphicsSystem();  // the initial values
  driverState = DRIVER_STATE_AT_LOAD;
  savedBiosMode = SAVED_BIOS_MODE_AT_LOAD;
  for (ModeEntry& entry : modeTable) entry = ModeEntry{};
  modeTable[0] = MODE_TABLE_END;
  tsengModes = TSENG_MODES_AT_LOAD;
  crtcList350B = CRTC_LIST_350B_AT_LOAD;
  cursorState = CURSOR_STATE_AT_LOAD;
}
