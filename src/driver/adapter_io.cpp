#include "driver/adapter_io.h"

namespace {
// A frame of the slowest mode is well under this many status reads.
constexpr uint32_t STATUS_POLL_LIMIT = 1u << 20;
}  // namespace

void waitStatus(uint16_t statusPort, uint8_t bit, uint8_t sense, bool want) {
  for (uint32_t polls = 0; polls < STATUS_POLL_LIMIT; ++polls) {
    bool set = ((inb(statusPort) ^ sense) & bit) != 0;
    if (set == want) return;
  }
}
