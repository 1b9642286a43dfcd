// Tseng Labs ET3000: 256 or 512 KiB, modes up to 800x600x256.
//
// Registers:
//   3CDh  segment select: bits 0-2 write bank, bits 3-5 read bank, bits 6-7 segment
//         configuration (01: 64 KiB segments)
//   CRTC 25h  overflow high: bit 7 interlace
//   ATC  16h  miscellaneous: bit 4 selects the high-colour path; all bits read back
#include "platform/vga/chips/packed_mode.h"
#include "platform/vga/chips/super_vga_chip.h"

namespace pc {

namespace {

constexpr std::array<ModeParameters, 4> ET3000_MODES = {
    PackedMode(0x2D, 640, 350),
    PackedMode(0x2E, 640, 480),
    PackedMode(0x2F, 640, 400),
    PackedMode(0x30, 800, 600),
};

constexpr std::array<RomText, 1> ET3000_ROM = {{{0x0076, "Tseng Laboratories, Inc. ET3000"}}};

constexpr std::array<ExtensionRegister, 2> ET3000_REGISTERS = {{
    {.block = RegisterBlock::Crtc, .index = 0x25},
    {.block = RegisterBlock::Attribute, .index = 0x16},
}};

class Et3000 final : public SuperVgaChip {
 public:
  explicit Et3000(BiosQuirks quirks) : SuperVgaChip(ET3000_MODES, ET3000_ROM, quirks, ET3000_REGISTERS) {}

  std::optional<uint8_t> readPort(uint16_t port) override {
    if (port == 0x3CD) return segment_;
    return std::nullopt;
  }
  bool writePort(uint16_t port, uint8_t value) override {
    if (port != 0x3CD) return false;
    segment_ = value;
    return true;
  }
  Banks banks() const override { return SegmentBanks(segment_); }

 protected:
  void modeSet(const ModeParameters&) override { segment_ = 0x40; }

 private:
  uint8_t segment_ = 0x40;
};

}  // namespace

std::unique_ptr<Chip> MakeET3000Chip(BiosQuirks quirks) { return std::make_unique<Et3000>(quirks); }

constexpr BoardRecord ET3000_RECORD{
    {BoardKind::Vga, "et3000", 512, [] { return MakeET3000Chip(); }}, {256, 512}};

}  // namespace pc
