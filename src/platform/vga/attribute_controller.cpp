/*
 * Keeps the masked attribute registers behind the alternating port and builds an 8-bit colour for
 * a pixel from those same registers.
 */
#include "platform/vga/attribute_controller.h"

namespace pc {

bool AttributeController::writePort(uint8_t value) {
  if (!expectData_) {
    index_ = value & 0x3F;
    expectData_ = true;
    return true;
  }
  expectData_ = false;
  unsigned index = index_ & 0x1F;
  // The flip-flop has already turned, so after a refused data byte the port expects an index
  // again.
  if (index >= count_) return false;
  // The palette registers are locked while the display reads them.
  if (index < 0x10 && paletteVisible()) return true;
  set(index, value);
  return true;
}

std::optional<uint8_t> AttributeController::readData() const {
  unsigned index = index_ & 0x1F;
  if (index >= count_) return std::nullopt;
  return regs_[index];
}

void AttributeController::set(unsigned index, uint8_t value) {
  index &= 0x1F;
  if (index < count_) regs_[index] = value & masks_[index];
}

uint8_t AttributeController::colorFor(uint8_t pixel) const {
  uint8_t color = regs_[pixel & regs_[COLOR_PLANE_ENABLE] & 0x0F];
  uint8_t select = regs_[COLOR_SELECT];
  // Example: colour 05h with select 06h becomes 25h here and 65h on return.
  if (paletteBits54FromSelect()) color = uint8_t((color & 0x0F) | (select & 0x03) << 4);
  return uint8_t(color | (select & 0x0C) << 4);
}

}  // namespace pc
