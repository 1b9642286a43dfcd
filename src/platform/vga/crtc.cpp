#include "platform/vga/crtc.h"

namespace pc {

Crtc::Crtc()
    : IndexedRegisters({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x3F, 0x7F,
                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF,
                        0xFF}) {}

bool Crtc::writeData(uint8_t value) {
  uint8_t i = index();
  if ((*this)[VERTICAL_RETRACE_END] & 0x80) {
    if (i < OVERFLOW) return true;
    if (i == OVERFLOW) return set(i, uint8_t(((*this)[OVERFLOW] & ~0x10) | (value & 0x10)));
  }
  return IndexedRegisters::writeData(value);
}

}  // namespace pc
