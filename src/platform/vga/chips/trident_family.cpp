/*
 * Serves sequencer and CRTC register accesses from old-mode and new-mode copies, chosen by a flag
 * that accesses to sequencer 0Bh flip, so access order matters.
 */
#include "platform/vga/chips/trident_family.h"

namespace pc {

std::optional<uint8_t> TridentChip::readExtension(RegisterBlock block, uint8_t index) {
  if (block == RegisterBlock::Crtc && index == 0x1E) return crtc1E_;
  if (block != RegisterBlock::Sequencer) return std::nullopt;
  switch (index) {
    case 0x0B: newMode_ = true; return version_;
    case 0x0D: return newMode_ ? newControl2_ : oldControl2_;
    // The bank bits read back with bit 1 inverted, as they were written.
    case 0x0E: return newMode_ ? uint8_t(newControl1_ ^ 0x02) : oldControl1_;
    default: return std::nullopt;
  }
}

bool TridentChip::writeExtension(RegisterBlock block, uint8_t index, uint8_t value) {
  if (block == RegisterBlock::Crtc && index == 0x1E) return crtc1E_ = value, true;
  if (block != RegisterBlock::Sequencer) return false;
  switch (index) {
    case 0x0B: newMode_ = false; return true;
    case 0x0D: (newMode_ ? newControl2_ : oldControl2_) = value; return true;
    case 0x0E:
      // Stored already decoded, so banks() needs no inversion: writing 01h stores 03h, bank 3.
      if (newMode_) newControl1_ = uint8_t(value ^ 0x02);
      else oldControl1_ = value;
      return true;
    default: return false;
  }
}

void TridentChip::modeSet(const ModeParameters&) {
  // Zero is the decoded value: bank 0, which new mode reads back as 02h. The old/new selection
  // survives.
  newControl1_ = 0;
  crtc1E_ = 0;
}

}  // namespace pc
