// The input side of the PC in one piece: keyboard BIOS, tick clock, the DOS services that
// read it, and the mouse driver, attached to a machine.
#pragma once

#include "platform/bus.h"
#include "platform/input/clock.h"
#include "platform/input/dos.h"
#include "platform/input/input_settings.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_driver.h"

namespace pc {

struct InputDevices {
  explicit InputDevices(Machine& machine, const InputSettings& settings = {})
      : keyboard(machine),
        clock(machine),
        dos(machine, clock),
        mouse(machine, settings.mousePresent, settings.irqStress) {}

  Keyboard keyboard;
  Clock clock;
  Dos dos;
  Mouse mouse;
};

}  // namespace pc
