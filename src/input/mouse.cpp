#include "input/mouse.h"

#include "driver/graphics_state.h"
#include "driver/cursor.h"
#include "input/event_ring.h"
#include "platform/machine.h"

namespace {

// Bit 0: a mouse driver was found. No other bit is used.
uint16_t mouseFlags;
constexpr uint16_t MOUSE_FOUND = 0x01;

// They bound MoveMouseTo only; ReadMouseMotion clamps to the screen.
int16_t xMin = 0;
int16_t xMax = 639;
int16_t yMin = 0;
int16_t yMax = 479;

// The handler fills only change, buttons and kind; the main line stamps the rest when it takes
// the event.
InputEvent handlerRecord;

constexpr uint8_t MOUSE_DRIVER = 0x33;
constexpr uint8_t DOS = 0x21;
constexpr uint8_t IRET = 0xCF;
// Movement and the four button changes.
constexpr uint16_t HANDLER_EVENTS = 0x1F;

// Inline, so that the function number is known where the machine answers a read.
[[gnu::always_inline]] inline void MouseCall(Registers& r) { callInterrupt(MOUSE_DRIVER, r); }

int16_t ClampToScreen(int32_t value, uint16_t size) {
  // Before any mode is set the screen size is 0; the position then stays at 0.
  if (value >= int32_t{size}) value = int32_t{size} - 1;
  if (value < 0) value = 0;
  return int16_t(value);
}

}  // namespace

void InitInput() {
  mouseFlags = 0;
  Registers vector{};
  vector.ah = 0x35;
  vector.al = MOUSE_DRIVER;
  callInterrupt(DOS, vector);
  if ((vector.es == 0 && vector.bx == 0) || peekByte(vector.es, vector.bx) == IRET) return;

  Registers reset{};
  reset.ax = 0x0000;
  MouseCall(reset);
  if (reset.ax == 0) return;

  Registers install{};
  install.ax = 0x000C;
  install.cx = HANDLER_EVENTS;
  install.handler = MouseHandler;
  MouseCall(install);
  mouseFlags |= MOUSE_FOUND;
}

int16_t MousePresent() { return int16_t(mouseFlags & MOUSE_FOUND); }

void ShutdownMouse() {
  if (!MousePresent()) return;
  Registers remove{};
  remove.ax = 0x000C;
  remove.cx = 0;
  remove.handler = nullptr;
  MouseCall(remove);
}

uint16_t ReadMouseMotion() {
  Registers state{};
  state.ax = 0x0003;  // the driver's own position is ignored
  MouseCall(state);
  Registers motion{};
  motion.ax = 0x000B;
  MouseCall(motion);
  int16_t h = int16_t(motion.cx);
  int16_t v = int16_t(motion.dx);
  // One mickey a pixel across; two a pixel down, halved rounding towards minus infinity.
  cursorState.x = ClampToScreen(int32_t{cursorState.x} + h, graphicsState.screenWidth);
  cursorState.y = ClampToScreen(int32_t{cursorState.y} + (v >> 1), graphicsState.screenHeight);
  return state.bx;
}

void MouseHandler(const Registers& registers) {
  uint16_t changes = registers.ax & MOUSE_BUTTON_CHANGES;
  // Pure movement with the cursor hidden: nothing to redraw. The motion stays counted in the
  // driver for the next read.
  if (changes == 0 && cursorState.hideCount != 0) return;
  handlerRecord.buttons = ReadMouseMotion();
  HideCursor();
  ShowCursor();
  if (changes != 0) {
    handlerRecord.change = changes;
    handlerRecord.kind = (changes & MOUSE_PRESSES) ? EVENT_PRESS : EVENT_RELEASE;
    PushEvent(handlerRecord);
  }
}

int16_t CursorX() { return cursorState.x; }
int16_t CursorY() { return cursorState.y; }

void MoveMouseTo(int16_t x, int16_t y) {
  // The lower limits are always 0.
  if (x < xMin) x = 0;
  if (x > xMax) x = xMax;
  if (y < yMin) y = 0;
  if (y > yMax) y = yMax;
  // The handler must not add motion between our store and the driver's new position, or the
  // two would disagree from here on.
  disableInterrupts();
  cursorState.x = x;
  cursorState.y = y;
  if (MousePresent()) {
    Registers r{};
    r.ax = 0x0004;
    r.cx = uint16_t(x);
    r.dx = uint16_t(y);
    MouseCall(r);
  }
  enableInterrupts();
  HideCursor();
  ShowCursor();
}

void SetMouseLimits(int16_t newXMin, int16_t newYMin, int16_t newXMax, int16_t newYMax) {
  xMin = newXMin;
  xMax = newXMax;
  if (MousePresent()) {
    Registers r{};
    r.ax = 0x0007;
    r.cx = uint16_t(xMin);
    r.dx = uint16_t(xMax);
    MouseCall(r);
  }
  yMin = newYMin;
  yMax = newYMax;
  if (MousePresent()) {
    Registers r{};
    r.ax = 0x0008;
    r.cx = uint16_t(yMin);
    r.dx = uint16_t(yMax);
    MouseCall(r);
  }
}
