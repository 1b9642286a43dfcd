/*
 * Loads each listed register's slot at power-on and reloads the resetting ones at a mode set.
 */
#include "platform/vga/chips/extension_registers.h"

#include <stdexcept>

namespace pc {

ExtensionRegisterFile::ExtensionRegisterFile(std::span<const ExtensionRegister> list) : list_(list) {
  if (list.size() > CAPACITY) throw std::logic_error("a chip lists more extension registers than fit");
  for (std::size_t i = 0; i < list.size(); ++i) values_[i] = list[i].atPowerOn;
}

void ExtensionRegisterFile::modeSet() {
  for (std::size_t i = 0; i < list_.size(); ++i) {
    // The marker is negative, so every byte value, 0 included, remains usable as a reset value.
    if (list_[i].atModeSet != KEPT_AT_MODE_SET) values_[i] = uint8_t(list_[i].atModeSet);
  }
}

}  // namespace pc
