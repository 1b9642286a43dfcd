// Paradise PVGA1A: 256 or 512 KiB, modes up to 640x480x256.
//
// Registers (graphics controller):
//   09h  PR0A: the bank, in 4 KiB units, for reads and writes; applies to every window access
//        (text modes included)
//   0Fh  PR5: 05h unlocks PR0-PR4 (09h-0Eh), any other value locks them; reads back bits 0-2
//   PR0-PR4 read back while locked; writes to them are ignored then.
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 2> PARADISE_MODES = {
    PackedMode(0x5E, 640, 400),
    PackedMode(0x5F, 640, 480),
};

constexpr std::array<RomText, 1> PARADISE_ROM = {{{0x007D, "VGA="}}};

// Slots of the register list.
constexpr std::size_t LOCK = 0, PR0A = 1;

constexpr RegisterBlock GC = RegisterBlock::GraphicsController;
constexpr std::array<ExtensionRegister, 7> PARADISE_REGISTERS = {{
    {.block = GC, .index = 0x0F, .readMask = 0x07},
    {.block = GC, .index = 0x09, .gate = Gate::WriteUnlocked, .atModeSet = 0},
    {.block = GC, .index = 0x0A, .gate = Gate::WriteUnlocked},
    {.block = GC, .index = 0x0B, .gate = Gate::WriteUnlocked},
    {.block = GC, .index = 0x0C, .gate = Gate::WriteUnlocked},
    {.block = GC, .index = 0x0D, .gate = Gate::WriteUnlocked},
    {.block = GC, .index = 0x0E, .gate = Gate::WriteUnlocked},
}};

constexpr uint8_t UNLOCKED = 0x05;

class Paradise final : public SuperVgaChip {
 public:
  explicit Paradise(BiosQuirks quirks) : SuperVgaChip(PARADISE_MODES, PARADISE_ROM, quirks, PARADISE_REGISTERS) {}

  Banks banks() const override {
    const uint32_t bank = uint32_t(listed(PR0A)) << 12;
    return {bank, bank};
  }

 protected:
  bool gateOpen(Gate) const override { return (listed(LOCK) & 0x07) == UNLOCKED; }
};

}  // namespace

std::unique_ptr<Chip> MakePARADISEChip(BiosQuirks quirks) { return std::make_unique<Paradise>(quirks); }

constexpr BoardRecord PARADISE_RECORD{
    {BoardKind::Vga, "paradise", 512, [] { return MakePARADISEChip(); }}, {256, 512}};

}  // namespace pc
