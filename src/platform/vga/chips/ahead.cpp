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

class Ahead final : public SuperVgaChip {
 public:
  Ahead(uint8_t revision, BiosQuirks quirks) : SuperVgaChip(AHEAD_MODES, AHEAD_ROM, quirks), revision_(revision) {}

  std::optional<uint8_t> readExtension(RegisterBlock block, uint8_t index) override {
    if (block != RegisterBlock::GraphicsController) return std::nullopt;
    if (index == 0x0F) return uint8_t((enable_ & 0xF0) | revision_);
    if (!enabled()) return std::nullopt;
    if (index == 0x0D) return bank_;
    if (index == 0x1C) return control_;
    return std::nullopt;
  }
  bool writeExtension(RegisterBlock block, uint8_t index, uint8_t value) override {
    if (block != RegisterBlock::GraphicsController) return false;
    if (index == 0x0F) return enable_ = value, true;
    if (!enabled()) return false;
    if (index == 0x0D) return bank_ = value, true;
    if (index == 0x1C) return control_ = value, true;
    return false;
  }
  // Chip A takes bank bit 0 from the page bit of the miscellaneous output register: its
  // writes are watched and left to the standard register.
  std::optional<uint8_t> readPort(uint16_t) override { return std::nullopt; }
  bool writePort(uint16_t port, uint8_t value) override {
    pageBit_.watch(port, value);
    return false;
  }
  Banks banks() const override {
    if (revision_ == 0) {
      const uint32_t bank = uint32_t((bank_ & 0x07) << 1 | (pageBit_.bank(chipMode()) ? 1 : 0)) << 16;
      return {bank, bank};
    }
    return {uint32_t(bank_ & 0x0F) << 16, uint32_t(bank_ >> 4) << 16};
  }

 protected:
  void modeSet(const ModeParameters& mode) override {
    pageBit_.modeSet(mode);
    bank_ = 0;
  }
  unsigned highStartBits() const override { return control_ & 0x03; }

 private:
  bool enabled() const { return enable_ == ENABLE; }
  uint8_t revision_;
  uint8_t enable_ = 0;
  uint8_t bank_ = 0;
  uint8_t control_ = 0;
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
