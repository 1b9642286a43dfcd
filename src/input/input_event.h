// One event of the merged keyboard and mouse stream, and the event-kind bits.
#pragma once

#include <cstdint>

// Event kinds. The same bits form the mask of WaitEvent: which kinds the caller accepts, plus
// EVENT_TIMEOUT (honour the time-out in elapsed), EVENT_NONE (do not block) and EVENT_DOUBLE
// (detect double clicks).
constexpr uint16_t EVENT_KEY = 0x01;
constexpr uint16_t EVENT_PRESS = 0x02;
constexpr uint16_t EVENT_TIMEOUT = 0x04;
constexpr uint16_t EVENT_NONE = 0x08;
constexpr uint16_t EVENT_DOUBLE = 0x10;
constexpr uint16_t EVENT_RELEASE = 0x20;

// The mouse driver's condition bits, as they arrive in the handler and travel in `change`.
constexpr uint16_t MOUSE_MOVED = 0x01;
constexpr uint16_t MOUSE_LEFT_PRESSED = 0x02;
constexpr uint16_t MOUSE_LEFT_RELEASED = 0x04;
constexpr uint16_t MOUSE_RIGHT_PRESSED = 0x08;
constexpr uint16_t MOUSE_RIGHT_RELEASED = 0x10;
constexpr uint16_t MOUSE_BUTTON_CHANGES = 0x1E;
constexpr uint16_t MOUSE_PRESSES = MOUSE_LEFT_PRESSED | MOUSE_RIGHT_PRESSED;

// 22 bytes, fields in this order and without padding: the event ring copies it whole.
#pragma pack(push, 2)
class InputEvent {
 public:
  // Trivial, so the global instances are zero at load and stack copies cost nothing.
  InputEvent() = default;

  int16_t MouseX() const { return x; }
  int16_t MouseY() const { return y; }
  uint16_t IsPress() const { return kind & EVENT_PRESS; }
  uint16_t IsDoubleClick() const { return kind & EVENT_DOUBLE; }
  uint16_t Ascii() const { return key & 0xFF; }
  uint16_t KeyCode() const { return key; }
  uint16_t IsKey() const { return kind & EVENT_KEY; }
  uint16_t IsRightPress() const { return change & MOUSE_RIGHT_PRESSED; }
  uint16_t IsNone() const { return kind & EVENT_NONE; }
  uint16_t IsButtonPress() const { return change & MOUSE_PRESSES; }

  uint16_t key;      // BIOS key word (scan code high, ASCII low); 0 for mouse events
  uint32_t elapsed;  // ticks since the previous WaitEvent returned; on entry, the time-out
  uint16_t change;   // condition bits of a button change
  uint16_t buttons;  // buttons held when taken: bit 0 left, bit 1 right
  int16_t x;
  int16_t y;
  uint16_t shift;    // BIOS shift-state word (0040:0017) when taken
  uint32_t ticks;    // BIOS tick count when taken
  uint16_t kind;     // EVENT_* bits
};
#pragma pack(pop)

static_assert(sizeof(InputEvent) == 22);
