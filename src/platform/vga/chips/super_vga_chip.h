// What the eleven super-VGA chips have in common: a list of packed BIOS modes, the mode now
// set, the width of a chip mode for the presenter, the ROM signature, the list of extension
// registers read and written by one mechanism, and two BIOS quirks that test boards switch on.
// Each chip (one file each beside this one) adds its register list, its bank decoding, its
// BIOS functions and whatever no list can say.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/vga/board.h"
#include "platform/vga/chip.h"
#include "platform/vga/chips/extension_registers.h"

namespace pc {

// BIOSes that differ from the common case, for test boards.
struct BiosQuirks {
  uint8_t refusedMode = 0;      // a mode number the BIOS does not take (0: none)
  bool reportsMode13h = false;  // get mode answers 13h after any 256-colour mode
};

// Bytes of the chip's video ROM at C000:offset.
struct RomText {
  uint16_t offset;
  std::string_view bytes;
};

// The segment register of the ET3000 and the Genoa chips: bits 0-2 the write bank, bits 3-5 the
// read bank, 64 KiB each.
constexpr Banks SegmentBanks(uint8_t segment) {
  return {uint32_t(segment >> 3 & 0x07) << 16, uint32_t(segment & 0x07) << 16};
}

// The page bit (bit 5) of the miscellaneous output register, which some chips take as a bank
// bit. It counts in the chip's own modes only: the standard modes set it too (it is their
// odd/even page select), and their pictures lie in the first 256 KiB.
class MiscPageBit {
 public:
  // A write the chip watches and leaves to the standard register.
  void watch(uint16_t port, uint8_t value) {
    if (port == 0x3C2) set_ = (value & BIT) != 0;
  }
  void modeSet(const ModeParameters& mode) { set_ = (mode.miscOutput & BIT) != 0; }
  bool bank(const ModeParameters* chipMode) const { return set_ && chipMode != nullptr; }

 private:
  static constexpr uint8_t BIT = 0x20;
  bool set_ = true;
};

class SuperVgaChip : public Chip {
 public:
  SuperVgaChip(std::span<const ModeParameters> modes, std::span<const RomText> rom, BiosQuirks quirks,
               std::span<const ExtensionRegister> registers = {})
      : modes_(modes), rom_(rom), quirks_(quirks), registers_(registers) {}

  // The listed registers; a chip with more of its own in the standard blocks wraps these.
  std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) override {
    return registers_.read(block, index, [this](Gate gate) { return gateOpen(gate); });
  }
  bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) override {
    return registers_.write(block, index, value, [this](Gate gate) { return gateOpen(gate); });
  }
  std::optional<uint8_t> readPort(uint16_t) override { return std::nullopt; }
  bool writePort(uint16_t, uint8_t) override { return false; }
  std::span<const ExtensionRegister> extensionRegisters() const { return registers_.list(); }

  std::span<const ModeParameters> modes() const override { return modes_; }
  bool acceptsMode(const ModeParameters& mode, unsigned videoKb) const override;
  void finishMode(const ModeParameters& mode) override;
  std::optional<DisplayGeometry> geometry(const Vga& vga) const override;
  void writeRomSignature(Memory& memory) const override;
  bool serviceBios(Registers& r) override;

 protected:
  // The chip's own int 10h functions; false = not the chip's.
  virtual bool chipBios(Registers&) { return false; }
  // The chip's registers after a mode set (mode is the row the BIOS loaded).
  virtual void modeSet(const ModeParameters&) {}
  // The start address bits above 15, from the chip's extension registers.
  virtual unsigned highStartBits() const { return 0; }
  // Whether a gate of the register list is open now; a chip with locks or register sets says.
  virtual bool gateOpen(Gate) const { return true; }

  // The value of entry `slot` of the register list.
  uint8_t listed(std::size_t slot) const { return registers_.value(slot); }

  // The packed mode of the chip's list that is set, or null.
  const ModeParameters* chipMode() const { return chipMode_; }
  uint8_t modeNumber() const { return modeNumber_; }
  // The board's video memory, as the BIOS gave it with the power-on mode set.
  unsigned videoKb() const { return videoKb_; }

 private:
  std::span<const ModeParameters> modes_;
  std::span<const RomText> rom_;
  BiosQuirks quirks_;
  ExtensionRegisterFile registers_;
  const ModeParameters* chipMode_ = nullptr;
  uint8_t modeNumber_ = 0x03;
  // The BIOS asks acceptsMode before every mode set, the first at power-on, so the chip knows
  // the memory before any of its functions is called.
  mutable unsigned videoKb_ = 256;
};

// The boards, one record per chip file.
#define QUORVANE_SUPER_VGA_BOARD(name)                               \
  extern const BoardRecord name##_RECORD;                            \
  std::unique_ptr<Chip> Make##name##Chip(BiosQuirks quirks = {});
QUORVANE_SUPER_VGA_BOARD(AHEAD_A)
QUORVANE_SUPER_VGA_BOARD(AHEAD_B)
QUORVANE_SUPER_VGA_BOARD(ATI)
QUORVANE_SUPER_VGA_BOARD(CHIPS)
QUORVANE_SUPER_VGA_BOARD(GENOA)
QUORVANE_SUPER_VGA_BOARD(PARADISE)
QUORVANE_SUPER_VGA_BOARD(TRIDENT_2)
QUORVANE_SUPER_VGA_BOARD(TRIDENT_3)
QUORVANE_SUPER_VGA_BOARD(ET3000)
QUORVANE_SUPER_VGA_BOARD(ET4000)
QUORVANE_SUPER_VGA_BOARD(VIDEO7)
#undef QUORVANE_SUPER_VGA_BOARD

}  // namespace pc
