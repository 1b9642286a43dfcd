// The mouse driver (interrupt 33h): reset, button state, set position, limits, motion
// counters and the user handler. The host reports the pointer in screen pixels with moveTo()
// and the buttons with setButton(); the driver turns them into motion in mickeys (one per
// pixel across, two per pixel down) and hardware interrupts that call the user handler.
//
// Exactly under the pointer: vertical motion is always an even number of mickeys, so a
// program that halves it loses nothing however it splits its reads, and the driver's position
// follows the mickeys it reports. A program that starts at (0, 0), adds the counters and
// clamps to the screen (the limits it set) therefore stands on the host's point after reading.
//
// Interrupts: each pointer move or button transition becomes a pending event; the machine's
// CPU delivers one at each safe point with the interrupt flag set, in order, and never
// re-enters the handler. Pure motion is coalesced into the latest pending motion; a button
// transition takes the motion before it into its own call. The counters, the position and the
// buttons that functions 03h and 0Bh report follow the events delivered so far. Under stress
// every pixel of motion is an event of its own, so the handler runs at as many safe points as
// possible.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/machine.h"

namespace pc {

class MouseDriver final : public InterruptService {
 public:
  static constexpr int LEFT = 0;
  static constexpr int RIGHT = 1;

  // Condition bits, as the handler receives them.
  static constexpr uint16_t MOVED = 0x01;
  static constexpr uint16_t LEFT_PRESSED = 0x02;
  static constexpr uint16_t LEFT_RELEASED = 0x04;
  static constexpr uint16_t RIGHT_PRESSED = 0x08;
  static constexpr uint16_t RIGHT_RELEASED = 0x10;

  // The resident driver's entry, which vector 33h points at when a driver is installed.
  static constexpr uint16_t DRIVER_SEGMENT = 0x0060;
  static constexpr uint16_t DRIVER_OFFSET = 0x0000;

  // Without a driver vector 33h stays null and reset reports no mouse.
  MouseDriver(Machine& machine, bool present, bool stress = false);

  bool present() const { return present_; }

  // Host side. The pointer at (x, y) in screen pixels, held within the limits the program set.
  void moveTo(int x, int y);
  // A button (LEFT, RIGHT) went down or up; repeating the current state does nothing.
  void setButton(int button, bool down);
  // Called when the program sets the position (function 04h), with the position set, so a
  // window host can move its own pointer there.
  void setPositionHook(std::function<void(int x, int y)> hook) { positionHook_ = std::move(hook); }

  // Where the pointer is once every pending event is delivered: the host's view.
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  // What the driver reports: the position and buttons (bit 0 left, bit 1 right) as of the
  // events delivered so far.
  int x() const { return readings_.x; }
  int y() const { return readings_.y; }
  uint16_t buttons() const { return readings_.buttons; }
  // The buttons as the host reported them last, before any pending event is delivered.
  uint16_t hostButtons() const { return hostButtons_; }
  std::size_t pendingEvents() const { return pending_.size(); }
  // Every event the host reported has reached the program: none is pending, and the program
  // has asked for the motion delivered (function 03h or 0Bh) since it was delivered. A program
  // that has not asked the driver anything since its reset does not wait for it.
  bool settled() const {
    return pending_.empty() && !(readings_.motionUnread && readings_.programReads);
  }

  void serviceInterrupt(uint8_t number, Registers& registers) override;

 private:
  struct Event {
    uint16_t condition;
    int dx, dy;        // pixels moved since the event before
    uint16_t buttons;  // held after this event
  };

  // The mouse's interrupt, which the CPU delivers while its line is raised.
  class Interrupt final : public InterruptSource {
   public:
    explicit Interrupt(MouseDriver& mouse) : mouse_(mouse) {}
    void serviceInterrupt() override { mouse_.deliver(); }

   private:
    MouseDriver& mouse_;
  };

  // The line is raised exactly while events are pending.
  void syncLine() { line_.set(!pending_.empty()); }

  void deliver();
  void reset();
  void queueMotion(int dx, int dy);
  int clampX(int x) const { return x < xMin_ ? xMin_ : x > xMax_ ? xMax_ : x; }
  int clampY(int y) const { return y < yMin_ ? yMin_ : y > yMax_ ? yMax_ : y; }

  bool present_;
  bool stress_;
  Interrupt interrupt_;
  InterruptLine line_;
  std::deque<Event> pending_;
  std::function<void(int, int)> positionHook_;

  // Limits: none until the program sets them.
  int xMin_ = 0, xMax_ = 0x7FFF, yMin_ = 0, yMax_ = 0x7FFF;
  int hostX_ = 0, hostY_ = 0;        // the host's pointer as it last reported it
  int pointerX_ = 0, pointerY_ = 0;  // with every pending event applied
  uint16_t hostButtons_ = 0;         // as the host reports them now
  // Position, buttons and counters with the delivered events applied, which functions 03h
  // and 0Bh report (also on the machine's short way).
  MouseReadings readings_;

  InterruptHandler handler_ = nullptr;
  uint16_t handlerMask_ = 0;
};

}  // namespace pc
