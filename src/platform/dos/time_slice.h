// The multiplex interrupt 2Fh, function 1680h: release the current time slice. Multitaskers
// (Windows, OS/2, DPMI hosts) answer it, and a program calls it from a loop that waits for
// input with nothing to do. The hosts take the call as the program's word that nothing changes
// until input comes: a program that computes without drawing looks quiet, but never makes it.
// The PC answers AL = 0 (supported) and notes the call until a host clears the note. Other
// functions of 2Fh leave the registers as they are: nothing installed answers them.
#pragma once

#include "platform/machine.h"

namespace pc {

class TimeSlice final : public InterruptService {
 public:
  static constexpr uint16_t RELEASE = 0x1680;

  explicit TimeSlice(Machine& machine) { machine.attachInterrupt(0x2F, *this); }

  // A release since the last clearReleased().
  bool released() const { return released_; }
  void clearReleased() { released_ = false; }

  void serviceInterrupt(uint8_t, Registers& registers) override {
    if (registers.ax != RELEASE) return;
    registers.al = 0;
    released_ = true;
  }

 private:
  bool released_ = false;
};

}  // namespace pc
