// A PC with the input devices for the program's input layer, and a host that acts as the
// headless one does: every keyboard status check lets a quarter tick pass and applies the
// host actions that have fallen due. The cursor's driver slots are small routines that make
// machine calls (so the mouse handler can arrive in the middle of them) and count how they
// alternate.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "driver/graphics_state.h"
#include "driver/cursor.h"
#include "input/events.h"
#include "input/mouse.h"
#include "platform/machine.h"
#include "platform/pc/input_devices.h"

namespace input_test {

struct CursorSlots {
  int draws = 0;
  int restores = 0;
  int outOfTurn = 0;  // a draw over a drawn cursor or a restore with none drawn
  bool drawn = false;
};
inline CursorSlots slots;

inline void SlotCursorDraw(CursorState*) {
  if (slots.drawn) ++slots.outOfTurn;
  slots.drawn = true;
  ++slots.draws;
  for (int i = 0; i < 3; ++i) inb(0x3DA);
}

inline void SlotCursorRestore() {
  if (!slots.drawn) ++slots.outOfTurn;
  slots.drawn = false;
  ++slots.restores;
  for (int i = 0; i < 3; ++i) inb(0x3DA);
}

// A safe point with no other effect.
inline void SafePoint() { inb(0x60); }

class InputTest : public ::testing::Test {
 protected:
  static constexpr double TICKS_PER_CHECK = 0.25;
  static constexpr int CHECK_LIMIT = 200000;

  pc::Machine machine;
  pc::ActiveMachine active{machine};
  std::unique_ptr<pc::InputDevices> devices;
  double now = 0;  // virtual ticks since the start
  int checks = 0;
  std::vector<std::pair<double, std::function<void()>>> schedule;

  // Starts the PC and the program's input layer on a 640x480 screen.
  void Start(pc::InputSettings settings) {
    devices = std::make_unique<pc::InputDevices>(machine, settings);
    devices->keyboard.setStatusHook([this] { StatusCheck(); });
    graphicsState.screenWidth = 640;
    graphicsState.screenHeight = 480;
    graphicsState.driver.cursorDraw = SlotCursorDraw;
    graphicsState.driver.cursorRestore = SlotCursorRestore;
    cursorState.hideCount = 1;
    cursorState.x = cursorState.y = 0;
    slots = {};
    InitInput();
    SetMouseLimits(0, 0, 639, 479);
    InputEvent drain{};
    WaitEvent(drain, EVENT_NONE);  // whatever an earlier run left in the ring
    // The drain takes a check per event left over; only now does the test's time start, so
    // every test meets the same phase of the BIOS tick whatever ran before it.
    devices->clock.setTicks(1000);
    now = 0;
    checks = 0;
  }

  // The machine settings a fixture runs with.
  virtual pc::InputSettings Settings() { return {}; }

  void SetUp() override { Start(Settings()); }
  void TearDown() override {
    if (devices) devices->keyboard.setStatusHook(nullptr);
  }

  // The host does this once `ticks` more ticks have passed.
  void At(double ticks, std::function<void()> action) {
    schedule.emplace_back(now + ticks, std::move(action));
  }
  void Move(double ticks, int x, int y) { At(ticks, [this, x, y] { mouse().moveTo(x, y); }); }
  void Button(double ticks, int button, bool down) {
    At(ticks, [this, button, down] { mouse().setButton(button, down); });
  }
  void Key(double ticks, uint16_t word) { At(ticks, [this, word] { keyboard().push(word); }); }

  void StatusCheck() {
    if (++checks > CHECK_LIMIT) throw std::runtime_error("the program never stopped waiting");
    now += TICKS_PER_CHECK;
    devices->clock.advance(TICKS_PER_CHECK);
    for (auto it = schedule.begin(); it != schedule.end();) {
      if (it->first <= now) {
        auto action = std::move(it->second);
        it = schedule.erase(it);
        action();
      } else {
        ++it;
      }
    }
  }

  void Drain() {
    while (mouse().pendingEvents() > 0) SafePoint();
  }

  pc::MouseDriver& mouse() { return devices->mouseDriver; }
  pc::Keyboard& keyboard() { return devices->keyboard; }
  pc::Clock& clock() { return devices->clock; }
};

}  // namespace input_test
