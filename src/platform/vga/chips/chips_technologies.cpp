// Chips and Technologies 82C452: 256 KiB to 1 MiB, modes up to 640x480x256.
//
// Registers:
//   46E8h  set-up control: bit 4 puts the chip in set-up mode, where 102h-104h answer
//   103h   (set-up mode) extension enable: bit 7 decodes the extension registers at 3D6h/3D7h
//   104h   (set-up mode, read-only) global id: A5h
//   3D6h/3D7h  extension index and data, while enabled:
//          0Ch  start address bits 16-23
//          10h  single/low map: the bank in 16 KiB units, for reads and writes
// BIOS: 5F00h answers AL = 5Fh, BL = chip version (high nibble: the chip), BH = memory (0:
// 256 KiB, 1: 512 KiB, 2: 1 MiB).
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 2> CHIPS_MODES = {
    PackedMode(0x78, 640, 400),
    PackedMode(0x79, 640, 480),
};

constexpr std::array<RomText, 1> CHIPS_ROM = {{{0x0090, "Chips and Technologies 82C452"}}};
constexpr std::array<PortRange, 2> CHIPS_PORTS = {{{0x0102, 0x0104}, {0x46E8, 0x46E8}}};

constexpr uint8_t SETUP_MODE = 0x10;
constexpr uint8_t EXTENSIONS_ENABLED = 0x80;
constexpr uint8_t GLOBAL_ID = 0xA5;
constexpr uint8_t CHIP_VERSION = 0x10;

// Slots of the register list: the extension registers behind 3D6h/3D7h.
constexpr std::size_t START_HIGH = 0, BANK = 1;

constexpr std::array<ExtensionRegister, 2> CHIPS_REGISTERS = {{
    {.block = RegisterBlock::Extended, .index = 0x0C},
    {.block = RegisterBlock::Extended, .index = 0x10, .atModeSet = 0},
}};

class ChipsTechnologies final : public SuperVgaChip {
 public:
  explicit ChipsTechnologies(BiosQuirks quirks) : SuperVgaChip(CHIPS_MODES, CHIPS_ROM, quirks, CHIPS_REGISTERS) {}

  std::span<const PortRange> claimedPorts() const override { return CHIPS_PORTS; }

  // The set-up mode and the enable bit are ports of their own, which no list says; the
  // extension registers behind the index/data pair are the list's.
  std::optional<uint8_t> readPort(uint16_t port) override {
    const bool setup = setupControl_ & SETUP_MODE;
    switch (port) {
      case 0x103: if (setup) return option_; break;
      case 0x104: if (setup) return GLOBAL_ID; break;
      case 0x3D6: if (enabled()) return index_; break;
      case 0x3D7: if (enabled()) return readExtension(RegisterBlock::Extended, index_); break;
      default: break;
    }
    return std::nullopt;
  }
  bool writePort(uint16_t port, uint8_t value) override {
    switch (port) {
      case 0x46E8: setupControl_ = value; return true;
      case 0x103:
        if (!(setupControl_ & SETUP_MODE)) return false;
        option_ = value;
        return true;
      case 0x3D6:
        if (!enabled()) return false;
        index_ = value;
        return true;
      case 0x3D7:
        if (!enabled()) return false;
        writeExtension(RegisterBlock::Extended, index_, value);
        return true;
      default: return false;
    }
  }
  Banks banks() const override {
    const uint32_t bank = uint32_t(listed(BANK)) << 14;
    return {bank, bank};
  }

 protected:
  bool chipBios(Registers& r) override {
    if (r.ax != 0x5F00) return false;
    r.al = 0x5F;
    r.bl = CHIP_VERSION;
    r.bh = videoKb() >= 1024 ? 2 : videoKb() >= 512 ? 1 : 0;
    return true;
  }
  unsigned highStartBits() const override { return listed(START_HIGH); }

 private:
  bool enabled() const { return option_ & EXTENSIONS_ENABLED; }
  uint8_t setupControl_ = 0x0E;
  uint8_t option_ = 0;
  uint8_t index_ = 0;
};

}  // namespace

std::unique_ptr<Chip> MakeCHIPSChip(BiosQuirks quirks) { return std::make_unique<ChipsTechnologies>(quirks); }

constexpr BoardRecord CHIPS_RECORD{
    {BoardKind::Vga, "chips", 1024, [] { return MakeCHIPSChip(); }}, {256, 512, 1024}};

}  // namespace pc
