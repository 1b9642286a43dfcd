// The DOS services the program asks of interrupt 21h: get time (2Ch), get date (2Ah) and get
// interrupt vector (35h). DOS keeps the date itself and advances it when a read of the tick
// clock reports that midnight passed, so a program that consumed the flag hands it back and
// calls get time, as the BIOS data area convention asks.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "platform/clock/clock.h"

namespace pc {

struct DosDate {
  int year, month, day;
};

class Dos final : public InterruptService {
 public:
  Dos(Machine& machine, Clock& clock);

  // The date DOS keeps, advanced by one for each midnight it has seen.
  DosDate date() const;
  void setDate(DosDate date);

  void serviceInterrupt(uint8_t number, Registers& registers) override;

 private:
  // The tick count, counting a day when the read reports that midnight passed.
  uint32_t readClock();

  Memory& memory_;
  Clock& clock_;
  int32_t dayNumber_;  // days since 1 January 1980, the first date DOS knows
};

}  // namespace pc
