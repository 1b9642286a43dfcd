// The register record of software interrupts and user routines called at interrupt level.
#pragma once

#include <cstdint>

// A register record for software interrupts, with the byte halves of ax..dx as a real-mode
// program addresses them (r.ah = 0x10; r.al = 0x07).
struct Registers {
#define QUORVANE_WORD_REGISTER(x, l, h) \
  union {                               \
    uint16_t x;                         \
    struct {                            \
      uint8_t l, h;                     \
    };                                  \
  }
  QUORVANE_WORD_REGISTER(ax, al, ah);
  QUORVANE_WORD_REGISTER(bx, bl, bh);
  QUORVANE_WORD_REGISTER(cx, cl, ch);
  QUORVANE_WORD_REGISTER(dx, dl, dh);
#undef QUORVANE_WORD_REGISTER
  uint16_t si;
  uint16_t di;
  uint16_t es;
  // FLAGS as the service returns them: some BIOS calls answer in the zero or carry flag alone
  // (int 16h function 01h: zero flag clear when a key is waiting, whatever its word).
  uint16_t flags;
  // Stands for a far-pointer argument: the ES:DI or ES:DX buffer of a BIOS call.
  void* buffer;
  // Stands for the far pointer to a user routine (the mouse handler of interrupt 33h, 0Ch).
  void (*handler)(const Registers&);
};

constexpr uint16_t FLAG_CARRY = 0x0001;
constexpr uint16_t FLAG_ZERO = 0x0040;

// A routine called at interrupt level with the registers the caller hands it.
using InterruptHandler = void (*)(const Registers&);
