// Machine settings of the input devices, from the environment:
//   QUORVANE_MOUSE       present (default) or none: a PC without a mouse driver
//   QUORVANE_IRQ_STRESS  0 (default) or 1: the mouse interrupts at every safe point it can
#pragma once

#include <string>

namespace pc {

struct InputSettings {
  bool mousePresent = true;
  bool irqStress = false;
};

// Either value may be null (unset). On a bad value fills error with one line naming the valid
// values and returns false.
bool ParseInputSettings(const char* mouse, const char* irqStress, InputSettings& settings,
                        std::string& error);

// Reads the environment; a bad value prints its line to standard error and exits with code 2.
InputSettings ReadInputSettings();

}  // namespace pc
