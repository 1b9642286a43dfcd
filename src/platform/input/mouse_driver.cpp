#include "platform/input/mouse_driver.h"

#include <algorithm>
#include <cstdlib>

namespace pc {

namespace {

constexpr int MICKEYS_PER_PIXEL_X = 1;
constexpr int MICKEYS_PER_PIXEL_Y = 2;

}  // namespace

MouseDriver::MouseDriver(Machine& machine, bool present, bool stress)
    : present_(present), stress_(stress), interrupt_(*this) {
  machine.attachInterrupt(0x33, *this);
  Memory& memory = machine.memory();
  if (present_) {
    // Any byte but an IRET (0CFh) says that a driver is there; a real one starts with a jump.
    memory.storeByte(Linear(DRIVER_SEGMENT, DRIVER_OFFSET), 0xEB);
    memory.setVector(0x33, DRIVER_SEGMENT, DRIVER_OFFSET);
    line_.attach(machine.cpu(), interrupt_);
    machine.polledServices().offerMouseReadings(this, &readings_);
  } else {
    memory.setVector(0x33, 0, 0);
  }
}

void MouseDriver::queueMotion(int dx, int dy) {
  if (!stress_ && !pending_.empty() && pending_.back().condition == MOVED) {
    pending_.back().dx += dx;
    pending_.back().dy += dy;
    return;
  }
  pending_.push_back({MOVED, dx, dy, hostButtons_});
  syncLine();
}

void MouseDriver::moveTo(int x, int y) {
  hostX_ = x;
  hostY_ = y;
  x = clampX(x);
  y = clampY(y);
  int dx = x - pointerX_;
  int dy = y - pointerY_;
  if ((dx == 0 && dy == 0) || !present_) return;
  if (stress_) {
    // One pixel step at a time along the way, each its own interrupt.
    int steps = std::max(std::abs(dx), std::abs(dy));
    int lastX = pointerX_, lastY = pointerY_;
    for (int i = 1; i <= steps; ++i) {
      int stepX = pointerX_ + dx * i / steps;
      int stepY = pointerY_ + dy * i / steps;
      queueMotion(stepX - lastX, stepY - lastY);
      lastX = stepX;
      lastY = stepY;
    }
  } else {
    queueMotion(dx, dy);
  }
  pointerX_ = x;
  pointerY_ = y;
}

void MouseDriver::setButton(int button, bool down) {
  if (!present_ || (button != LEFT && button != RIGHT)) return;
  uint16_t bit = button == LEFT ? 1 : 2;
  uint16_t now = down ? uint16_t(hostButtons_ | bit) : uint16_t(hostButtons_ & ~bit);
  if (now == hostButtons_) return;
  hostButtons_ = now;
  uint16_t condition = button == LEFT ? (down ? LEFT_PRESSED : LEFT_RELEASED)
                                      : (down ? RIGHT_PRESSED : RIGHT_RELEASED);
  // The motion since the last call travels with the transition, in one call.
  if (!stress_ && !pending_.empty() && pending_.back().condition == MOVED) {
    pending_.back().condition |= condition;
    pending_.back().buttons = now;
    return;
  }
  pending_.push_back({condition, 0, 0, now});
  syncLine();
}

void MouseDriver::deliver() {
  if (pending_.empty()) return;
  Event event = pending_.front();
  pending_.pop_front();
  syncLine();
  readings_.x += event.dx;
  readings_.y += event.dy;
  readings_.mickeysX += event.dx * MICKEYS_PER_PIXEL_X;
  readings_.mickeysY += event.dy * MICKEYS_PER_PIXEL_Y;
  readings_.buttons = event.buttons;
  if (event.dx != 0 || event.dy != 0) readings_.motionUnread = true;
  uint16_t condition = uint16_t(event.condition & handlerMask_);
  if (handler_ == nullptr || condition == 0) return;
  Registers r{};
  r.ax = condition;
  r.bx = readings_.buttons;
  r.cx = uint16_t(readings_.x);
  r.dx = uint16_t(readings_.y);
  r.si = MouseReadings::CounterWord(readings_.mickeysX);
  r.di = MouseReadings::CounterWord(readings_.mickeysY);
  handler_(r);
}

void MouseDriver::reset() {
  // The handler goes, the counters and pending motion are dropped, and the position starts
  // where a program's own position starts: (0, 0). From there the pointer's place is motion
  // still to come, so the program's position reaches it at its first reads.
  handler_ = nullptr;
  handlerMask_ = 0;
  pending_.clear();
  syncLine();
  xMin_ = yMin_ = 0;
  xMax_ = yMax_ = 0x7FFF;
  readings_.x = readings_.y = pointerX_ = pointerY_ = 0;
  readings_.mickeysX = readings_.mickeysY = 0;
  readings_.motionUnread = readings_.programReads = false;
  readings_.buttons = hostButtons_;
  moveTo(hostX_, hostY_);
}

void MouseDriver::serviceInterrupt(uint8_t, Registers& r) {
  if (!present_) {
    if (r.ax == 0x0000) r.ax = 0;  // reset: no mouse
    return;
  }
  switch (r.ax) {
    case 0x0000:  // reset: ax FFFFh and the number of buttons in bx
      reset();
      r.ax = 0xFFFF;
      r.bx = 2;
      break;
    case 0x0003:  // button state in bx, position in cx, dx
      readings_.answerButtonState(r);
      break;
    case 0x0004: {  // set position: the program's own position starts over from here
      int x = clampX(int16_t(r.cx));
      int y = clampY(int16_t(r.dx));
      readings_.x = pointerX_ = x;
      readings_.y = pointerY_ = y;
      readings_.mickeysX = readings_.mickeysY = 0;
      std::erase_if(pending_, [](const Event& e) { return e.condition == MOVED; });
      syncLine();
      for (Event& e : pending_) e.dx = e.dy = 0;
      if (positionHook_) positionHook_(x, y);
      break;
    }
    case 0x0007:  // horizontal limits cx..dx
    case 0x0008: {  // vertical limits cx..dx
      int low = std::min(int16_t(r.cx), int16_t(r.dx));
      int high = std::max(int16_t(r.cx), int16_t(r.dx));
      if (r.ax == 0x0007) {
        xMin_ = low;
        xMax_ = high;
      } else {
        yMin_ = low;
        yMax_ = high;
      }
      // A program clamps its own position to its new screen at its next read; the driver
      // clamps its positions the same way and lets the pending motion end on the pointer.
      readings_.x = clampX(readings_.x);
      readings_.y = clampY(readings_.y);
      pointerX_ = clampX(pointerX_);
      pointerY_ = clampY(pointerY_);
      int endX = readings_.x, endY = readings_.y;
      for (const Event& e : pending_) {
        endX += e.dx;
        endY += e.dy;
      }
      if (pending_.empty()) {
        pointerX_ = readings_.x;
        pointerY_ = readings_.y;
      } else {
        pending_.back().dx += pointerX_ - endX;
        pending_.back().dy += pointerY_ - endY;
      }
      break;
    }
    case 0x000B:  // motion counters since the last read, in mickeys
      readings_.answerMotion(r);
      break;
    case 0x000C:  // user handler for the condition mask in cx
      handlerMask_ = r.cx;
      handler_ = r.handler;
      break;
    default:
      break;
  }
}

}  // namespace pc
