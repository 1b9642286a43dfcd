// The mouse handler's way of moving the cursor, delivered at interrupt level: once armed and
// raised, the next safe point with the interrupt flag set sets the new position and runs the
// hide/show pair, as the program's handler does.
#pragma once

#include <cstdint>

#include "driver/cursor.h"
#include "platform/machine.h"

namespace test_support {

class InterruptCursorMove : public pc::InterruptSource {
 public:
  explicit InterruptCursorMove(pc::Machine& machine) { line_.attach(machine.cpu(), *this); }

  // The position of the next move; raise() makes the move pending.
  void arm(int16_t x, int16_t y) {
    x_ = x;
    y_ = y;
    armed_ = true;
  }
  void raise() { line_.set(true); }
  bool armed() const { return armed_; }

  void serviceInterrupt() override {
    armed_ = false;
    line_.set(false);
    ++delivered;
    cursorState.x = x_;
    cursorState.y = y_;
    HideCursor();
    ShowCursor();
  }
  int delivered = 0;

 private:
  pc::InterruptLine line_;
  int16_t x_ = 0, y_ = 0;
  bool armed_ = false;
};

}  // namespace test_support
