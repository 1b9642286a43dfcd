// The keyboard BIOS calls (int 16h) a stand-in program makes, as the program's own event layer
// makes them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine.h"

namespace test_support {

// Function 01h: the waiting key word, left in the buffer; nullopt when none waits. The zero
// flag tells (a waiting word may be 0, as Ctrl-Break leaves it).
inline std::optional<uint16_t> PeekKey() {
  Registers r{};
  r.ah = 0x01;
  callInterrupt(0x16, r);
  if (r.flags & FLAG_ZERO) return std::nullopt;
  return r.ax;
}

inline bool KeyWaiting() { return PeekKey().has_value(); }

// Function 00h: waits for a key and takes its word from the buffer.
inline uint16_t ReadKey() {
  Registers r{};
  r.ah = 0x00;
  callInterrupt(0x16, r);
  return r.ax;
}

}  // namespace test_support
