// Video Seven VRAM: 256 KiB to 1 MiB, modes up to 800x600x256, with its own BIOS functions.
//
// Registers:
//   SEQ 06h  extensions enable: EAh enables, AEh disables; reads 1 when enabled, 0 when not
//   SEQ F6h  bank select: bits 0-1 write bank bits 2-3, bits 2-3 read bank bits 2-3
//   SEQ F9h  bit 0: bank bit 0
//   misc output (3C2h) bit 5: bank bit 1, in the chip's modes
//   The extension registers (SEQ 80h-FFh) are neither read nor written while disabled.
// BIOS: 6F00h answers BX = 5637h ("V7"); 6F04h the mode in AL; 6F05h sets mode BL; 6F07h the
// memory in AH: bits 0-6 count 256 KiB, bit 7 set for VRAM.
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 3> VIDEO7_MODES = {
    PackedMode(0x66, 640, 400),
    PackedMode(0x67, 640, 480),
    PackedMode(0x69, 800, 600),
};

constexpr std::array<RomText, 1> VIDEO7_ROM = {{{0x0086, "Video Seven VRAM VGA"}}};

constexpr uint8_t VRAM = 0x80;

// Slots of the register list.
constexpr std::size_t BANK_SELECT = 0, BANK_BIT_0 = 1;

constexpr std::array<ExtensionRegister, 2> VIDEO7_REGISTERS = {{
    {.block = RegisterBlock::Sequencer, .index = 0xF6, .gate = Gate::Unlocked, .atModeSet = 0},
    {.block = RegisterBlock::Sequencer, .index = 0xF9, .gate = Gate::Unlocked, .writable = 0x01,
     .atModeSet = 0},
}};

constexpr uint8_t FIRST_EXTENSION = 0x80;

class Video7 final : public SuperVgaChip {
 public:
  explicit Video7(BiosQuirks quirks) : SuperVgaChip(VIDEO7_MODES, VIDEO7_ROM, quirks, VIDEO7_REGISTERS) {}

  // The enable register answers its two keys, and while enabled the chip takes every write
  // to its extension range, listed or not: neither is a list's to say.
  std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) override {
    if (block == RegisterBlock::Sequencer && index == 0x06) return enabled_ ? 1 : 0;
    return SuperVgaChip::readExtension(block, index);
  }
  bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) override {
    if (block != RegisterBlock::Sequencer) return false;
    if (index == 0x06) {
      if (value == 0xEA) enabled_ = true;
      if (value == 0xAE) enabled_ = false;
      return true;
    }
    if (!enabled_ || index < FIRST_EXTENSION) return false;
    SuperVgaChip::writeExtension(block, index, value);
    return true;
  }
  // The page bit of the miscellaneous output register is a bank bit: its writes are watched
  // and left to the standard register.
  bool writePort(uint16_t port, uint8_t value) override {
    pageBit_.watch(port, value);
    return false;
  }
  Banks banks() const override {
    const uint8_t bankSelect = listed(BANK_SELECT);
    const unsigned low = listed(BANK_BIT_0) | (pageBit_.bank(chipMode()) ? 2u : 0u);
    return {uint32_t((bankSelect >> 2 & 3) << 2 | low) << 16, uint32_t((bankSelect & 3) << 2 | low) << 16};
  }

 protected:
  bool chipBios(Registers& r) override {
    switch (r.ax) {
      case 0x6F00: r.bx = 0x5637; return true;
      case 0x6F04: r.al = modeNumber(); return true;
      case 0x6F05:
        // The chip's set-mode call: the same set-mode path as function 00h.
        r.ax = r.bl;
        return false;
      case 0x6F07:
        r.ah = uint8_t(videoKb() / 256 | VRAM);
        r.al = 0x6F;
        return true;
      default: return false;
    }
  }
  void modeSet(const ModeParameters& mode) override { pageBit_.modeSet(mode); }
  bool gateOpen(Gate) const override { return enabled_; }

 private:
  bool enabled_ = false;
  MiscPageBit pageBit_;
};

}  // namespace

std::unique_ptr<Chip> MakeVIDEO7Chip(BiosQuirks quirks) { return std::make_unique<Video7>(quirks); }

constexpr BoardRecord VIDEO7_RECORD{
    {BoardKind::Vga, "video7", 1024, [] { return MakeVIDEO7Chip(); }}, {256, 512, 1024}};

}  // namespace pc
