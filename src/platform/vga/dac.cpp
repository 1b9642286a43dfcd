/*
 * Moves colours through the data port one component at a time, with a separate index and phase for
 * writing and reading.
 */
#include "platform/vga/dac.h"

namespace pc {

void Dac::writeData(uint8_t value) {
  pending_[writePhase_++] = value & 0x3F;
  if (writePhase_ < 3) return;
  // The entry changes only when blue arrives; index 255 then wraps to 0.
  colors_[writeIndex_++] = {pending_[0], pending_[1], pending_[2]};
  writePhase_ = 0;
}

uint8_t Dac::readData() {
  const DacColor& color = colors_[readIndex_];
  uint8_t value = readPhase_ == 0 ? color.red : readPhase_ == 1 ? color.green : color.blue;
  if (++readPhase_ == 3) {
    readPhase_ = 0;
    ++readIndex_;
  }
  return value;
}

}  // namespace pc
