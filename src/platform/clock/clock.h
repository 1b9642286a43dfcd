// The BIOS tick clock: the timer's 1193182/65536 Hz interrupt counts ticks since midnight at
// 0040:006C; at 0x1800B0 ticks (24 hours) the count restarts and the midnight flag at
// 0040:0070 is set. Interrupt 1Ah function 00h reads the count and clears the flag.
//
// Time comes from the host: advance() for virtual time (the headless host's deterministic
// clock), or useRealTime() to follow the host's wall clock from the local time of day.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace pc {

class Clock final : public InterruptService {
 public:
  static constexpr double TICKS_PER_SECOND = 1193182.0 / 65536.0;
  static constexpr uint32_t TICKS_PER_DAY = 0x1800B0;

  explicit Clock(Machine& machine);

  // Lets ticks (fractions included) pass; each completed day sets the midnight flag.
  void advance(double ticks);
  // From now on the count follows the host's clock, starting at the local time of day.
  void useRealTime();
  // In real time: brings the count up to the host's clock. Reads do this themselves.
  void update();

  uint32_t ticks() const;
  bool midnightFlag() const;
  // Sets the count (below TICKS_PER_DAY) and clears the flag, as function 01h does.
  void setTicks(uint32_t ticks);

  // The count and whether midnight passed since the last read, clearing the flag: the read of
  // function 00h, which DOS makes too.
  uint32_t read(bool& midnightPassed);

  void serviceInterrupt(uint8_t number, Registers& registers) override;

 private:
  Memory& memory_;
  PolledServices& polled_;
  double fraction_ = 0;
  bool realTime_ = false;
  double realStart_ = 0;  // seconds on the host's monotonic clock
  double realApplied_ = 0;  // ticks of real time already added since realStart_
};

}  // namespace pc
