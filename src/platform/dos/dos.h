// The DOS services the program asks of interrupt 21h: get time (2Ch), get date (2Ah) and get
// interrupt vector (35h). DOS keeps the date itself and advances it when a read of the tick
// clock reports that midnight passed, so a program that consumed the flag hands it back and
// calls get time, as the BIOS data area convention asks.
//
// The program's files go through the C runtime, which answers a failure with a result alone;
// DOS hears of every failed open, create, write or rename with the name and the system's
// reason, and hands it to the host, which tells the user.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/machine.h"
#include "platform/clock/clock.h"
#include "support/file_failures.h"

namespace pc {

struct DosDate {
  int year, month, day;
};

class Dos final : public InterruptService, public FileFailureListener {
 public:
  Dos(Machine& machine, Clock& clock);

  // The date DOS keeps, advanced by one for each midnight it has seen.
  DosDate date() const;
  void setDate(DosDate date);

  void serviceInterrupt(uint8_t number, Registers& registers) override;

  // The host's part in a failed file operation; without one DOS keeps it to itself.
  void setFileFailureHook(std::function<void(const FileFailure&)> hook) {
    fileFailureHook_ = std::move(hook);
  }
  void fileFailed(const FileFailure& failure) override {
    if (fileFailureHook_) fileFailureHook_(failure);
  }

 private:
  // The tick count, counting a day when the read reports that midnight passed.
  uint32_t readClock();

  Memory& memory_;
  Clock& clock_;
  int32_t dayNumber_;  // days since 1 January 1980, the first date DOS knows
  std::function<void(const FileFailure&)> fileFailureHook_;
};

}  // namespace pc
