#include "driver/cursor.h"

#include "driver/arrow_cursor.h"
#include "driver/graphics_state.h"
#include "platform/machine.h"

// Hidden until the pick loop first shows it, which is after SetMode has filled the driver
// table, so the mouse handler never reaches a null slot.
CursorState cursorState = CURSOR_STATE_AT_LOAD;

namespace {
// Set while this module draws or removes the cursor. The count changes with interrupts off;
// the drawing runs with them on, so a handler's pair arriving meanwhile only counts.
uint8_t cursorBusy = 0;
}  // namespace

void HideCursor() {
  disableInterrupts();
  int16_t oldCount = cursorState.hideCount;
  cursorState.hideCount = int16_t(oldCount + 1);
  if (oldCount == 0 && cursorBusy == 0) {
    cursorBusy = 1;
    enableInterrupts();
    graphicsState.driver.cursorRestore();
    cursorBusy = 0;
  }
  enableInterrupts();
}

void ShowCursor() {
  disableInterrupts();
  if (cursorState.hideCount != 0) {
    cursorState.hideCount = int16_t(cursorState.hideCount - 1);
    if (cursorState.hideCount == 0 && cursorBusy == 0) {
      cursorBusy = 1;
      enableInterrupts();
      graphicsState.driver.cursorDraw(&cursorState);
      cursorBusy = 0;
    }
  }
  enableInterrupts();
}

void SetCursorShape(int16_t hotX, int16_t hotY, const uint16_t* masks) {
  cursorState.hotX = hotX;
  cursorState.hotY = hotY;
  cursorState.masks = masks;
  HideCursor();
  ShowCursor();
}
