// Tseng Labs ET4000: 256 KiB to 1 MiB, modes up to 1024x768x256.
//
// Registers:
//   3CDh  segment select: bits 0-3 write bank, bits 4-7 read bank (64 KiB each)
//   3BFh  Hercules compatibility, and 3D8h (mode control): 03h then A0h sets the KEY, which
//         unlocks the protected extensions (here CRTC 35h); any other 3D8h value clears it
//   CRTC 33h  extended start: bits 0-1 start address bits 16-17, bits 2-3 cursor bits 16-17
//   CRTC 35h  overflow high: bit 4 line compare bit 10, bit 7 interlace (read-only unless KEY)
//   ATC  16h  miscellaneous (bit 4: high-colour path), as on the ET3000
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

// number, width, lines
constexpr std::array<ModeParameters, 5> ET4000_MODES = {
    PackedMode(0x2D, 640, 350),
    PackedMode(0x2E, 640, 480),
    PackedMode(0x2F, 640, 400),
    PackedMode(0x30, 800, 600),
    PackedMode(0x38, 1024, 768),
};

constexpr std::array<RomText, 1> ET4000_ROM = {{{0x0076, "Tseng Laboratories, Inc. ET4000"}}};
constexpr std::array<PortRange, 1> HERCULES_PORT = {{{0x3BF, 0x3BF}}};

// Slots of the register list.
constexpr std::size_t EXTENDED_START = 0;

constexpr std::array<ExtensionRegister, 3> ET4000_REGISTERS = {{
    {.block = RegisterBlock::Crtc, .index = 0x33, .writable = 0x0F, .atModeSet = 0},
    {.block = RegisterBlock::Crtc, .index = 0x35, .gate = Gate::WriteUnlocked, .atModeSet = 0},
    {.block = RegisterBlock::Attribute, .index = 0x16},
}};

class Et4000 final : public SuperVgaChip {
 public:
  explicit Et4000(BiosQuirks quirks) : SuperVgaChip(ET4000_MODES, ET4000_ROM, quirks, ET4000_REGISTERS) {}

  std::span<const PortRange> claimedPorts() const override { return HERCULES_PORT; }

  std::optional<uint8_t> readPort(uint16_t port) override {
    if (port == 0x3CD) return segment_;
    return std::nullopt;
  }
  // The KEY is a sequence of two writes to two ports, which no register list says.
  bool writePort(uint16_t port, uint8_t value) override {
    switch (port) {
      case 0x3CD: segment_ = value; return true;
      case 0x3BF: hercules_ = value; return true;
      case 0x3D8: key_ = hercules_ == 0x03 && value == 0xA0; return true;
      default: return false;
    }
  }
  Banks banks() const override {
    return {uint32_t(segment_ >> 4) << 16, uint32_t(segment_ & 0x0F) << 16};
  }

 protected:
  void modeSet(const ModeParameters&) override { segment_ = 0; }
  unsigned highStartBits() const override { return listed(EXTENDED_START) & 0x03; }
  bool gateOpen(Gate) const override { return key_; }

 private:
  uint8_t segment_ = 0;
  uint8_t hercules_ = 0;
  bool key_ = false;
};

}  // namespace

std::unique_ptr<Chip> MakeET4000Chip(BiosQuirks quirks) { return std::make_unique<Et4000>(quirks); }

constexpr BoardRecord ET4000_RECORD{
    {BoardKind::Vga, "et4000", 1024, [] { return MakeET4000Chip(); }}, {256, 512, 1024}};

}  // namespace pc
