// The services a program polls at every step, answered inline by the machine's interrupt call
// instead of through the register record's dispatch to the device: the keyboard BIOS's key
// check while the buffer is empty and no host watches the checks, the mouse driver's button
// state and motion counters, and the tick clock's read in virtual time. Every other function,
// and these whenever the condition fails, take the device's full path.
//
// A device offers its short way while it answers as below and withdraws it when it no longer
// does (a host hooks the key checks, the clock follows real time). The short way is taken only
// while the offering device is its vector's service: a service attached in its place (one that
// watches the calls and passes them on) sees every call until the device is attached again.
// The answers are the devices' own: their full paths answer these functions with the same code.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/bus/devices.h"
#include "platform/bus/registers.h"
#include "platform/memory/memory.h"

namespace pc {

// The keyboard buffer's head and tail, offsets from segment 0040h, as the BIOS keeps them.
constexpr uint32_t BDA_KEY_HEAD = 0x41A;
constexpr uint32_t BDA_KEY_TAIL = 0x41C;

inline bool KeyBufferEmpty(const Memory& memory) {
  return memory.readWord(BDA_KEY_HEAD) == memory.readWord(BDA_KEY_TAIL);
}

// Functions 01h and 11h with the buffer empty: word 0 and the zero flag set.
inline void AnswerNoKeyWaiting(Registers& r) {
  r.ax = 0;
  r.flags = uint16_t(r.flags | FLAG_ZERO);
}

// The count and whether midnight passed since the last read, clearing the flag, from the data
// area; the clock brings the count up to date first when it follows real time.
inline uint32_t TakeTickCount(Memory& memory, bool& midnightPassed) {
  midnightPassed = memory.readByte(BDA_MIDNIGHT_FLAG) != 0;
  memory.storeByte(BDA_MIDNIGHT_FLAG, 0);
  return memory.readDword(BDA_TICK_COUNT);
}

// Function 00h of the clock: cx:dx the count, al non-zero when midnight passed.
inline void AnswerTickRead(Memory& memory, Registers& r) {
  bool midnight = false;
  const uint32_t count = TakeTickCount(memory, midnight);
  r.cx = uint16_t(count >> 16);
  r.dx = uint16_t(count);
  r.al = midnight ? 1 : 0;
}

// What the mouse driver reports, as of the events delivered so far.
struct MouseReadings {
  int x = 0, y = 0;
  uint16_t buttons = 0;                // bit 0 left, bit 1 right
  int32_t mickeysX = 0, mickeysY = 0;  // delivered and not yet read with 0Bh
  bool motionUnread = false;           // motion delivered since the program last asked
  bool programReads = false;           // the program asked (03h, 0Bh) since the reset

  // Function 03h: buttons in bx, position in cx, dx.
  void answerButtonState(Registers& r) {
    motionUnread = false;
    programReads = true;
    r.bx = buttons;
    r.cx = uint16_t(x);
    r.dx = uint16_t(y);
  }
  // Function 0Bh: the motion since the last read in mickeys. The counters are 16-bit
  // registers; a program that never reads them sees them saturate rather than wrap into motion
  // the other way.
  void answerMotion(Registers& r) {
    motionUnread = false;
    programReads = true;
    r.cx = CounterWord(mickeysX);
    r.dx = CounterWord(mickeysY);
    mickeysX = mickeysY = 0;
  }
  static uint16_t CounterWord(int32_t mickeys) {
    return uint16_t(int16_t(std::clamp<int32_t>(mickeys, -32768, 32767)));
  }
};

class PolledServices {
 public:
  static constexpr uint8_t KEYBOARD_BIOS = 0x16;
  static constexpr uint8_t CLOCK = 0x1A;
  static constexpr uint8_t MOUSE_DRIVER = 0x33;

  // Offered by the device itself, withdrawn with null.
  void offerKeyCheck(const InterruptService* keyboard) { offer(KEYBOARD_SLOT, keyboard); }
  void offerTickRead(const InterruptService* clock) { offer(CLOCK_SLOT, clock); }
  void offerMouseReadings(const InterruptService* mouse, MouseReadings* readings) {
    mouse_ = readings;
    offer(MOUSE_SLOT, mouse);
  }
  // The machine tells which service a vector has now.
  void attached(uint8_t number, const InterruptService* service) {
    for (Slot& slot : slots_)
      if (slot.number == number) slot.attached = service;
    updateLive();
  }

  // Answers the call of interrupt `number` with `function` in ax and returns true when it is
  // one of the polls above and its condition holds; returns false, leaving the record alone,
  // otherwise.
  [[gnu::always_inline]] bool answer(uint8_t number, uint16_t function, Registers& r,
                                     Memory& memory) {
    const uint8_t ah = uint8_t(function >> 8);
    switch (number) {
      case KEYBOARD_BIOS:
        if (!(live_ & 1u << KEYBOARD_SLOT) || (ah != 0x01 && ah != 0x11) ||
            !KeyBufferEmpty(memory))
          return false;
        AnswerNoKeyWaiting(r);
        return true;
      case CLOCK:
        if (!(live_ & 1u << CLOCK_SLOT) || ah != 0x00) return false;
        AnswerTickRead(memory, r);
        return true;
      case MOUSE_DRIVER:
        if (!(live_ & 1u << MOUSE_SLOT)) return false;
        if (function == 0x0003) {
          mouse_->answerButtonState(r);
          return true;
        }
        if (function == 0x000B) {
          mouse_->answerMotion(r);
          return true;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  enum Slots : unsigned { KEYBOARD_SLOT, CLOCK_SLOT, MOUSE_SLOT, SLOTS };
  struct Slot {
    uint8_t number;
    const InterruptService* owner = nullptr;
    const InterruptService* attached = nullptr;
  };

  void offer(Slots slot, const InterruptService* device) {
    slots_[slot].owner = device;
    updateLive();
  }
  void updateLive() {
    live_ = 0;
    for (unsigned slot = 0; slot < SLOTS; ++slot)
      if (slots_[slot].owner && slots_[slot].owner == slots_[slot].attached) live_ |= 1u << slot;
  }

  uint32_t live_ = 0;  // one bit per slot whose short way is taken
  MouseReadings* mouse_ = nullptr;
  Slot slots_[SLOTS] = {{KEYBOARD_BIOS}, {CLOCK}, {MOUSE_DRIVER}};
};

}  // namespace pc
