// The keyboard BIOS (interrupt 16h): the type-ahead buffer of BIOS key words in the BIOS data
// area and the shift-state word at 0040:0017. The host types into it with push().
#pragma once

#include <cstdint>
#include <functional>

#include "platform/machine.h"

namespace pc {

class Keyboard final : public InterruptService {
 public:
  // Sixteen words in the BIOS data area, one always free so that a full buffer differs from
  // an empty one: fifteen keys wait at most.
  static constexpr int CAPACITY = 15;

  // Bits of the shift-state word.
  static constexpr uint16_t RIGHT_SHIFT = 0x0001;
  static constexpr uint16_t LEFT_SHIFT = 0x0002;
  static constexpr uint16_t CTRL = 0x0004;
  static constexpr uint16_t ALT = 0x0008;
  static constexpr uint16_t SCROLL_LOCK = 0x0010;
  static constexpr uint16_t NUM_LOCK = 0x0020;
  static constexpr uint16_t CAPS_LOCK = 0x0040;
  static constexpr uint16_t INSERT = 0x0080;

  explicit Keyboard(Machine& machine);

  // Appends a key word (scan code high, ASCII low). A full buffer drops the new key, as the
  // BIOS does (with a beep); returns false then.
  bool push(uint16_t word);
  int pending() const;

  uint16_t shiftState() const;
  void setShiftState(uint16_t word);
  bool numLock() const { return (shiftState() & NUM_LOCK) != 0; }
  void setNumLock(bool on);

  // Called on every status check (functions 01h and 11h) before the buffer is looked at, and
  // repeatedly while a read (00h, 10h) waits for a key: the host advances time, feeds input or
  // sleeps there. A read with no hook and no key returns word 0 instead of waiting forever.
  // While there is no hook, a check of an empty buffer goes the machine's short way.
  void setStatusHook(std::function<void()> hook) {
    statusHook_ = std::move(hook);
    polled_.offerKeyCheck(statusHook_ ? nullptr : this);
  }

  void serviceInterrupt(uint8_t number, Registers& registers) override;

 private:
  bool empty() const;
  uint16_t take();
  void statusCheck() {
    if (statusHook_) statusHook_();
  }

  Memory& memory_;
  PolledServices& polled_;
  std::function<void()> statusHook_;
};

}  // namespace pc
