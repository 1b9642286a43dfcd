// The devices a program reads its input and the time from: keyboard BIOS, tick clock, the DOS
// services that read it, the mouse driver, and the time-slice release with which it says that
// it waits for input, attached to a machine.
#pragma once

#include "platform/clock/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/time_slice.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_driver.h"
#include "platform/machine.h"
#include "platform/settings.h"

namespace pc {

struct InputDevices {
  explicit InputDevices(Machine& machine, const InputSettings& settings = {})
      : keyboard(machine),
        clock(machine),
        dos(machine, clock),
        mouseDriver(machine, settings.mousePresent, settings.irqStress),
        timeSlice(machine) {}

  Keyboard keyboard;
  Clock clock;
  Dos dos;
  MouseDriver mouseDriver;
  TimeSlice timeSlice;
};

}  // namespace pc
