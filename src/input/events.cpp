#include "input/events.h"

#include "input/event_ring.h"
#include "input/mouse.h"
#include "platform/machine.h"

InputEvent CurrentEvent;

namespace {

// The ticks of the last event WaitEvent returned; 0 at start, so the first event's elapsed is
// the tick count itself.
uint32_t lastEventTime;

// About a third of a second for the second press of a double click.
constexpr uint32_t doubleClickTicks = 6;

constexpr uint16_t BIOS_DATA_SEGMENT = 0x40;
constexpr uint16_t SHIFT_FLAGS_OFFSET = 0x17;
constexpr uint16_t MIDNIGHT_FLAG_OFFSET = 0x70;

// Keyboard BIOS: function 01h clears the zero flag when a key is waiting (its word may be 0,
// as Ctrl-Break leaves it, so the word itself cannot tell).
bool KeyWaiting() {
  Registers r{};
  r.ah = 0x01;
  callInterrupt(0x16, r);
  return (r.flags & FLAG_ZERO) == 0;
}

uint16_t ReadKey() {
  Registers r{};
  r.ah = 0x00;
  callInterrupt(0x16, r);
  return r.ax;
}

}  // namespace

void ReleaseTimeSlice() {
  Registers r{};
  r.ax = 0x1680;
  callInterrupt(0x2F, r);
}

void StampEvent(InputEvent& ev) {
  if (MousePresent()) {
    // The handler moves the position too. With interrupts off it cannot run between our read
    // of the motion counters and our store, which would lose its motion or ours.
    disableInterrupts();
    ev.buttons = ReadMouseMotion();
    ev.x = CursorX();
    ev.y = CursorY();
    enableInterrupts();
  } else {
    ev.buttons = 0;
    ev.x = CursorX();
    ev.y = CursorY();
  }

  Registers clock{};
  clock.ah = 0x00;
  callInterrupt(0x1A, clock);
  ev.ticks = uint32_t{clock.cx} << 16 | clock.dx;
  ev.elapsed = ev.ticks - lastEventTime;
  ev.shift = peekWord(BIOS_DATA_SEGMENT, SHIFT_FLAGS_OFFSET);

  // Reading the count cleared the BIOS roll-over flag; DOS counts days by that flag, so set
  // it again and let DOS read the time and advance its date.
  if (clock.al != 0) {
    disableInterrupts();
    pokeByte(BIOS_DATA_SEGMENT, MIDNIGHT_FLAG_OFFSET, 1);
    enableInterrupts();
    Registers time{};
    time.ah = 0x2C;
    callInterrupt(0x21, time);
  }
}

void WaitEvent(InputEvent& ev, uint16_t mask) {
  if (mask == 0) return;
  ev.kind = 0;
  uint32_t timeout = 0;
  if (mask & EVENT_TIMEOUT) {
    timeout = ev.elapsed;
    StampEvent(ev);
    lastEventTime = ev.ticks;  // the time-out counts from now
  }

  // An event whose kind is not in the mask is taken and discarded by the next pass.
  while ((ev.kind & mask) == 0) {
    ev.change = 0;
    ev.key = 0;
    // Keys go through the ring, so keys and button changes come out in the order seen.
    // With nine events pending a key would find no slot: it waits in the BIOS buffer until
    // this pass has taken one. Interrupts stay off from the test for a free slot to its
    // reservation, or a handler call inside the key read could take the last slot and the
    // key, already out of the BIOS buffer, would be lost.
    if (KeyWaiting()) {
      disableInterrupts();
      if (!RingFull()) {
        ev.kind = EVENT_KEY;
        ev.key = ReadKey();
        PushEvent(ev);
      }
      enableInterrupts();
    }
    if (!TakeEvent(ev) && (mask & EVENT_NONE)) {
      ev.kind = EVENT_NONE;
    }
    // Position, buttons, time and shift state are those of the moment the event is taken.
    StampEvent(ev);
    if ((mask & EVENT_TIMEOUT) && ev.elapsed >= timeout) break;
    // A wait with neither a time-out nor a return when nothing is pending only waits for input.
    if ((ev.kind & mask) == 0 && (mask & (EVENT_NONE | EVENT_TIMEOUT)) == 0) ReleaseTimeSlice();
  }
  lastEventTime = ev.ticks;

  // A time-out that ran out reports itself, even when its last pass took an unwanted event.
  if ((ev.kind & mask) == 0) {
    ev.kind = EVENT_TIMEOUT;
    return;
  }

  if ((mask & EVENT_DOUBLE) && (ev.kind & EVENT_PRESS)) {
    InputEvent second{};
    second.elapsed = doubleClickTicks;
    WaitEvent(second, EVENT_PRESS | EVENT_TIMEOUT);
    // Only the same button makes a double click; ev keeps the first press's place and time.
    if ((second.kind & EVENT_PRESS) && second.change == ev.change) {
      lastEventTime = ev.ticks;
      ev.kind |= EVENT_DOUBLE;
    }
  }
}
