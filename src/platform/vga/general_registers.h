// The general registers: miscellaneous output (written at 3C2h, read at 3CCh), feature control,
// input status 0 (3C2h read) and input status 1 (3DAh or 3BAh). The simulated display has no
// clock of its own; instead every read of input status 1 moves the beam on by one step of a
// fixed cycle, so a program waiting for the display or for the vertical retrace, for its start
// or for its end, always sees the bit change within one cycle.
#pragma once

#include <cstdint>

namespace pc {

class GeneralRegisters {
 public:
  // Reads of input status 1 per displayed frame, and how many of them fall in the vertical
  // retrace. Outside the retrace the display-enable bit alternates as the beam crosses the
  // horizontal blanking of each line.
  static constexpr unsigned FRAME_STEPS = 32;
  static constexpr unsigned RETRACE_STEPS = 4;

  uint8_t miscOutput() const { return misc_; }
  void setMiscOutput(uint8_t value) { misc_ = value; }
  // Bit 0 of the miscellaneous output: the CRT controller and status port sit at 3Dxh, else 3Bxh.
  bool colorPorts() const { return misc_ & 0x01; }

  uint8_t featureControl() const { return feature_; }
  void setFeatureControl(uint8_t value) { feature_ = value & 0x03; }

  // Bit 4: the monitor switch sense line, high for a colour display.
  uint8_t inputStatus0() const { return 0x10; }

  // Bit 3 vertical retrace, bit 0 display disabled (any blanking).
  uint8_t readInputStatus1() {
    unsigned step = step_;
    step_ = (step_ + 1) % FRAME_STEPS;
    if (step >= FRAME_STEPS - RETRACE_STEPS) return 0x09;
    return (step & 1) ? 0x01 : 0x00;
  }

 private:
  uint8_t misc_ = 0;
  uint8_t feature_ = 0;
  unsigned step_ = 0;
};

}  // namespace pc
