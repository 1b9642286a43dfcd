// Ahead Systems V5000: chip A (256 or 512 KiB) and chip B (256 KiB to 1 MiB), modes up to
// 1024x768x256. Both revisions share this file; they differ in the bank registers.
//
// Registers (graphics controller):
//   0Fh  enable: 20h written enables the extensions; reads back the written high nibble with
//        the revision in the low nibble (0: A, 1: B)
//   0Dh  bank: chip A bits 0-2 = bank bits 1-3 (bank bit 0 is bit 5 of the miscellaneous
//        output register); chip B bits 0-3 read bank, bits 4-7 write bank
//   1Ch  bits 0-1 start address bits 16-17, bits 2-3 interlace
//   0Dh and 1Ch are not decoded while the extensions are disabled.
// Miscellaneous output bit 5 counts as bank bit 0 of chip A in the chip's modes only.
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 4> AHEAD_MODES = {
    PackedMode(0x60, 640, 400),
    PackedMode(0x61, 640, 480),
    PackedMode(0x62, 800, 600),
    PackedMode(0x63, 1024, 768),
};

constexpr std::array<RomText, 1> AHEAD_ROM = {{{0x0025, "AHEAD"}}};

constexpr uint8_t ENABLE = 0x20;

// Slots of the register list.
constexpr std::size_t ENABLE_REGISTER = 0, BANK = 1, CONTROL = 2;

// The enable register reads back its high nibble with the revision in the low one.
constexpr std::array<ExtensionRegister, 3> AheadRegisters(uint8_t revision) {
  constexpr RegisterBlock GC = RegisterBlock::GraphicsController;
  return {{
      {.block = GC, .index = 0x0F, .readMask = 0xF0, .readFixed = revision},
      {.block = GC, .index = 0x0D, .gate = Gate::Unlocked, .atModeSet = 0},
      {.block = GC, .index = 0x1C, .gate = Gate::Unlocked},
  }};
}
constexpr std::array<ExtensionRegister, 3> AHEAD_A_REGISTERS = AheadRegisters(0);
constexpr std::array<ExtensionRegister, 3> AHEAD_B_REGISTERS = AheadRegisters(1);

class Ahead final : public SuperVgaChip {
 public:
  Ahead(uint8_t revision, BiosQuirks quirks)
      : SuperVgaChip(AHEAD_MODES, AHEAD_ROM, quirks, revision == 0 ? AHEAD_A_REGISTERS : AHEAD_B_REGISTERS),
        revision_(revision) {}

  // Chip A takes bank bit 0 from the page bit of the miscellaneous output register: its
  // writes are watched and left to the standard register.
  bool writePort(uint16_t port, uint8_t value) override {
    pageBit_.watch(port, value);
    return false;
  }
  Banks banks() const override {
    const uint8_t bank = listed(BANK);
    if (revision_ == 0) {
      const uint32_t page = uint32_t((bank & 0x07) << 1 | (pageBit_.bank(chipMode()) ? 1 : 0)) << 16;
      return {page, page};
    }
    return {uint32_t(bank & 0x0F) << 16, uint32_t(bank >> 4) << 16};
  }

 protected:
  void modeSet(const ModeParameters& mode) override { pageBit_.modeSet(mode); }
  unsigned highStartBits() const override { return listed(CONTROL) & 0x03; }
  bool gateOpen(Gate) const override { return listed(ENABLE_REGISTER) == ENABLE; }

 private:
  uint8_t revision_;
  MiscPageBit pageBit_;
};

}  // namespace

std::unique_ptr<Chip> MakeAHEAD_AChip(BiosQuirks quirks) { return std::make_unique<Ahead>(0, quirks); }
std::unique_ptr<Chip> MakeAHEAD_BChip(BiosQuirks quirks) { return std::make_unique<Ahead>(1, quirks); }

constexpr BoardRecord AHEAD_A_RECORD{
    {BoardKind::Vga, "ahead-a", 512, [] { return MakeAHEAD_AChip(); }}, {256, 512}};
constexpr BoardRecord AHEAD_B_RECORD{
    {BoardKind::Vga, "ahead-b", 1024, [] { return MakeAHEAD_BChip(); }}, {256, 512, 1024}};

}  // namespace pc
