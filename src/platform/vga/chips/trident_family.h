// The registers the Trident 8800 and 8900 share.
//
//   SEQ 0Bh  version (read-only): a read selects the new-mode meaning of 0Dh and 0Eh, a write
//            the old-mode meaning
//   SEQ 0Dh  mode control 2 (old and new mode each have their own)
//   SEQ 0Eh  new mode: mode control 1, bits 0-3 the 64 KiB bank, bit 1 inverted as written;
//            old mode: mode control 1 without a bank
//   CRTC 1Eh bit 5: start address bit 16; bit 2: interlace
#pragma once

#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

class TridentChip final : public SuperVgaChip {
 public:
  TridentChip(uint8_t version, std::span<const ModeParameters> modes, std::span<const RomText> rom,
              BiosQuirks quirks);

  // The version register switches the register set by being read or written, which no list
  // says; the other registers are the list's.
  std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) override;
  bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) override;
  Banks banks() const override;

 protected:
  unsigned highStartBits() const override;
  bool gateOpen(Gate gate) const override { return gate == (newMode_ ? Gate::SecondSet : Gate::FirstSet); }

 private:
  uint8_t version_;
  bool newMode_ = true;
};

}  // namespace pc
