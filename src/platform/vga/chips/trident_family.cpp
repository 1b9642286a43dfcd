#include "platform/vga/chips/trident_family.h"

namespace pc {

namespace {

// Slots of the register list.
constexpr std::size_t NEW_CONTROL_1 = 3, CRTC_1E = 4;

// The bank bits of new-mode control 1 are kept as written: bit 1 is inverted when the bank is
// decoded, so a mode set that leaves bank 0 leaves the written value 02h.
constexpr uint8_t BANK_BIT_INVERTED = 0x02;

constexpr RegisterBlock SEQ = RegisterBlock::Sequencer;
constexpr std::array<ExtensionRegister, 5> TRIDENT_REGISTERS = {{
    {.block = SEQ, .index = 0x0D, .gate = Gate::FirstSet},
    {.block = SEQ, .index = 0x0D, .gate = Gate::SecondSet},
    {.block = SEQ, .index = 0x0E, .gate = Gate::FirstSet},
    {.block = SEQ, .index = 0x0E, .gate = Gate::SecondSet, .atPowerOn = BANK_BIT_INVERTED,
     .atModeSet = BANK_BIT_INVERTED},
    {.block = RegisterBlock::Crtc, .index = 0x1E, .atModeSet = 0},
}};

}  // namespace

TridentChip::TridentChip(uint8_t version, std::span<const ModeParameters> modes,
                         std::span<const RomText> rom, BiosQuirks quirks)
    : SuperVgaChip(modes, rom, quirks, TRIDENT_REGISTERS), version_(version) {}

std::optional<uint8_t> TridentChip::readExtension(RegisterBlock block, uint8_t index) {
  if (block == SEQ && index == 0x0B) {
    newMode_ = true;
    return version_;
  }
  return SuperVgaChip::readExtension(block, index);
}

bool TridentChip::writeExtension(RegisterBlock block, uint8_t index, uint8_t value) {
  if (block == SEQ && index == 0x0B) {
    newMode_ = false;
    return true;
  }
  return SuperVgaChip::writeExtension(block, index, value);
}

Banks TridentChip::banks() const {
  const uint32_t bank = uint32_t((listed(NEW_CONTROL_1) ^ BANK_BIT_INVERTED) & 0x0F) << 16;
  return {bank, bank};
}

unsigned TridentChip::highStartBits() const { return (listed(CRTC_1E) >> 5) & 1; }

}  // namespace pc
