#include "platform/vga/graphics_controller.h"

namespace pc {

namespace {
constexpr uint8_t RotateRight(uint8_t value, unsigned count) {
  count &= 7;
  return count ? uint8_t(value >> count | value << (8 - count)) : value;
}
constexpr uint32_t Broadcast(uint8_t value) { return value * 0x01010101u; }
}  // namespace

uint32_t GraphicsController::combine(uint8_t value) const {
  const uint8_t rotate = (*this)[DATA_ROTATE];
  uint32_t data;
  uint32_t mask = Broadcast((*this)[BIT_MASK]);
  switch (writeMode()) {
    case 0: {
      uint32_t enabled = Expand((*this)[ENABLE_SET_RESET]);
      data = (Broadcast(RotateRight(value, rotate)) & ~enabled) |
             (Expand((*this)[SET_RESET]) & enabled);
      break;
    }
    case 1:
      return latches_;
    case 2:
      data = Expand(value);
      break;
    default:  // 3: the rotated CPU byte ANDed with the bit mask masks the set/reset colour
      data = Expand((*this)[SET_RESET]);
      mask &= Broadcast(RotateRight(value, rotate));
      break;
  }
  switch (rotate >> 3 & 3) {
    case 1: data &= latches_; break;
    case 2: data |= latches_; break;
    case 3: data ^= latches_; break;
    default: break;
  }
  return (data & mask) | (latches_ & ~mask);
}

}  // namespace pc
