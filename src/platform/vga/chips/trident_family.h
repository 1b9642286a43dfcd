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
              BiosQuirks quirks)
      : SuperVgaChip(modes, rom, quirks), version_(version) {}

  std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) override;
  bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) override;
  std::optional<uint8_t> readPort(uint16_t) override { return std::nullopt; }
  bool writePort(uint16_t, uint8_t) override { return false; }
  Banks banks() const override {
    const uint32_t bank = uint32_t(newControl1_ & 0x0F) << 16;
    return {bank, bank};
  }

 protected:
  void modeSet(const ModeParameters&) override;
  unsigned highStartBits() const override { return (crtc1E_ >> 5) & 1; }

 private:
  uint8_t version_;
  bool newMode_ = true;
  uint8_t oldControl2_ = 0;
  uint8_t newControl2_ = 0;
  uint8_t oldControl1_ = 0;
  uint8_t newControl1_ = 0;  // the bank, as the chip decodes it
  uint8_t crtc1E_ = 0;
};

}  // namespace pc
